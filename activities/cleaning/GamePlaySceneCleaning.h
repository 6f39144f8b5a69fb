#pragma once
// The cleaning mini-game: the child tidies the classroom in five stages, each unlocked by the end of the
// one before: rubbish into the bin, scrubbing two dirt patches, ten items onto their outlines, new
// pictures for the furniture, and two bags onto their hooks. Then the home button pulses.
//
// The rubbish and the scrubbing (a rubbing rule per brush) are in CleaningFloor.cpp; the tidying, the
// decorating (a choice panel) and the bags in CleaningRoom.cpp.

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "services/frame/ChoicePanel.h"
#include "services/frame/DragGroup.h"
#include "services/frame/MiniGameFrame.h"
#include "services/frame/Pupils.h"
#include "services/frame/Rubbing.h"

class GamePlaySceneCleaning : public PhysicsActivity<GamePlaySceneCleaning> {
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

    // The intro.
    void onEnterTransitionDidFinish() override;

    // Observed by tests; held by this layer.
    easel::Timeline* getRootTimeline() const { return rootTimeline_.get(); }
    easel::Timeline* getDustTimeline() const { return dustTimeline_.get(); }
    easel::Timeline* getDecorationTimeline() const { return decorationTimeline_.get(); }
    int getRubCounter() const { return scrubbing_.moves(); }

  protected:
    const FrameDefinition& frameDefinition() const override;
    bool setUpActivity() override;
    bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) override;

  private:
    // Set-up.
    void loadFloorLayer();
    void loadRoomStages();

    // Rubbish into the bin.
    void setTrashRules();
    void trashCheck();

    // Scrubbing.
    static kit::RubDefinition scrubbingRule();
    void setBrushRules();
    bool rubPatch(int brush);
    void scrubCheck();

    // Tidying up.
    void setItemRules();
    void tidyCheck();

    // Decorating.
    void setDecorationRules();
    void decorationDone();
    void decorate(int category, int choice);

    // Bags, then the end.
    void setBagRules();
    void bagCheck();

    // Shared by the stages.
    void celebrate();
    void placeHandPointer(const easel::Vec2& position, float rotation);

    // Scene content (owned by this layer's tree) and the timelines kept to play later.
    easel::Node* root_ = nullptr;
    easel::RefPtr<easel::Timeline> rootTimeline_;
    std::vector<kit::Pupil> pupils_;
    easel::Node* dustLayer_ = nullptr;
    easel::RefPtr<easel::Timeline> dustTimeline_;
    easel::Node* dustbin_ = nullptr;

    // The things the child drags, stage by stage (the frame moves and releases them). A stage's check
    // runs once per drop; the first that sees the stage complete ends it, later ones only resume the idle.
    kit::DragGroup trash_{*this};
    bool trashOver_ = false;
    kit::DragGroup brushes_{*this};
    kit::Rubbing scrubbing_{*this, scrubbingRule()};
    kit::DragGroup items_{*this};
    std::array<easel::Node*, kItemCount> placedItems_{};
    // The z-order the held item had at rest, given back when it goes home.
    int itemRestZOrder_ = 0;
    bool tidyOver_ = false;
    kit::DragGroup bags_{*this};
    bool bagsOver_ = false;

    // Decorating.
    easel::Node* decorationPanel_ = nullptr;
    easel::RefPtr<easel::Timeline> decorationTimeline_;
    kit::ChoicePanel decorations_{*this};
    // Per category, nullptr-padded.
    std::array<std::array<easel::Sprite*, kMaxFurniturePerCategory>, kCategoryCount> furniture_{};
};
