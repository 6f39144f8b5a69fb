#pragma once
// The instrument-repairing mini-game: the child taps one of four broken instruments (guitar, drum,
// saxophone, piano), mends it on its repair panel, and the pupil who owns it starts to play it; after all
// four the music book comes in and is mended the same way, then the home button pulses.
//
// Drum, saxophone and book are piece-fitting panels (InstrumentFitting.cpp): four pieces, each fitted
// when the finger carrying it is inside its place. The guitar (InstrumentGuitar.cpp) takes its pieces one
// at a time, with a patch that is tapped; the piano (InstrumentPiano.cpp) wants its rubbish binned, a
// spray, a cloth rubbed over two dust patches and two pieces.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/timeline/Timeline.h"
#include "services/frame/DragGroup.h"
#include "services/frame/MiniGameFrame.h"
#include "services/frame/Rubbing.h"
#include "services/frame/TapSequence.h"

class GamePlaySceneInstrumentRepairing : public PhysicsActivity<GamePlaySceneInstrumentRepairing> {
  public:
    static constexpr const char* kClassName = "GamePlaySceneInstrumentRepairing";
    static constexpr int kInstrumentCount = 4;
    static constexpr int kButtonCount = 5;  // the four instruments and the book
    static constexpr int kBookButton = 4;
    static constexpr int kPieceCount = 4;
    static constexpr int kPupilCount = 4;
    static constexpr int kRubbishCount = 2;
    static constexpr int kPatchCount = 2;
    // Instrument buttons: 0 guitar, 1 drum, 2 saxophone, 3 piano.
    enum Instrument { kGuitar = 0, kDrum = 1, kSaxophone = 2, kPiano = 3 };

    // The intro.
    void onEnterTransitionDidFinish() override;

    // Observed by tests; held by this layer.
    easel::Timeline* getRootTimeline() const { return rootTimeline_.get(); }
    easel::Timeline* getPanelTimeline(int instrumentOrBook) const;
    easel::Timeline* getActingTimeline(int pupil) const { return pupils_.at(pupil).acting.get(); }
    bool isButtonEnabled(int button) const { return buttonEnabled_.at(button); }
    // Cloth moves over a dust patch so far; never reset.
    int getRubCounter() const { return clothRubbing_.moves(); }

  protected:
    const FrameDefinition& frameDefinition() const override;
    bool setUpActivity() override;
    bool activityTouchBegan(easel::Touch* touch, const easel::Vec2& point) override;

  private:
    // What tells the drum, the saxophone and the music book apart; one row each (InstrumentFitting.cpp).
    struct FitPanelRow;
    static const FitPanelRow kDrumPanel;
    static const FitPanelRow kSaxPanel;
    static const FitPanelRow kBookPanel;

    // A piece-fitting panel: drum, saxophone or the music book.
    struct FitPanel {
        explicit FitPanel(MiniGameFrame& frame) : pieces(frame) {}
        const FitPanelRow* row = nullptr;
        easel::Node* panel = nullptr;
        easel::RefPtr<easel::Timeline> timeline;
        kit::DragGroup pieces;
        std::array<easel::Node*, kPieceCount> placed{};
        std::array<easel::Node*, kPieceCount> outlines{};
        // Set by the check that finds every piece fitted, so a second check running at the same time
        // cannot complete the panel again.
        bool whole = false;
        // Extra placed parts shown with the row's extras piece, and that piece's second outline.
        std::array<easel::Node*, 2> extras{};
        easel::Node* extraOutline = nullptr;
    };

    // Set-up.
    void loadClassroom();
    void loadPupils();
    void loadFitPanel(FitPanel& fit, const FitPanelRow& row);
    void loadGuitar();
    void loadPiano();

    // The choice of instrument, the book and the end of every instrument.
    bool tapInstrumentButton(const easel::Vec2& point);
    void chooseInstrument(int instrument);
    void openBook();
    void openPanel(easel::Node* panel, easel::Timeline* timeline, const char* arrival,
                   std::function<void()> ready);
    void nextChoice();
    // A finished panel fades out and its instrument shows on its pupil (the book, -1, on no one).
    void closePanel(easel::Node* panel, int instrument);
    void showMended(int instrument);
    void playOnPupil(int instrument);

    // Piece-fitting panels.
    void armPieces(FitPanel& fit);
    void pickPiece(FitPanel& fit);
    void fitPiece(FitPanel& fit, int piece);
    void panelCheck(FitPanel& fit, int piece);
    void fitPanelDone(FitPanel& fit);

    // Guitar.
    void startGuitar();
    void pickGuitarPiece(int piece);
    void tapPatch();
    void fitGuitarPiece(int piece);
    void guitarDone();

    // Piano.
    void startPiano();
    void pickRubbish(int item);
    void binRubbish(int item);
    void binCheck();
    void tapSpray();
    void pickPianoPiece(int piece);
    bool rubWithCloth();
    void clothDone();
    void returnPianoPiece(int piece);
    void fitPianoPiece(int piece);
    void pianoDone();

    void resumeIdleAfterRelease(kit::DragGroup& group);
    void playRepairPraise();

    easel::Node* root_ = nullptr;
    easel::RefPtr<easel::Timeline> rootTimeline_;
    std::array<easel::Node*, kButtonCount> buttons_{};
    std::array<easel::Node*, kInstrumentCount> hands_{};
    std::array<bool, kButtonCount> buttonEnabled_{};
    std::array<bool, kInstrumentCount> buttonChosen_{};
    std::vector<kit::Pupil> pupils_;

    // Per instrument, its parts on the pupil who plays it, hidden until mended (the drum has its sticks).
    static constexpr int kMostMendedParts = 3;
    std::array<std::array<easel::Node*, kMostMendedParts>, kInstrumentCount> mendedParts_{};

    FitPanel drum_{*this};
    FitPanel sax_{*this};
    FitPanel music_{*this};

    easel::Node* guitarPanel_ = nullptr;
    easel::RefPtr<easel::Timeline> guitarTimeline_;
    kit::DragGroup guitarPieces_{*this};
    easel::Node* guitarTarget_ = nullptr;
    easel::Node* guitarCircle_ = nullptr;

    easel::Node* pianoPanel_ = nullptr;
    easel::RefPtr<easel::Timeline> pianoTimeline_;
    kit::DragGroup rubbish_{*this};
    // Set by the check that finds both items binned, so the other item's check cannot go on twice.
    bool binEmptied_ = false;
    kit::DragGroup pianoPieces_{*this};
    std::array<easel::Node*, kPatchCount> dust_{};
    // Set when a patch turns clean; the rule finishes it again on every move after, which must not stop
    // the rub sound of the other patch.
    std::array<bool, kPatchCount> patchClean_{};
    // Circle1 shows dust patch 1 and piece 3's place, Circle2 dust patch 2 and piece 2's place.
    std::array<easel::Node*, kPatchCount> circles_{};
    static kit::RubDefinition clothRule();
    kit::Rubbing clothRubbing_{*this, clothRule()};

    // The two pieces that are tapped, not dragged: the guitar's patch and the piano's spray. Only one
    // panel is open at a time, so one sequence serves both.
    enum TappedPiece { kPatchTap = 0, kSprayTap = 1 };
    kit::TapSequence taps_{*this};
};
