#pragma once
// The dress-up mini-game: the child chooses one of four pupils, opens its wardrobe (dress, bag, shoes,
// glasses; six items each on two pages of three) and puts items on; each item flies from the drawer to
// the pupil, both copies of the pupil (the kid copy that walks, the dressing copy that reacts) change
// clothes, a praise plays and the pupil reacts. The camera button takes a photo of the scene without the
// controls, shows it in a frame, and the frame's save button hands it to the phone's host.
//
// A plain scene (no physics). Stages: set-up, entering and touches here; choosing a pupil and the wardrobe in
// DressUpWardrobe.cpp; picking and putting on in DressUpPutOn.cpp; the photo in DressUpPhoto.cpp.

#include <array>
#include <string>

#include "activities/dressup/DressUpTables.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "services/frame/MiniGameFrame.h"

class GamePlaySceneDressUp : public PlainActivity<GamePlaySceneDressUp> {
  public:
    static constexpr const char* kClassName = "GamePlaySceneDressUp";

    // Where the photo stands; save and cross answer only while it is shown.
    enum class PhotoState { Dressing, Capturing, Arriving, Shown, Leaving };

    // The intro: the hand pointers bob over the pupils (the buttons' panel comes with the first choice).
    void onEnterTransitionDidFinish() override;

    // Starts the flight of item n of category c from its thumbnail to the target part.
    void updateTexture(int category, const std::string& pictureFile, easel::Sprite* thumbnail,
                       easel::Sprite* target, int item);
    // The screen capture's answer.
    void onScreenShot(bool succeeded, const std::string& file);

    // Observed by tests; held by this layer's tree.
    int getCurrentCategory() const { return currentCategory_; }
    int getCurrentPage() const { return currentPage_; }
    bool isPupilChosen(int pupil) const { return pupilChosen_[pupil]; }
    bool isPupilSelectable(int pupil) const { return pupilSelectable_[pupil]; }
    PhotoState getPhotoState() const { return photoState_; }
    const std::string& getPickedItemFile() const { return pickedItemFile_; }
    easel::Sprite* getThumbnail(int category, int page, int slot) const {
        return thumbnails_[category][page][slot];
    }
    // Copy 0 is the kid copy, 1 the dressing copy; nullptr where the pupil has no such part.
    easel::Sprite* getPart(int copy, int pupil, dressup::Part part) const {
        return parts_[copy][pupil][part];
    }
    easel::Timeline* getDressingTimeline(int pupil) const { return dressingTimelines_[pupil].get(); }
    easel::Timeline* getWalkTimeline(int pupil) const { return walkTimelines_[pupil].get(); }
    easel::Timeline* getPhotoTimeline() const { return photoTimeline_.get(); }
    easel::Sprite* getFlyingCopy() const { return flying_; }

  protected:
    const FrameDefinition& frameDefinition() const override;
    bool setUpActivity() override;
    void answerTouch(const easel::Vec2& point) override;
    bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) override;
    void activityTouchMoved(easel::Touch* touch, const easel::Vec2& point) override;
    void activityTouchEnded(easel::Touch* touch, const easel::Vec2& point) override;
    void leavingActivity() override;

  private:
    // Set-up and entering.
    void createEffects();
    void loadRoom();
    void createThumbnails();
    void loadPupils();
    void findClothingParts();

    // Choosing a pupil and the wardrobe (DressUpWardrobe.cpp).
    bool tapPupil(const easel::Vec2& point);
    void choosePupil(int pupil);
    void placeButtonRows();
    void bringPanel();
    bool pressCategory(const easel::Vec2& point);
    void openCategory(int category);
    bool pressUp(const easel::Vec2& point);
    bool pressDown(const easel::Vec2& point);
    void showPage();
    void hideAllThumbnails();

    // Picking and putting on (DressUpPutOn.cpp).
    void pickItem(const easel::Vec2& point);
    void putOn(int category, const std::string& pictureFile, easel::Sprite* target, int item);
    void react(int pupil, const dressup::PutOnRow& row);
    void breatheOnce(int pupil);
    bool itemPicturesExist(int category, int item, const std::string& pictureFile) const;
    std::string mainPicture(int category, int item) const;
    std::string extraPicture(int category, int item, const char* file) const;
    void setPicture(easel::Sprite* part, const std::string& file);

    // The photo (DressUpPhoto.cpp).
    void buildPhotoFrame();
    bool pressCamera(const easel::Vec2& point);
    bool pressSaveOrCross(const easel::Vec2& point);
    void takePhoto();
    void savePhoto();
    void closePhoto();
    void showControls();
    void hideControls();
    void setPointersOpacity(std::uint8_t opacity);
    void showTouchEffects(bool shown);

    // Shared.
    void stopTouchEffects();
    // Where the node's position lies in this layer's space.
    easel::Vec2 toLayerSpace(const easel::Node* node) const;

    // Activity state.
    int currentCategory_ = 0;
    std::array<bool, dressup::kPupilCount> pupilChosen_{};
    std::array<bool, dressup::kPupilCount> pupilSelectable_{};
    int currentPage_ = 0;
    std::array<std::array<std::array<easel::Sprite*, dressup::kSlotCount>, dressup::kPageCount>,
               dressup::kCategoryCount>
        thumbnails_{};
    std::array<easel::Node*, dressup::kCategoryCount> categoryButtons_{};
    easel::Node* grid_ = nullptr;
    easel::Node* up_ = nullptr;
    easel::Node* down_ = nullptr;
    std::array<std::string, dressup::kCategoryCount> itemFolders_;
    std::array<std::array<std::array<easel::Sprite*, dressup::kPartCount>, dressup::kPupilCount>, 2> parts_{};
    std::string pickedItemFile_;

    // Scene content and the timelines kept to play later.
    easel::Node* root_ = nullptr;
    easel::RefPtr<easel::Timeline> buttonTimeline_;
    std::array<easel::Node*, dressup::kPupilCount> kids_{};      // outer "char" + K
    std::array<easel::Node*, dressup::kPupilCount> dressing_{};  // "dressChar" + K
    std::array<easel::Node*, dressup::kPupilCount> areas_{};     // "rect" + K
    std::array<easel::Node*, dressup::kPupilCount> pointers_{};  // "handP" + K
    easel::Node* buttonPanel_ = nullptr;
    easel::Vec2 panelShown_;
    bool panelCalled_ = false;
    // The pupil whose buttons stand in the rows; -1 before the first choice.
    int rowsPupil_ = -1;
    std::array<easel::RefPtr<easel::Timeline>, dressup::kPupilCount> walkTimelines_;
    std::array<easel::RefPtr<easel::Timeline>, dressup::kPupilCount> dressingTimelines_;
    // Reactions started per pupil: only the latest one's breath is still due.
    std::array<int, dressup::kPupilCount> reactionCount_{};
    easel::ParticleSystem* moveTrail_ = nullptr;
    easel::ParticleSystem* tapBurst_ = nullptr;
    easel::ParticleSystem* landingBurst_ = nullptr;
    easel::Sprite* flying_ = nullptr;

    // The photo frame.
    easel::Node* photoRoot_ = nullptr;
    easel::Node* frame_ = nullptr;
    easel::Sprite* pic_ = nullptr;
    easel::Node* save_ = nullptr;
    easel::Node* cross_ = nullptr;
    easel::RefPtr<easel::Timeline> photoTimeline_;
    easel::Size picShownSize_;
    PhotoState photoState_ = PhotoState::Dressing;
};
