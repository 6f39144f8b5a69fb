#pragma once
// The dress-up game's fixed tables: files, positions, timings and what putting on each category does.
// Kept in one place so the stages read as the child's moves.

#include <array>

#include "engine/base/Geometry.h"
#include "services/frame/Cues.h"

namespace dressup {

constexpr int kPupilCount = 4;
constexpr int kCategoryCount = 16;
constexpr int kPageCount = 2;
constexpr int kSlotCount = 3;
constexpr int kKindCount = 4;  // dress, bag, shoes, glasses: category c has kind c % 4, pupil c / 4 + 1

constexpr const char* kRootFile = "dressUp.csb";
constexpr const char* kPhotoFrameFile = "snapShot.csb";
constexpr const char* kCameraImage = "camera.png";
constexpr const char* kMoveTrailFile = "particles/moveParticle.plist";
constexpr const char* kTapBurstFile = "particles/click.plist";
constexpr const char* kLandingBurstFile = "particles/endScene.plist";

constexpr const char* kButtonsArrive = "btnCome0";
constexpr const char* kPanelRideKey = "panelRide";
constexpr const char* kBreathing = "Breathing";
constexpr const char* kWalkIn = "inComing";
constexpr const char* kWalkOut = "outGoing";
constexpr const char* kSnapIn = "snap";
constexpr const char* kSnapOut = "snapOut";

constexpr const char* kFlightSound = "applyItem.mp3";
constexpr const char* kShutterSound = "sounds/camera.mp3";
constexpr const char* kCompletionSound = "sounds/completion.mp3";
constexpr const char* kSaveSound = "sounds/save.mp3";
// A pick plays one of these at random: "sounds/dressup/" + r + ".mp3".
constexpr int kPickSoundCount = 5;

constexpr const char* kPhotoFile = "GalleryImageName.png";

// Layer placement of the controls, on entering.
const easel::Vec2 kHomePosition(40.0f, 40.0f);
const easel::Vec2 kCameraPosition(180.0f, 40.0f);
const easel::Vec2 kSoundPosition(110.0f, 40.0f);
const easel::Vec2 kEffectsPosition(480.0f, 320.0f);
constexpr int kRootZOrder = 0;
constexpr int kPhotoFrameZOrder = 3;
constexpr int kThumbnailZOrder = 3;
constexpr int kFlyingZOrder = 5;
constexpr int kEffectsZOrder = 6;
constexpr float kExitHelperGlobalZOrder = 10.0f;

// The hand pointers bob over the waiting pupils.
constexpr float kPointerBobDy = 6.0f;
constexpr float kPointerBobTime = 0.25f;

// Thumbnail slots inside "grid".
constexpr std::array<easel::Vec2, kSlotCount> kSlots = {
    {{51.18f, 313.58f}, {51.71f, 197.98f}, {50.32f, 82.37f}}};

// Category-button rows (row = kind): where the chosen pupil's buttons stand, and where the others wait
// out of view.
constexpr std::array<easel::Vec2, kKindCount> kRowShown = {
    {{50.15f, 464.66f}, {50.92f, 364.99f}, {53.47f, 263.56f}, {51.01f, 160.8f}}};
constexpr std::array<easel::Vec2, kKindCount> kRowAway = {
    {{-150.15f, 464.66f}, {-150.92f, 364.99f}, {-153.47f, 263.56f}, {-151.01f, 160.8f}}};

// Choosing a pupil: the dressing copy shows when the walk in ends; the one walking out is free again when
// its walk ends; nobody can be chosen until both have played out.
constexpr float kShowDressingAfter = 0.45f;
constexpr float kSelectableAgainAfter = 0.25f;  // after the dressing copy shows
constexpr float kWalkedOutAfter = 0.55f;

// The flight of a picked item.
constexpr float kFlightTime = 0.7f;
constexpr float kFlyingStartScale = 0.3f;
constexpr float kFlyingEndScale = 0.6f;
constexpr float kLandingBurstTime = 1.0f;
constexpr float kUnlockAfterLanding = 0.5f;

// The photo.
constexpr kit::Pulse kSavePulse = kit::kPulse;
constexpr float kCrossPressTime = 0.2f;
constexpr float kCrossPressedScale = 1.2f;

// The clothing parts of one pupil; the first four are the main parts of the kinds (in kind order).
enum Part : int {
    kDress,
    kBag,
    kShoes,
    kGlasses,
    kLeftSleeve,
    kRightSleeve,
    kLeftLeg,
    kRightLeg,
    kBagExtra,  // the bag's second picture: its front or its back
    kRightShoe,
    kSkirt,
    kPartCount
};

// Paths below the skeleton top (inner "char" + K of the kid copy, "dressChar" + K), nullptr where the
// pupil has no such part. Spelled as the scene files spell them.
constexpr const char* kPartPaths[kPupilCount][kPartCount] = {
    {"MainBone/BodyBone/Dress1", "MainBone/BodyBone/BagBackBone/bagBack",
     "MainBone/leftLegBone1/leftLegBone2/leftLegBone3/leftleg3", "MainBone/BodyBone/FaceBone/glasses",
     "MainBone/BodyBone/leftArmBone1/leftArmDress1", "MainBone/BodyBone/RightArmBone1/rightArmDress1",
     "MainBone/leftLegBone1/leftleg1", "MainBone/RightLegBone1/RightLeg1",
     "MainBone/BodyBone/BagBackBone/BagfrontBone/bagfront",
     "MainBone/RightLegBone1/RightLegBone2/RightLegBone3/RightLeg3", nullptr},
    {"MainBone/BodyBone/DressBone/dress1", "MainBone/BodyBone/BagBackBone/BagBack",
     "MainBone/leftLegBone1/leftLegBone2/leftleg2", "MainBone/BodyBone/FaceBone/glassesBone/glasses",
     "MainBone/BodyBone/leftArmBone1/leftArmCloth1", "MainBone/BodyBone/RightArmBone1/RightArmCloth1",
     "MainBone/leftLegBone1/leftleg1", "MainBone/RightLegBone1/Rightleg1",
     "MainBone/BodyBone/BagBackBone/BagFrontBone/front", "MainBone/RightLegBone1/RightLegBone2/Rightleg2",
     "MainBone/BodyBone/DressBone/DressDown"},
    {"MainBone/BodyBone/Dress1", "MainBone/BodyBone/BagFrontBone/BagFront",
     "MainBone/leftLegBone1/leftLegBone2/leftLegBone3/leftleg3", "MainBone/BodyBone/FaceBone/glasses",
     "MainBone/BodyBone/leftArmBone1/leftArm1", "MainBone/BodyBone/RightArmBone1/RightArm1",
     "MainBone/leftLegBone1/leftLegBone2/leftleg21", "MainBone/RightLegBone1/RightLegBone2/legdress2_39",
     "MainBone/BodyBone/BagFrontBone/BagBackBone/BagBackBone",
     "MainBone/RightLegBone1/RightLegBone2/RightLegBone3/RightLeg3", nullptr},
    {"MainBone/BodyBone/DressBone/dress1", "MainBone/BodyBone/BagBackBone/BagFrontBone/bagfront",
     "MainBone/leftLegBone1/leftLegBone2/leftleg2", "MainBone/BodyBone/FaceBone/glassesBone/glasses",
     "MainBone/BodyBone/leftArmBone1/leftArmCloth1", "MainBone/BodyBone/RightArmBone1/RightArmCloth1",
     "MainBone/leftLegBone1/leftleg1", "MainBone/RightLegBone1/Rightleg1",
     "MainBone/BodyBone/BagBackBone/bagBack", "MainBone/RightLegBone1/RightLegBone2/Rightleg2", nullptr},
};

struct ExtraPicture {
    Part part;
    const char* file;  // in the item's folder: "dressUp/item_" + c + "/" + n + "/" + file
};

// What putting on an item of a category does: the praise, the extra parts and their pictures, the
// pupil's reaction (nullptr: none) and when the dressing copy breathes once afterwards.
struct PutOnRow {
    const char* sound;
    std::array<ExtraPicture, 5> extras;
    int extraCount;
    const char* reaction;
    float reactionDelay;
};

constexpr const char* kVeryGood = "sounds/verygood.mp3";

constexpr PutOnRow kPutOn[kCategoryCount] = {
    {"sounds/amazing.mp3",
     {{{kLeftSleeve, "shirt-(1).png"},
       {kRightSleeve, "shirt-(1).png"},
       {kLeftLeg, "pent-(1).png"},
       {kRightLeg, "pent-(2).png"}}},
     4,
     "MainAni",
     4.0f},
    {"sounds/nice.mp3", {{{kBagExtra, "bag-(2).png"}}}, 1, "MainAni1", 3.33f},
    {"sounds/weldone.mp3", {{{kRightShoe, "shose-(2).png"}}}, 1, "MainAni", 4.0f},
    {kVeryGood, {}, 0, "MainAni", 4.0f},
    {kVeryGood,
     {{{kLeftSleeve, "1-(5).png"},
       {kRightSleeve, "1-(6).png"},
       {kLeftLeg, "1-(2).png"},
       {kRightLeg, "1-(3).png"},
       {kSkirt, "1-(1).png"}}},
     5,
     "MainAni0",
     4.0f},
    {kVeryGood, {{{kBagExtra, "bag-(2).png"}}}, 1, "MainAni0", 4.0f},
    {kVeryGood, {{{kRightShoe, "Shose-(2).png"}}}, 1, "MainAni1", 3.33f},
    {kVeryGood, {}, 0, "MainAni2", 3.33f},
    {kVeryGood,
     {{{kLeftSleeve, "Untitled-2_0001_Layer-316.png"},
       {kRightSleeve, "Untitled-2_0002_Layer-256.png"},
       {kLeftLeg, "Untitled-2_0003_Layer-359.png"},
       {kRightLeg, "Untitled-2_0004_Layer-358.png"}}},
     4,
     "MainAni",
     4.67f},
    {kVeryGood, {{{kBagExtra, "Untitled-2_0001_Layer-343.png"}}}, 1, nullptr, 0.0f},
    {kVeryGood, {{{kRightShoe, "shose-(2).png"}}}, 1, "MainAni", 4.67f},
    {kVeryGood, {}, 0, nullptr, 0.0f},
    {kVeryGood,
     {{{kLeftSleeve, "1-(2).png"},
       {kRightSleeve, "1-(3).png"},
       {kLeftLeg, "pent-(1).png"},
       {kRightLeg, "pent-(2).png"}}},
     4,
     "MainAni1",
     4.67f},
    {kVeryGood, {{{kBagExtra, "Untitled-2_0001_Layer-344.png"}}}, 1, "MainAni0", 3.33f},
    {kVeryGood, {{{kRightShoe, "shose-(2).png"}}}, 1, "MainAni1", 4.67f},
    {kVeryGood, {}, 0, nullptr, 0.0f},
};

constexpr int pupilOf(int category) { return category / kKindCount; }  // 0-based
constexpr int kindOf(int category) { return category % kKindCount; }
constexpr bool isGlasses(int category) { return kindOf(category) == kGlasses; }

}  // namespace dressup
