#pragma once
// The drawing mini-game: four pupils raise their hands one after another and the child makes a picture
// for each. A request runs: tap the pupil's speech popup, pick one of six designs, rub the six brushes
// over the drawing in order until each colour region is full, then optionally add a background
// pattern and a title from a six-choice grid and press Done. After the fourth request the home button
// pulses.
//
// The stages are in DrawingRequests.cpp (popups, designs, the next request), DrawingColouring.cpp (the
// brushes, one DragGroup coloured by the kit's rubbing rule) and DrawingDecorating.cpp (patterns, titles,
// Done, the kit's choice panel); the pupils and their raised hands are the kit's.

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

class GamePlaySceneDrawing : public PhysicsActivity<GamePlaySceneDrawing> {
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

    // The intro.
    void onEnterTransitionDidFinish() override;

    // Observed by tests and the autoplay bot; held by this layer.
    easel::Timeline* getPopupTimeline() const { return popupTimeline_.get(); }
    easel::Timeline* getSelectionTimeline() const { return selectionTimeline_.get(); }
    easel::Timeline* getMakingTimeline() const { return makingTimeline_.get(); }
    easel::Timeline* getActingTimeline(int pupil) const { return pupils_.at(pupil - 1).acting.get(); }
    int getCurrentRequest() const { return currentRequest_; }
    int getChosenDesign() const { return chosenDesign_; }
    int getColourCounter() const { return colouring_.moves(); }
    int getDecorationKind() const { return decorating_.category(); }
    bool isPopupEnabled(int p) const { return hands_.isWaiting(p); }
    bool isDesignEnabled(int d) const { return designEnabled_.at(d); }
    bool isBrushEnabled(int b) const { return brushes_[b].armed; }
    bool isBrushDragging(int b) const { return brushes_[b].held; }
    bool isDecorationEnabled(int i) const { return decorating_.isCategoryEnabled(i); }
    bool isChoiceEnabled(int k) const { return decorating_.isChoiceEnabled(k); }
    bool isDoneEnabled() const { return decorating_.isDoneEnabled(); }
    bool isOver() const { return over_; }
    // Pupil (1 to 5, as "Ch" + N) who asks in request p.
    static int pupilOfRequest(int p);

  protected:
    const FrameDefinition& frameDefinition() const override;
    bool setUpActivity() override;
    bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) override;

  private:
    // Request p: its pupil ("Ch" + N) and its popup's animations; pupil 5 only breathes.
    static constexpr kit::HandTurn kTurns[kRequestCount] = {
        {2, "PopUpCome0", "PopUPAni0", "PopUpOut0"},
        {4, "PopUpCome1", "PopUPAni1", "PopUpOut1"},
        {1, "PopUpCome2", "PopUPAni2", "PopUpOut2"},
        {3, "PopUpCome3", "PopUPAni3", "PopUpOut3"},
    };
    static kit::RubDefinition colouringRule();

    // Set-up.
    void loadClassroom();
    void loadPopups();
    void loadDesignPanel();
    void loadMakingPanel();

    // Requests: the popup, the design, the next pupil (DrawingRequests.cpp).
    void answerPopup(int p);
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
    void setDecorationRules();
    void decorate(int kind, int choice);
    void pictureGiven();

    // Scene content (owned by this layer's tree) and the timelines kept to play later.
    easel::Node* root_ = nullptr;
    easel::RefPtr<easel::Timeline> rootTimeline_;
    // "Ch1" to "Ch5"; index 0 is "Ch1".
    std::vector<kit::Pupil> pupils_;

    // The raised hands with their popups: the waiting turn is the popup that may be tapped.
    easel::RefPtr<easel::Timeline> popupTimeline_;
    kit::RaisedHands hands_{*this, kTurns};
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
    // Its move count is the colour counter: all brushes and requests together, never restarted.
    kit::Rubbing colouring_{*this, colouringRule()};

    // The pattern and title buttons, the six-choice grid and Done.
    kit::ChoicePanel decorating_{*this};
    bool over_ = false;
};
