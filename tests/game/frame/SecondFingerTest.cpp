// Small children touch with several fingers: in every activity the newest finger plays. What the first
// finger held goes home the moment the second comes down, whatever its pick showed is undone, the first
// finger's later moves and lift reach nothing, and the thing can be picked again and counts. One fresh
// game per case, brought to the moment the thing can be picked, on the real assets.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "activities/ActivityTable.h"
#include "bridge/SettingsKeys.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "tests/game/cleaning/CleaningFixture.h"
#include "tests/game/drawing/DrawingPlay.h"
#include "tests/game/dressup/DressUpFixture.h"
#include "tests/game/eating/EatingFixture.h"
#include "tests/game/instruments/InstrumentsFixture.h"
#include "tests/game/puzzle/PuzzleFixture.h"
#include "tests/game/support/ActivityFixture.h"

namespace {

using easel::TouchPhase;
using easel::Vec2;
using game_test::ActivityPlay;
using game_test::kStepSlack;

constexpr int kFirst = 901;
constexpr int kSecond = 902;
// Where the first finger carries the thing before the second comes: on nothing.
const Vec2 kAway(480.0f, 560.0f);
// Where a second finger lands on nothing at all.
const Vec2 kNothing(480.0f, 600.0f);

// A node by path, or a point on the screen.
struct Place {
    std::string path;
    Vec2 point{};
    Vec2 in(const ActivityPlay& play) const { return path.empty() ? point : play.centre(path); }
};

// One case: how the activity gets to the pick, what the two fingers do, and what the activity itself
// shows at each moment. The steps common to every activity are in takeOver().
template <typename Play>
struct TakeOver {
    std::function<void(Play&)> reach{};  // starts the game and plays up to the moment `held` can be picked
    std::string held{};                  // "": the activity holds nothing; only the finger's own effects
    // Its home, when that is not where it stands at the pick (a thing that shivers); none: where it stands.
    std::function<Vec2(Play&)> home{};
    Place carriedTo{"", kAway};
    int carryMoves = 1;
    Place target{};                       // where the held thing counts; the first finger goes there later
    Place secondDown{"", kNothing};       // where the second finger comes down (on its own thing, or nothing)
    std::optional<Place> secondTarget{};  // where the second finger carries its own thing (none: it stays)
    // What the activity shows: at once when the second finger comes down; when the first has moved over
    // the target; when the second has carried its own thing; when the first has lifted there; when both
    // have lifted (the game goes on).
    std::function<void(Play&)> letGo{};
    std::function<void(Play&)> oldFingerMoved{};
    std::function<void(Play&)> secondCarried{};
    std::function<void(Play&)> oldFingerLifted{};
    std::function<void(Play&)> stillPlays{};
};

template <typename Play>
void takeOver(const TakeOver<Play>& steps) {
    Play play;
    steps.reach(play);
    if (::testing::Test::HasFatalFailure()) return;
    const auto finger = [&play](TouchPhase phase, int id, const Vec2& point) {
        play.driver_.finger(phase, id, point);
    };
    const bool holds = !steps.held.empty();
    const Vec2 home = steps.home ? steps.home(play) : holds ? play.node(steps.held)->getPosition() : Vec2();

    finger(TouchPhase::Began, kFirst, holds ? play.centre(steps.held) : steps.carriedTo.in(play));
    for (int m = 0; m < steps.carryMoves; ++m) finger(TouchPhase::Moved, kFirst, steps.carriedTo.in(play));
    if (holds) {
        ASSERT_FALSE(play.node(steps.held)->getPosition().equals(home, 0.01f)) << "never picked";
    }

    finger(TouchPhase::Began, kSecond, steps.secondDown.in(play));
    const auto atHome = [&](const char* moment) {
        if (holds) {
            EXPECT_TRUE(play.node(steps.held)->getPosition().equals(home, 0.01f)) << moment;
        }
    };
    const auto then = [&play](const std::function<void(Play&)>& check) {
        if (check) check(play);
    };
    atHome("not home at once");
    then(steps.letGo);

    finger(TouchPhase::Moved, kFirst, steps.target.in(play));
    atHome("the old finger moved it");
    then(steps.oldFingerMoved);

    const Place secondEnd = steps.secondTarget.value_or(steps.secondDown);
    if (steps.secondTarget) {
        finger(TouchPhase::Moved, kSecond, secondEnd.in(play));
        then(steps.secondCarried);
    }

    finger(TouchPhase::Ended, kFirst, steps.target.in(play));
    atHome("the old finger's lift landed it");
    then(steps.oldFingerLifted);
    finger(TouchPhase::Ended, kSecond, secondEnd.in(play));
    then(steps.stillPlays);
}

// ---- the activities' cases -----------------------------------------------------------------------------

void cleaningRubbish() {
    using cleaning_test::CleaningPlay;
    // A drop's check comes a second later and sets the rubbish left wobbling again.
    static constexpr double kDropCheck = 1.0;
    static constexpr const char* kBin = "sounds/dust-bin-items.mp3";
    takeOver<CleaningPlay>({
        .reach =
            [](CleaningPlay& p) {
                p.startCleaning();
                p.playIntro();
            },
        .held = CleaningPlay::trash(0),
        .carriedTo = {"", Vec2(650.0f, 420.0f)},
        .target = {"cleaningDustBg/dustbin"},
        .secondDown = {CleaningPlay::trash(1)},
        .secondTarget = Place{"cleaningDustBg/dustbin"},
        .oldFingerMoved = [](CleaningPlay& p) { EXPECT_TRUE(p.visible(CleaningPlay::trash(0))); },
        .secondCarried =
            [](CleaningPlay& p) {
                EXPECT_FALSE(p.visible(CleaningPlay::trash(1))) << "the second finger's own rubbish";
            },
        .stillPlays =
            [](CleaningPlay& p) {
                EXPECT_EQ(p.effects(kBin), 1);
                p.driver_.advance(kDropCheck + kStepSlack);
                EXPECT_EQ(p.scene_->getDustTimeline()->getCurrentAnimationName(), "itemAni");
                p.dropTrash(0);
                EXPECT_EQ(p.effects(kBin), 2);
            },
    });
}

void drawingBrush() {
    using drawing_test::DrawingPlay;
    // The brush let go calls again (pulses) this long after.
    static constexpr double kBrushCallsAgain = 0.5;
    static constexpr int kRubbed = 12;
    takeOver<DrawingPlay>({
        .reach =
            [](DrawingPlay& p) {
                p.playIntro();
                p.answerPopup(0);
                p.chooseDesign(0);
            },
        .held = DrawingPlay::brush(0),
        .carriedTo = {DrawingPlay::kRubArea},
        .carryMoves = kRubbed,
        .target = {DrawingPlay::kRubArea},
        .letGo =
            [](DrawingPlay& p) {
                EXPECT_EQ(p.opacity(DrawingPlay::region(0)), kRubbed);
                EXPECT_FALSE(p.scene->isBrushDragging(0));
            },
        .oldFingerMoved =
            [](DrawingPlay& p) {
                EXPECT_EQ(p.opacity(DrawingPlay::region(0)), kRubbed) << "the old finger coloured";
            },
        .stillPlays =
            [](DrawingPlay& p) {
                p.driver_.advance(kBrushCallsAgain + kStepSlack);
                EXPECT_TRUE(p.pulsing(0));
                p.rubPicture(0, 10);
                EXPECT_EQ(p.opacity(DrawingPlay::region(0)), kRubbed + 10);
                p.lift();
            },
    });
}

// The dress-up holds nothing: its trail follows the playing finger, and only that finger's lift ends it.
void dressUpTrail() {
    using Play = game_test::ActivityPlay;
    const auto trail = [](Play& p) -> easel::ParticleSystem* {
        for (easel::Node* child : p.driver_.runningLayer()->getChildren()) {
            auto* particles = dynamic_cast<easel::ParticleSystem*>(child);
            if (particles != nullptr && particles->getFileName() == "particles/moveParticle.plist")
                return particles;
        }
        ADD_FAILURE() << "no trail";
        return nullptr;
    };
    const Vec2 oldFingerGoes(300.0f, 300.0f);
    const Vec2 newFingerGoes(620.0f, 280.0f);
    takeOver<Play>({
        .reach =
            [](Play& p) {
                ASSERT_NE(p.startScene<GamePlaySceneDressUp>(GamePlaySceneDressUp::createScene()), nullptr);
                ASSERT_TRUE(p.driver_.advanceUntil(
                    [] { return easel::Settings::instance().getBoolForKey(keys::touchState, false); }, 5.0));
            },
        .carriedTo = {"", kAway},
        .target = {"", oldFingerGoes},
        .secondDown = {"", kNothing},
        .secondTarget = Place{"", newFingerGoes},
        // The second finger's touch moved the trail to it; the old finger's move does not take it back.
        .oldFingerMoved = [trail](Play& p) { EXPECT_EQ(trail(p)->getPosition(), kNothing); },
        .secondCarried = [trail,
                          newFingerGoes](Play& p) { EXPECT_EQ(trail(p)->getPosition(), newFingerGoes); },
        .oldFingerLifted = [trail](Play& p) { EXPECT_TRUE(trail(p)->isActive()) << "the old lift ended it"; },
        .stillPlays = [trail](Play& p) { EXPECT_FALSE(trail(p)->isActive()); },
    });
}

// The eating scene's things: each carried to its place again once the fingers are up, and seen to count.
struct EatingThing {
    std::string held;
    std::string target;
    std::function<void(eating_test::EatingPlay&)> reach{};
    std::function<void(eating_test::EatingPlay&)> letGo{};
    std::string counts{};  // shown once the thing lands
    bool shivers =
        false;  // it shakes while it waits, so it is home by the scene's record, not where it stands
};

void eatingCase(const EatingThing& thing) {
    using eating_test::EatingPlay;
    using Item = GamePlaySceneEating::Item;
    takeOver<EatingPlay>({
        .reach =
            [thing](EatingPlay& p) {
                p.start();
                thing.reach(p);
            },
        .held = thing.held,
        .home = thing.shivers ? [](EatingPlay& p) { return p.scene_->items()[Item::Plate].home; }
                              : std::function<Vec2(EatingPlay&)>(),
        .target = {thing.target},
        .letGo = thing.letGo,
        .stillPlays =
            [thing](EatingPlay& p) {
                p.carry(thing.held, thing.target);
                EXPECT_TRUE(p.visible(thing.counts)) << thing.held << " picked again did not count";
            },
    });
}

void eatingGlass() {
    eatingCase({
        .held = "juiceMaking/glass",
        .target = "charTray1",
        .reach = [](eating_test::EatingPlay& p) { p.makeJuice(); },
        .letGo =
            [](eating_test::EatingPlay& p) {
                EXPECT_EQ(p.opacity("juiceMaking/handPJuiceToBoy"), 255) << "the hint hand stays hidden";
            },
        .counts = "glassWithBoy",
    });
}

void eatingTool() {
    eatingCase({
        .held = "pizza/btn0",
        .target = "pizza/rect",
        .reach =
            [](eating_test::EatingPlay& p) {
                p.makeJuice();
                p.serveBoys();
            },
        .letGo =
            [](eating_test::EatingPlay& p) {
                EXPECT_FALSE(p.visible("pizza/flour")) << "flour left on the dough";
                EXPECT_FLOAT_EQ(p.node("pizza/btn0")->getScale(), 1.0f);
                EXPECT_TRUE(p.scene_->getPizzaTimeline()->isPlaying());
                EXPECT_EQ(p.scene_->getPizzaTimeline()->getCurrentAnimationName(), "btn0Anim");
            },
        .counts = "pizza/flour",
    });
}

void eatingSlice() {
    eatingCase({
        .held = "plateForPizza/pizza1",
        .target = "pizzaRect",
        .reach =
            [](eating_test::EatingPlay& p) {
                p.makeJuice();
                p.serveBoys();
                p.makePizza();
            },
        .letGo =
            [](eating_test::EatingPlay& p) {
                EXPECT_FALSE(p.visible("pizzaForGirl")) << "the girl has a slice she was never given";
                EXPECT_GT(p.node("plateForPizza/pizza1")->getNumberOfRunningActions(), 0u) << "shivers again";
            },
        .counts = "pizzaForGirl",
        .shivers = true,
    });
}

void instrumentsPiece() {
    using instruments_test::InstrumentsPlay;
    const std::string panel = "DrumRepairBg";
    takeOver<InstrumentsPlay>({
        .reach =
            [](InstrumentsPlay& p) {
                p.start();
                p.playIntro();
                p.choose(instruments_test::Scene::kDrum);
            },
        .held = InstrumentsPlay::piece(panel, 0),
        .carriedTo = {"", Vec2(300.0f, 560.0f)},
        .target = {InstrumentsPlay::at(panel, "placeditem0")},
        .secondDown = {InstrumentsPlay::piece(panel, 1)},
        .secondTarget = Place{InstrumentsPlay::at(panel, "placeditem1")},
        .letGo =
            [panel](InstrumentsPlay& p) {
                EXPECT_TRUE(p.node(InstrumentsPlay::piece(panel, 0))
                                ->getPosition()
                                .equals(instruments_test::kFitTrayHome[0]));
            },
        .oldFingerMoved =
            [panel](InstrumentsPlay& p) { EXPECT_TRUE(p.visible(InstrumentsPlay::piece(panel, 0))); },
        .secondCarried =
            [panel](InstrumentsPlay& p) {
                EXPECT_FALSE(p.visible(InstrumentsPlay::piece(panel, 1))) << "the second finger's own piece";
            },
        .stillPlays =
            [panel](InstrumentsPlay& p) {
                p.carry(InstrumentsPlay::piece(panel, 0), InstrumentsPlay::at(panel, "placeditem0"));
                EXPECT_FALSE(p.visible(InstrumentsPlay::piece(panel, 0)));
            },
    });
}

void puzzleJigsawPiece() {
    using puzzle_test::PuzzlePlay;
    takeOver<PuzzlePlay>({
        .reach =
            [](PuzzlePlay& p) {
                p.start();
                p.playOpening();
                p.openJigsaw();
            },
        .held = PuzzlePlay::item(4),
        .target = {PuzzlePlay::slot(4)},
        .letGo = [](PuzzlePlay& p) { EXPECT_FALSE(p.visible(PuzzlePlay::picture(4))) << "its ghost stays"; },
        .oldFingerMoved = [](PuzzlePlay& p) { EXPECT_FALSE(p.scene_->pieces()[4].done); },
        .stillPlays =
            [](PuzzlePlay& p) {
                p.placePiece(4);
                EXPECT_TRUE(p.scene_->pieces()[4].done);
            },
    });
}

void puzzleToy() {
    using puzzle_test::PuzzlePlay;
    // A silhouette's size while no toy is held over it.
    static constexpr float kSilhouetteAtRest = 0.58f;
    takeOver<PuzzlePlay>({
        .reach =
            [](PuzzlePlay& p) {
                p.start();
                p.playUpToToys();
            },
        .held = PuzzlePlay::toy(3),
        .target = {PuzzlePlay::shadow(3)},
        .letGo =
            [](PuzzlePlay& p) {
                EXPECT_FALSE(p.visible("toymatchingBg/flower")) << "the marker stays";
                EXPECT_FLOAT_EQ(p.node(PuzzlePlay::shadow(3))->getScale(), kSilhouetteAtRest);
            },
        .oldFingerMoved = [](PuzzlePlay& p) { EXPECT_FALSE(p.scene_->toys()[3].done); },
        .stillPlays =
            [](PuzzlePlay& p) {
                p.matchToy(3);
                EXPECT_TRUE(p.scene_->toys()[3].done);
            },
    });
}

struct Case {
    const char* activity;  // the hub's name for it
    const char* held;      // what the first finger holds, for the case's name
    void (*run)();
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.activity << " " << c.held; }

// Every activity, with each kind of thing its child holds.
const Case kCases[] = {
    {"cleaning", "rubbish", cleaningRubbish},
    {"drawing", "brush", drawingBrush},
    {"dressup", "nothing", dressUpTrail},
    {"eating", "glass", eatingGlass},
    {"eating", "tool", eatingTool},
    {"eating", "slice", eatingSlice},
    {"instruments", "piece", instrumentsPiece},
    {"puzzle", "jigsawPiece", puzzleJigsawPiece},
    {"puzzle", "toy", puzzleToy},
};

class SecondFinger : public ::testing::TestWithParam<Case> {};

TEST_P(SecondFinger, TakesOverAndWhatTheFirstHeldIsBackHomeAtOnce) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(EveryActivity, SecondFinger, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.activity) + "_" + info.param.held;
                         });

TEST(SecondFinger, EveryActivityOfTheTableHasACase) {
    for (const ActivityRow& activity : activityTable()) {
        EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&activity](const Case& c) {
            return std::string(c.activity) == activity.name;
        })) << activity.name;
    }
}

}  // namespace
