#pragma once
// The cleaning mini-game: the child tidies the classroom in five stages, each unlocked by the end of the
// one before: rubbish into the bin, scrubbing two dirt patches, ten items onto their outlines, new
// pictures for the furniture, and two bags onto their hooks. Then the home button pulses.
//
// Every delayed step runs as an action on this layer, so the home button (which stops the layer's
// actions) cancels whatever is pending. Node references are plain: the layer's tree owns the nodes.
// A node missing from the scene files is logged once and replaced by an invisible stand-in far off
// screen, so the activity goes on (stuck at that step, never crashing). One finger plays at a time.

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "services/frame/MiniGameFrame.h"

namespace easel {
class Node;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace easel

class GamePlaySceneCleaning : public MiniGameFrame {
  public:
    static constexpr const char* kClassName = "GamePlaySceneCleaning";
    static constexpr int kTrashCount = 3;
    static constexpr int kBrushCount = 2;
    static constexpr int kItemCount = 10;
    static constexpr int kBagCount = 2;
    static constexpr int kCategoryCount = 3;
    static constexpr int kChoiceCount = 6;
    static constexpr int kPupilCount = 4;
    // The most furniture pieces one category repaints (the four chairs).
    static constexpr int kMaxFurniturePerCategory = 4;

    static easel::Scene* createScene();
    static GamePlaySceneCleaning* create(easel::PhysicsWorld* world);

    // The intro.
    void onEnterTransitionDidFinish() override;

    // Observed by tests; held by this layer.
    easel::Timeline* getRootTimeline() const { return rootTimeline_.get(); }
    easel::Timeline* getDustTimeline() const { return dustTimeline_.get(); }
    easel::Timeline* getDecorationTimeline() const { return decorationTimeline_.get(); }
    int getRubCounter() const { return rubCounter_; }

  protected:
    const FrameDefinition& frameDefinition() const override;
    bool setUpActivity() override;
    bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) override;
    void activityTouchMoved(easel::Touch* touch, const easel::Vec2& point) override;
    void activityTouchEnded(easel::Touch* touch, const easel::Vec2& point) override;

  private:
    // One step of a sequence run on the layer: wait, then call (an empty call only waits).
    struct Step {
        float wait = 0.0f;
        std::function<void()> call;
    };
    void runSteps(std::initializer_list<Step> steps);
    void letGo();

    // Set-up.
    void loadClassroom();
    void loadPupils();
    void loadFloorLayer();
    void loadRoomStages();

    // Stage 1: rubbish into the bin.
    bool pickTrash(const easel::Vec2& point);
    void moveTrash(const easel::Vec2& point);
    void releaseTrash();
    void trashCheck();
    void resumeTrashIdle();

    // Stage 2: scrubbing.
    bool pickBrush(const easel::Vec2& point);
    void moveBrush(const easel::Vec2& point);
    void releaseBrush();
    void scrubCheck();
    void resumeBrushIdle(int brush);

    // Stage 3: tidying up.
    bool pickItem(const easel::Vec2& point);
    void moveItem(const easel::Vec2& point);
    void releaseItem();
    void tidyCheck();
    void resumeItemIdle();

    // Stage 4: decorating.
    void pressDone(const easel::Vec2& point);
    void pressCategory(const easel::Vec2& point);
    void tapGridChoice(const easel::Vec2& point);

    // Stage 5: bags, then the end.
    bool pickBag(const easel::Vec2& point);
    void moveBag(const easel::Vec2& point);
    void releaseBag();
    void bagCheck();
    void resumeBagIdle();

    // Shared by the stages.
    void celebrate();
    void showHandPointer(bool visible);
    void placeHandPointer(const easel::Vec2& position, float rotation);
    // The child by name (a sprite for needSprite), or a logged stand-in.
    easel::Node* need(easel::Node* parent, const std::string& name, const char* file);
    easel::Sprite* needSprite(easel::Node* parent, const std::string& name, const char* file);
    easel::Node* addStandIn(easel::Node* parent, const std::string& name, easel::Node* standIn);
    // Runs the file's timeline on the node, shown at frame 0 unless told otherwise.
    easel::Timeline* runTimeline(easel::Node* node, const char* file, bool pauseAtStart = true);
    // The point (in this layer's space) in the space of the node's parent.
    easel::Vec2 toParentSpace(const easel::Node* node, const easel::Vec2& point) const;
    bool hits(const easel::Node* node, const easel::Vec2& point) const;
    static bool overlaps(const easel::Node* a, const easel::Node* b);
    void moveTo(easel::Node* node, const easel::Vec2& point) const;

    // Scene content (owned by this layer's tree) and the timelines kept to play later.
    easel::Node* root_ = nullptr;
    easel::RefPtr<easel::Timeline> rootTimeline_;
    std::array<easel::RefPtr<easel::Timeline>, kPupilCount> actingTimelines_;
    easel::Node* dustLayer_ = nullptr;
    easel::RefPtr<easel::Timeline> dustTimeline_;
    easel::Node* dustbin_ = nullptr;
    int standInCount_ = 0;
    // The finger that plays; a new one takes over (see activityTouchBegan).
    bool fingerDown_ = false;
    int fingerId_ = 0;

    // Stages 1 and 2.
    std::array<easel::Node*, kTrashCount> trash_{};
    std::array<easel::Node*, kBrushCount> brushes_{};
    std::array<easel::Node*, kBrushCount> patches_{};
    std::array<bool, kTrashCount> trashEnabled_{};
    std::array<bool, kTrashCount> trashDragging_{};
    int selectedTrash_ = 0;
    std::array<bool, kTrashCount> trashDone_{};
    std::array<easel::Vec2, kTrashCount> trashHome_{};
    std::array<bool, kBrushCount> brushEnabled_{};
    std::array<bool, kBrushCount> brushDragging_{};
    int selectedBrush_ = 0;
    int rubCounter_ = 0;

    // Stage 3.
    std::array<easel::Node*, kItemCount> items_{};
    std::array<easel::Node*, kItemCount> placedItems_{};
    std::array<easel::Node*, kItemCount> outlines_{};
    std::array<bool, kItemCount> itemEnabled_{};
    std::array<bool, kItemCount> itemDragging_{};
    int selectedItem_ = 0;
    std::array<easel::Vec2, kItemCount> itemHome_{};
    std::array<bool, kItemCount> itemPlaced_{};

    // Stage 5.
    std::array<easel::Node*, kBagCount> bags_{};
    std::array<easel::Node*, kBagCount> bagPlaces_{};
    std::array<bool, kBagCount> bagEnabled_{};
    std::array<bool, kBagCount> bagDragging_{};
    int selectedBag_ = 0;
    std::array<bool, kBagCount> bagPlaced_{};

    // Stage 4.
    easel::Node* decorationPanel_ = nullptr;
    easel::RefPtr<easel::Timeline> decorationTimeline_;
    std::array<easel::Node*, kCategoryCount> categoryButtons_{};
    easel::Node* grid_ = nullptr;
    std::array<easel::Sprite*, kChoiceCount> choices_{};
    easel::Node* doneButton_ = nullptr;
    // Per category, nullptr-padded.
    std::array<std::array<easel::Sprite*, kMaxFurniturePerCategory>, kCategoryCount> furniture_{};
    std::array<bool, kCategoryCount> categoryEnabled_{};
    int chosenCategory_ = 0;
    std::array<bool, kChoiceCount> choiceEnabled_{};
    bool doneEnabled_ = false;
};
