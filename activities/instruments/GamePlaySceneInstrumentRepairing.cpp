// Set-up, intro, the choice of instrument, the book and the touch dispatch. The panels themselves are in
// InstrumentFitting.cpp (drum, saxophone, book), InstrumentGuitar.cpp and InstrumentPiano.cpp.

#include "activities/instruments/GamePlaySceneInstrumentRepairing.h"

#include <cstdlib>
#include <string>

#include "activities/instruments/InstrumentAssets.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

using namespace instruments;

namespace {

const FrameDefinition kFrame = {
    .className = GamePlaySceneInstrumentRepairing::kClassName,
    .homePosition = {900.0f, 550.0f},
    .soundPosition = {900.0f, 470.0f},
    .handPointerName = "HandPointer",
    .handPointerFile = "instrumentHandPointerBg.csb",
    .handPointerAnimation = "HandPointerAni",
    .completionParticles = "particles/endSceneNew.plist",
    .completionCue = CompletionCue::ScaleUpDown,
};

// The root timeline shows the book button when it is tapped here (it has arrived and stops pulsing).
constexpr int kBookShownFrame = 100;

constexpr float kIntroDelay = 3.0f;
// After a tap the panel fades in; its arrival plays a second later and it is ready half a second after.
constexpr float kArrivalDelay = 1.0f;
constexpr float kReadyDelay = 0.5f;
constexpr float kBookCallsDelay = 0.5f;

constexpr const char* kIntroSound = "sounds/instrumentstart.mp3";
constexpr const char* kBookSound = "sounds/whilebookworking.mp3";
// Pupil N's scene file is "instruCh" + N + ".csb".
constexpr const char* kPupilFilePrefix = "instruCh";

// Each instrument (in button order), once mended, on the pupil who plays it: the parts shown, and
// whether the pupil first lifts it ("HandStart0") or plays at once (the piano stands on the floor).
struct Mended {
    int pupil;  // 0-based: "Ch" + (pupil + 1)
    bool leadIn;
    const char* parts[3];  // below the pupil; unused ones empty
};
constexpr Mended kMended[GamePlaySceneInstrumentRepairing::kInstrumentCount] = {
    {3, true, {"MainBone/BodyBone/GuitarBone1"}},
    {1,
     true,
     {"MainBone/BodyBone/DrumBone", "MainBone/BodyBone/leftArmBone1/leftArmBone2/leftArmBone3/leftHandStick",
      "MainBone/BodyBone/RightArmBone1/RightArmBone2/RightArmBone3/RightHandStick"}},
    {0, true, {"MainBone/BodyBone/saxBone"}},
    {2, false, {"PainoBone"}},
};

}  // namespace

const FrameDefinition& GamePlaySceneInstrumentRepairing::frameDefinition() const { return kFrame; }

easel::Timeline* GamePlaySceneInstrumentRepairing::getPanelTimeline(int instrumentOrBook) const {
    switch (instrumentOrBook) {
        case kGuitar:
            return guitarTimeline_.get();
        case kDrum:
            return drum_.timeline.get();
        case kSaxophone:
            return sax_.timeline.get();
        case kPiano:
            return pianoTimeline_.get();
        default:
            return music_.timeline.get();
    }
}

// ---- set-up ----------------------------------------------------------------------------------------

bool GamePlaySceneInstrumentRepairing::setUpActivity() {
    loadClassroom();
    loadPupils();
    loadFitPanel(drum_, kDrumPanel);
    loadFitPanel(sax_, kSaxPanel);
    loadGuitar();
    loadPiano();
    loadFitPanel(music_, kBookPanel);
    return true;
}

void GamePlaySceneInstrumentRepairing::loadClassroom() {
    root_ = addSceneRoot(kRootFile);
    rootTimeline_ = runTimeline(root_, kRootFile);
    for (int i = 0; i < kButtonCount; ++i) buttons_[i] = need(root_, "btn" + std::to_string(i), kRootFile);
    // The frame shows and hides the pointer itself (getHandPointer); its hands are hidden one by one here.
    easel::Node* pointer = need(root_, "HandPointer", kRootFile);
    for (int i = 0; i < kInstrumentCount; ++i)
        hands_[i] = need(pointer, "handP" + std::to_string(i), "instrumentHandPointerBg.csb");
}

void GamePlaySceneInstrumentRepairing::loadPupils() {
    pupils_ = MiniGameFrame::loadPupils(root_, kRootFile, kPupilCount, kPupilFilePrefix);
    for (int i = 0; i < kInstrumentCount; ++i) {
        const Mended& mended = kMended[i];
        const std::string file = kPupilFilePrefix + std::to_string(mended.pupil + 1) + ".csb";
        for (int p = 0; p < kMostMendedParts; ++p)
            if (mended.parts[p] != nullptr)
                mendedParts_[i][p] = need(pupils_[mended.pupil].node, mended.parts[p], file.c_str());
    }
}

void GamePlaySceneInstrumentRepairing::onEnterTransitionDidFinish() {
    MiniGameFrame::onEnterTransitionDidFinish();
    playEffect(kIntroSound, false);
    runSteps({{kIntroDelay, [this] {
                   for (int i = 0; i < kInstrumentCount; ++i) buttonEnabled_[i] = true;
                   showHandPointer(true);
               }}});
}

// ---- touches ---------------------------------------------------------------------------------------

bool GamePlaySceneInstrumentRepairing::activityTouchBegan(easel::Touch*, const easel::Vec2& point) {
    tapInstrumentButton(point);
    // The first pick that starts a drag ends the touch-down; the taps (patch, spray) let it go on.
    if (drum_.pieces.pick(point) >= 0 || sax_.pieces.pick(point) >= 0) return true;
    taps_.tap(kPatchTap, point);
    if (guitarPieces_.pick(point) >= 0 || rubbish_.pick(point) >= 0) return true;
    taps_.tap(kSprayTap, point);
    if (pianoPieces_.pick(point) >= 0 || music_.pieces.pick(point) >= 0) return true;
    return true;
}

// All five buttons are tested; only the enabled ones the child can see answer.
bool GamePlaySceneInstrumentRepairing::tapInstrumentButton(const easel::Vec2& point) {
    bool tapped = false;
    for (int i = 0; i < kButtonCount; ++i) {
        if (!buttonEnabled_[i] || !hits(buttons_[i], point, kit::Hidden::Ignore)) continue;
        tapped = true;
        if (i == kBookButton)
            openBook();
        else
            chooseInstrument(i);
    }
    return tapped;
}

// ---- the choice ------------------------------------------------------------------------------------

void GamePlaySceneInstrumentRepairing::chooseInstrument(int instrument) {
    playEffect(kit::kClickSound, false);
    buttons_[instrument]->setVisible(false);
    hands_[instrument]->setVisible(false);
    showHandPointer(false);
    for (int i = 0; i < kInstrumentCount; ++i) buttonEnabled_[i] = false;
    buttonChosen_[instrument] = true;
    switch (instrument) {
        case kGuitar:
            openPanel(guitarPanel_, guitarTimeline_.get(), "GridCome", [this] { startGuitar(); });
            break;
        case kDrum:
            openPanel(drum_.panel, drum_.timeline.get(), "GridCome", [this] { armPieces(drum_); });
            break;
        case kSaxophone:
            openPanel(sax_.panel, sax_.timeline.get(), "GridCome", [this] { armPieces(sax_); });
            break;
        default:
            openPanel(pianoPanel_, pianoTimeline_.get(), "DustBinCome", [this] { startPiano(); });
            break;
    }
}

void GamePlaySceneInstrumentRepairing::openBook() {
    playEffect(kit::kClickSound, false);
    kit::holdFrame(*rootTimeline_, kBookShownFrame);
    buttonEnabled_[kBookButton] = false;
    openPanel(music_.panel, music_.timeline.get(), "GridCome", [this] { armPieces(music_); });
}

void GamePlaySceneInstrumentRepairing::openPanel(easel::Node* panel, easel::Timeline* timeline,
                                                 const char* arrival, std::function<void()> ready) {
    panel->runAction(easel::FadeIn::create(kPanelFade));
    easel::RefPtr<easel::Timeline> held(timeline);
    runSteps(
        {{kArrivalDelay, [held, arrival] { held->play(arrival, false); }}, {kReadyDelay, std::move(ready)}});
}

// The end of every instrument's flow: the book once all four are mended, otherwise back to the choice.
void GamePlaySceneInstrumentRepairing::nextChoice() {
    if (buttonChosen_[0] && buttonChosen_[1] && buttonChosen_[2] && buttonChosen_[3]) {
        runSteps({{0.0f, [this] { rootTimeline_->play("BookBtnCome", false); }},
                  {kBookCallsDelay, [this] {
                       playEffect(kBookSound, false);
                       rootTimeline_->play("buttonAni", true);
                       buttonEnabled_[kBookButton] = true;
                   }}});
        return;
    }
    showHandPointer(true);
    // A mended instrument's button is only hidden; it stays shut as well, so it cannot be chosen twice.
    for (int i = 0; i < kInstrumentCount; ++i) buttonEnabled_[i] = !buttonChosen_[i];
}

void GamePlaySceneInstrumentRepairing::closePanel(easel::Node* panel, int instrument) {
    panel->runAction(easel::FadeOut::create(kPanelFade));
    if (instrument >= 0) showMended(instrument);
}

// The mended instrument appears on its pupil, who lifts it (unless the instrument has no lead-in).
void GamePlaySceneInstrumentRepairing::showMended(int instrument) {
    for (easel::Node* part : mendedParts_[instrument])
        if (part != nullptr) part->setVisible(true);
    if (kMended[instrument].leadIn)
        pupils_[kMended[instrument].pupil].acting->play("HandStart0", false);
    else
        playOnPupil(instrument);
}

void GamePlaySceneInstrumentRepairing::playOnPupil(int instrument) {
    pupils_[kMended[instrument].pupil].acting->play("HandStart1", true);
}

// A fit plays its own animation and brings the next hint itself, so the idle a release asked for is
// dropped once anything of the group has been fitted since: it would show the fitted part as missing.
void GamePlaySceneInstrumentRepairing::resumeIdleAfterRelease(kit::DragGroup& group) {
    const int fitted = group.doneCount();
    runSteps({{kIdleDelay, [&group, fitted] {
                   if (group.doneCount() == fitted) group.resumeIdle();
               }}});
}

void GamePlaySceneInstrumentRepairing::playRepairPraise() {
    playEffect("sounds/instrumentRepair/" + std::to_string(std::rand() % kRepairSoundCount) + ".mp3", false);
}
