#pragma once
// The drawing mini-game: four pupils raise their hands one after another and the child makes a picture
// for each. A request runs: tap the pupil's speech popup, pick one of six designs, rub the six brushes
// over the drawing in order until each colour region is full, then optionally add a background
// pattern and a title from a six-choice grid and press Done. After the fourth request the home button
// pulses.
//
// The stages are in DrawingRequests.cpp (popups, designs, the next request), DrawingColouring.cpp (the
// brushes, one DragGroup) and DrawingDecorating.cpp (patterns, titles, Done).

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "services/frame/DragGroup.h"
#include "services/frame/MiniGameFrame.h"

namespace easel {
class Node;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace easel

class GamePlaySceneDrawing : public MiniGameFrame {
  public:
    static constexpr const char* kClassName = "GamePlaySceneDrawing";
    static constexpr int kPupilCount = 5;
    static constexpr int kRequestCount = 4;
    static constexpr int kDesignCount = 6;
    static constexpr int kBrushCount = 6;
    static constexpr int kDecorationCount = 2;  // 0: pattern, 1: title
    static constexpr int kChoiceCount = 6;
    // A region counts as full at this opacity (then it is set to 255); each colouring move adds 1.
    static constexpr int kFullOpacity = 240;
    static constexpr int kMovesPerPencilSound = 40;

    static easel::Scene* createScene();
    static GamePlaySceneDrawing* create(easel::PhysicsWorld* world);

    // The intro.
    void onEnterTransitionDidFinish() override;

    // Observed by tests and the autoplay bot; held by this layer.
    easel::Timeline* getPopupTimeline() const { return popupTimeline_.get(); }
    easel::Timeline* getSelectionTimeline() const { return selectionTimeline_.get(); }
    easel::Timeline* getMakingTimeline() const { return makingTimeline_.get(); }
    easel::Timeline* getActingTimeline(int pupil) const { return actingTimelines_.at(pupil - 1).get(); }
    int getCurrentRequest() const { return currentRequest_; }
    int getChosenDesign() const { return chosenDesign_; }
    int getColourCounter() const { return colourCounter_; }
    int getDecorationKind() const { return decorationKind_; }
    bool isPopupEnabled(int p) const { return popupEnabled_.at(p); }
    bool isDesignEnabled(int d) const { return designEnabled_.at(d); }
    bool isBrushEnabled(int b) const { return brushes_[b].armed; }
    bool isBrushDragging(int b) const { return brushes_[b].held; }
    bool isDecorationEnabled(int i) const { return decorationEnabled_.at(i); }
    bool isChoiceEnabled(int k) const { return choiceEnabled_.at(k); }
    bool isDoneEnabled() const { return doneEnabled_; }
    bool isOver() const { return over_; }
    // Pupil (1 to 5, as "Ch" + N) who asks in request p.
    static int pupilOfRequest(int p);

  protected:
    const FrameDefinition& frameDefinition() const override;
    bool setUpActivity() override;
    bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) override;

  private:
    // Set-up.
    void loadClassroom();
    void loadPupils();
    void loadPopups();
    void loadDesignPanel();
    void loadMakingPanel();

    // Requests: the popup, the design, the next pupil (DrawingRequests.cpp).
    void tapPopup(int p);
    void chooseDesign(int d);
    void bringBrushes();
    void nextRequestArrives();
    void nextRequestWaits();

    // Colouring (DrawingColouring.cpp).
    void setBrushRules();
    bool colourMove(int b);
    void colourCheck();
    void pulseBrush(int b);
    void resumeBrush(int b);

    // Decorating (DrawingDecorating.cpp).
    void pressDone(const easel::Vec2& point);
    void pressDecoration(const easel::Vec2& point);
    void tapGridChoice(const easel::Vec2& point);

    // Scene content (owned by this layer's tree) and the timelines kept to play later.
    easel::Node* root_ = nullptr;
    easel::RefPtr<easel::Timeline> rootTimeline_;
    std::array<easel::RefPtr<easel::Timeline>, kPupilCount> actingTimelines_;

    // Popups.
    easel::RefPtr<easel::Timeline> popupTimeline_;
    std::array<easel::Node*, kRequestCount> popups_{};
    std::array<bool, kRequestCount> popupEnabled_{};
    int currentRequest_ = 0;

    // The design panel.
    easel::RefPtr<easel::Timeline> selectionTimeline_;
    std::array<easel::Node*, kDesignCount> designs_{};
    std::array<easel::Node*, kDesignCount> ticks_{};
    easel::Node* designFrame_ = nullptr;
    std::array<bool, kDesignCount> designEnabled_{};
    int chosenDesign_ = 0;

    // The colouring panel. The brushes' records hold "brush enabled" (armed), "brush dragging" (held)
    // and the brush homes, recorded each time the panel arrives; selected() is the selected brush.
    easel::RefPtr<easel::Timeline> makingTimeline_;
    std::array<easel::Sprite*, kBrushCount> regions_{};
    std::array<easel::Sprite*, kDecorationCount> decorations_{};
    easel::Node* rubArea_ = nullptr;
    easel::Sprite* whitePicture_ = nullptr;
    kit::DragGroup brushes_{*this};
    // Colouring moves so far, all brushes and requests together; never reset.
    int colourCounter_ = 0;

    // Decorating.
    std::array<easel::Node*, kDecorationCount> decorationButtons_{};
    easel::Node* grid_ = nullptr;
    std::array<easel::Sprite*, kChoiceCount> choices_{};
    easel::Node* doneButton_ = nullptr;
    std::array<bool, kDecorationCount> decorationEnabled_{};
    int decorationKind_ = 0;
    std::array<bool, kChoiceCount> choiceEnabled_{};
    bool doneEnabled_ = false;
    bool over_ = false;
};
