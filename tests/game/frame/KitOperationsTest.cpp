// The kit's operations that the activities share, through a small activity of the tests' own: drag
// records changed only through their group (pick areas, glides home, new homes, a stage stopped, ranges),
// a tap sequence, the rubbing rule, the choice panel, the pupils with their raised hands, steps that
// repeat and held frames.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/audio/RecordingBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timeline/Timeline.h"
#include "services/Steps.h"
#include "services/frame/ChoicePanel.h"
#include "services/frame/DragGroup.h"
#include "services/frame/MiniGameFrame.h"
#include "services/frame/Pupils.h"
#include "services/frame/Rubbing.h"
#include "services/frame/TapSequence.h"
#include "tests/game/support/GameDriver.h"

namespace {

using easel::Vec2;
using game_test::GameDriver;

constexpr FrameDefinition kRow{
    .className = "KitBench", .homePosition = {40.0f, 40.0f}, .soundPosition = {110.0f, 40.0f}};

easel::Node* box(easel::Node* parent, const std::string& name, Vec2 position, float side) {
    easel::Node* node = easel::Node::create();
    node->setName(name);
    node->setContentSize({side, side});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(position);
    parent->addChild(node);
    return node;
}

easel::Sprite* picture(easel::Node* parent, const std::string& name, Vec2 position) {
    easel::Sprite* sprite = easel::Sprite::create("home.png");
    sprite->setName(name);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// The bench's glide home (0.5 s) and a few frames more.
constexpr double kGlideAndSlack = 0.6;

// What the bench's rules did, kept outside it: a test may outlive the bench by leaving for the hub.
std::vector<std::string> gJournal;

// A bench of kit pieces, each at its own place on the screen, that a test drives one at a time.
class KitBench : public MiniGameFrame {
  public:
    static constexpr const char* kClassName = "KitBench";
    static KitBench* create(easel::PhysicsWorld* world) { return easel::makeAutoreleased<KitBench>(world); }

    // Two fruits picked by their bowls (a bowl at the fruit's side, the fruit itself far from it).
    kit::DragGroup fruits{*this};
    std::array<easel::Node*, 2> bowls{};
    // Picks lift every fruit under the finger at once (a heap) instead of one at a time.
    bool heap = false;
    kit::TapSequence taps{*this};
    kit::Rubbing wiping{*this, {.step = -1, .doneAt = 20, .finishedOpacity = 0, .sound = "sounds/wipe.mp3"}};
    kit::Rubbing colouring{*this, {.step = 1, .doneAt = 240, .finishedOpacity = 255, .sound = nullptr}};
    kit::ChoicePanel panel{*this};
    easel::Node* grid = nullptr;
    std::vector<easel::Sprite*> choices;

    using MiniGameFrame::loadPupils;
    using MiniGameFrame::runSteps;

  protected:
    const FrameDefinition& frameDefinition() const override { return kRow; }

    bool setUpActivity() override {
        for (int f = 0; f < 2; ++f) {
            const float x = 300.0f + 200.0f * static_cast<float>(f);
            easel::Node* fruit = box(this, "fruit" + std::to_string(f), {x, 500.0f}, 40.0f);
            bowls[static_cast<std::size_t>(f)] = box(this, "bowl" + std::to_string(f), {x, 400.0f}, 60.0f);
            fruits.add(fruit, box(this, "tray" + std::to_string(f), {x, 150.0f}, 60.0f));
            fruits.setPickArea(f, bowls[static_cast<std::size_t>(f)]);
        }
        fruits.setRules({
            .picked = [this](int f) { gJournal.push_back("picked " + std::to_string(f)); },
            .arrived = nullptr,
            .landed = [this](int f) { gJournal.push_back("landed " + std::to_string(f)); },
            .returned = [this](int f) { gJournal.push_back("returned " + std::to_string(f)); },
            .idle = nullptr,
        });

        taps.add(box(this, "popup", {800.0f, 300.0f}, 60.0f), [this] { gJournal.push_back("popup"); });
        taps.add(nullptr, [this] { gJournal.push_back("anywhere"); });

        std::vector<easel::Node*> categories;
        for (int c = 0; c < 2; ++c)
            categories.push_back(
                box(this, "category" + std::to_string(c), {100.0f, 300.0f + 100.0f * c}, 60.0f));
        grid = easel::Node::create();
        grid->setVisible(false);
        addChild(grid);
        for (int k = 0; k < 6; ++k)
            choices.push_back(picture(grid, "choice" + std::to_string(k), {200.0f + 100.0f * k, 600.0f}));
        panel.setNodes(categories, grid, choices, box(this, "done", {900.0f, 100.0f}, 60.0f));
        panel.setRules({
            .choicePicture = [](int category, int) { return category == 0 ? "home.png" : "next.png"; },
            .chosen =
                [this](int c, int k) {
                    gJournal.push_back("chosen " + std::to_string(c) + " " + std::to_string(k));
                },
            .done = [this] { gJournal.push_back("done"); },
            .clickOnChoice = true,
        });
        return true;
    }

    bool activityTouchBegan(easel::Touch*, const Vec2& point) override {
        // The fruits one by one, as a touch-down that tests other things between them would.
        if (heap)
            fruits.pickAll(point);
        else
            fruits.pick(1, point) || fruits.pick(0, point);
        taps.tap(point);
        panel.touch(point);
        return true;
    }
    void activityTouchEnded(easel::Touch*, const Vec2&) override {
        fruits.glideHeldHome(0.5f, [this](int f) {
            gJournal.push_back("back " + std::to_string(f));
            fruits.arm(f);
        });
    }
};

class KitOperations : public ::testing::Test {
  protected:
    GameDriver driver{[] {
        game_test::DriverOptions options;
        options.appSearchPaths = true;
        return options;
    }()};
    KitBench* bench = nullptr;

    void SetUp() override {
        gJournal.clear();
        easel::Scene* scene = MiniGameFrame::createPhysicsScene<KitBench>();
        ASSERT_NE(scene, nullptr);
        driver.runScene(scene);
        driver.step();
        bench = dynamic_cast<KitBench*>(driver.runningLayer());
        ASSERT_NE(bench, nullptr);
    }

    Vec2 centre(const std::string& path) { return easel::HeadlessHost::worldCentre(driver.findNode(path)); }
    const kit::Dragged& fruit(int f) { return bench->fruits[f]; }
    int effectsOf(const std::string& file) {
        int count = 0;
        for (const auto& call : driver.sounds())
            if (call.file == file) ++count;
        return count;
    }
};

// ---- drag records --------------------------------------------------------------------------------

// A fruit is picked where its bowl is, not where it stands; the node itself does not pick it.
TEST_F(KitOperations, ARecordIsPickedByItsPickAreaOnly) {
    bench->fruits.armAll();
    driver.tap(centre("fruit0"));
    EXPECT_FALSE(fruit(0).held);
    EXPECT_TRUE(gJournal.empty());

    driver.host().touchDown(centre("bowl0"));
    EXPECT_TRUE(fruit(0).held);
    EXPECT_EQ(bench->fruits.selected(), 0);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"picked 0"}));
    // The fruit follows the finger from the bowl, and lands on its tray.
    driver.host().touchMove(centre("tray0"));
    EXPECT_TRUE(fruit(0).done);
    driver.host().touchUp(centre("tray0"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"picked 0", "landed 0"}));
}

// pick(index) keeps the one-held rule of the group and the record's own armed and done state.
TEST_F(KitOperations, APickOfOneRecordNeedsItArmedAndNothingElseHeld) {
    driver.host().touchDown(centre("bowl1"));
    EXPECT_FALSE(fruit(1).held) << "not armed yet";
    driver.host().touchUp(centre("bowl1"));

    bench->fruits.armAll();
    driver.host().touchDown(centre("bowl1"));
    ASSERT_TRUE(fruit(1).held);
    EXPECT_FALSE(bench->fruits.pick(0, centre("bowl0"))) << "one record of a group is held at a time";
    EXPECT_FALSE(fruit(0).held);
}

// Let go short of its tray, a fruit glides home unarmed (it cannot be caught halfway), and only after
// the glide can it be picked again; the jump home's rule does not run.
TEST_F(KitOperations, ARecordLetGoGlidesHomeUnarmedAndIsBackWhenTheGlideEnds) {
    bench->fruits.armAll();
    const Vec2 home = fruit(0).home;
    driver.host().touchDown(centre("bowl0"));
    driver.host().touchMove(Vec2(700.0f, 250.0f));
    driver.host().touchUp(Vec2(700.0f, 250.0f));
    EXPECT_FALSE(fruit(0).held);
    EXPECT_FALSE(fruit(0).armed);
    driver.advance(0.25);
    const Vec2 halfway = fruit(0).node->getPosition();
    EXPECT_NE(halfway, home);
    EXPECT_NE(halfway, Vec2(700.0f, 250.0f));
    driver.host().touchDown(centre("bowl0"));
    EXPECT_FALSE(fruit(0).held) << "a gliding fruit cannot be caught";
    driver.host().touchUp(centre("bowl0"));

    driver.advance(0.5);
    EXPECT_EQ(fruit(0).node->getPosition(), home);
    EXPECT_TRUE(fruit(0).armed);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"picked 0", "back 0"}));
}

// Two fruits in a heap go up under one finger and follow it together; each lands on its own tray, and
// what is still held when the finger lifts glides home.
TEST_F(KitOperations, RecordsPickedTogetherFollowOneFingerAndEachLandsOrGoesHomeOnItsOwn) {
    bench->heap = true;
    bench->fruits.armAll();
    bench->bowls[1]->setPosition(bench->bowls[0]->getPosition() + Vec2(20.0f, 0.0f));
    const Vec2 heap = centre("bowl0") + Vec2(10.0f, 0.0f);

    driver.host().touchDown(heap);
    EXPECT_TRUE(fruit(0).held);
    EXPECT_TRUE(fruit(1).held);
    EXPECT_EQ(bench->fruits.held(), 0) << "the first of them";
    EXPECT_EQ(gJournal, (std::vector<std::string>{"picked 0", "picked 1"}));
    EXPECT_EQ(bench->fruits.pickAll(heap), 0) << "nothing more goes up while they are held";

    // Over the first fruit's tray only the first lands; the second stays under the finger.
    driver.host().touchMove(centre("tray0"));
    EXPECT_TRUE(fruit(0).done);
    EXPECT_TRUE(fruit(1).held);
    EXPECT_EQ(fruit(1).node->getPosition(), fruit(0).node->getPosition());
    driver.host().touchUp(centre("tray0"));
    driver.advance(kGlideAndSlack);
    EXPECT_EQ(fruit(1).node->getPosition(), fruit(1).home);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"picked 0", "picked 1", "landed 0", "back 1"}));
    EXPECT_TRUE(fruit(1).armed);
}

// A heap let go short comes apart on the way home: each glides to its own place and is back on its own.
TEST_F(KitOperations, RecordsPickedTogetherAndLetGoShortEachGlideHome) {
    bench->heap = true;
    bench->fruits.armAll();
    bench->bowls[1]->setPosition(bench->bowls[0]->getPosition() + Vec2(20.0f, 0.0f));
    driver.host().touchDown(centre("bowl0") + Vec2(10.0f, 0.0f));
    driver.host().touchMove(Vec2(700.0f, 250.0f));
    driver.host().touchUp(Vec2(700.0f, 250.0f));
    EXPECT_FALSE(bench->fruits.anyHeld());
    EXPECT_FALSE(fruit(0).armed);
    EXPECT_FALSE(fruit(1).armed);
    driver.advance(kGlideAndSlack);
    EXPECT_EQ(fruit(0).node->getPosition(), fruit(0).home);
    EXPECT_EQ(fruit(1).node->getPosition(), fruit(1).home);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"picked 0", "picked 1", "back 0", "back 1"}));
}

// The home button stops the layer's steps: a glide that was under way brings nothing back to life.
TEST_F(KitOperations, TheHomeButtonCancelsWhatAGlideWouldDoAtItsEnd) {
    bench->fruits.armAll();
    driver.host().drag(centre("bowl0"), Vec2(700.0f, 250.0f), 3);
    driver.tap(bench->getHomeButton()->getPosition());
    driver.advance(1.0);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"picked 0"}));
}

// The stage is over while the child still holds a fruit: it stays where the finger left it, follows the
// finger no more, and the lift sends nothing home.
TEST_F(KitOperations, DisarmingAllLeavesAHeldRecordWhereTheFingerLeftIt) {
    bench->fruits.armAll();
    driver.host().touchDown(centre("bowl1"));
    driver.host().touchMove(Vec2(650.0f, 300.0f));
    const Vec2 left = fruit(1).node->getPosition();
    bench->fruits.disarmAll();
    EXPECT_FALSE(bench->fruits.anyHeld());
    driver.host().touchMove(Vec2(200.0f, 200.0f));
    driver.host().touchUp(Vec2(200.0f, 200.0f));
    EXPECT_EQ(fruit(1).node->getPosition(), left);
    EXPECT_FALSE(fruit(1).armed);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"picked 1"}));
}

// Things that come in by animation take their new place as home; a record started again forgets it was
// done. Ranges count only their own records.
TEST_F(KitOperations, NewHomesRestartsAndRangesOfRecords) {
    bench->fruits.armAll();
    driver.host().drag(centre("bowl0"), centre("tray0"), 3);
    ASSERT_TRUE(fruit(0).done);
    EXPECT_TRUE(bench->fruits.allDone(0, 1));
    EXPECT_FALSE(bench->fruits.allDone(0, 2));
    EXPECT_FALSE(bench->fruits.allDone(1, 2));
    EXPECT_EQ(bench->fruits.doneCount(0, 2), 1);
    EXPECT_EQ(bench->fruits.doneCount(1, 2), 0);
    EXPECT_TRUE(bench->fruits.allDone(1, 1)) << "an empty range";
    EXPECT_EQ(bench->fruits.doneCount(-5, 99), 1) << "clamped to the group";

    fruit(0).node->setPosition(Vec2(333.0f, 444.0f));
    bench->fruits.restart(0);
    EXPECT_FALSE(fruit(0).done);
    EXPECT_FALSE(fruit(0).armed);
    EXPECT_EQ(fruit(0).home, Vec2(333.0f, 444.0f));

    fruit(1).node->setPosition(Vec2(555.0f, 222.0f));
    bench->fruits.rehome(1);
    EXPECT_EQ(fruit(1).home, Vec2(555.0f, 222.0f));
    EXPECT_TRUE(fruit(1).armed) << "a new home changes nothing else";
    bench->fruits.rehome(1, Vec2(1.0f, 2.0f));
    EXPECT_EQ(fruit(1).home, Vec2(1.0f, 2.0f));
}

// Until every record is done a check resumes the idle; the first that finds them done ends the stage,
// and a later check (a drop whose check was already pending) only resumes the idle.
TEST_F(KitOperations, OnlyTheFirstCheckThatFindsTheStageDoneEndsIt) {
    bench->fruits.setRules({
        .picked = nullptr,
        .arrived = nullptr,
        .landed = nullptr,
        .returned = nullptr,
        .idle = [] { gJournal.push_back("idle"); },
    });
    bool over = false;
    bench->fruits.armAll();
    driver.host().drag(centre("bowl0"), centre("tray0"), 3);
    ASSERT_TRUE(fruit(0).done);
    EXPECT_FALSE(bench->fruits.endsStage(over));
    EXPECT_FALSE(over);
    driver.host().drag(centre("bowl1"), centre("tray1"), 3);
    ASSERT_TRUE(bench->fruits.allDone());
    EXPECT_TRUE(bench->fruits.endsStage(over));
    EXPECT_TRUE(over);
    EXPECT_FALSE(bench->fruits.endsStage(over)) << "the stage ends once";
    EXPECT_EQ(gJournal, (std::vector<std::string>{"idle", "idle"}));
}

// ---- taps one after another -----------------------------------------------------------------------

TEST_F(KitOperations, OnlyTheArmedTapStepAnswersAndATapDisarmsIt) {
    driver.tap(centre("popup"));
    EXPECT_TRUE(gJournal.empty()) << "nothing armed";

    bench->taps.arm(0);
    driver.tap(Vec2(600.0f, 100.0f));
    EXPECT_TRUE(gJournal.empty()) << "a tap beside the popup";
    EXPECT_TRUE(bench->taps.isArmed(0));
    driver.tap(centre("popup"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"popup"}));
    EXPECT_EQ(bench->taps.armed(), -1);
    driver.tap(centre("popup"));
    EXPECT_EQ(gJournal.size(), 1u) << "answered once";

    // Arming one step disarms the other; a step without an area answers a tap anywhere.
    bench->taps.arm(0);
    bench->taps.arm(1);
    EXPECT_FALSE(bench->taps.isArmed(0));
    EXPECT_FALSE(bench->taps.tap(0, centre("popup")));
    driver.tap(Vec2(600.0f, 100.0f));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"popup", "anywhere"}));
}

// ---- rubbing ---------------------------------------------------------------------------------------

struct RubCase {
    const char* name;
    bool wiping;
    int startOpacity;
    kit::Rub expected;
    int opacityAfter;
};

class Rubbing : public KitOperations, public ::testing::WithParamInterface<RubCase> {};

TEST_P(Rubbing, OneMoveOverThePatch) {
    const RubCase& c = GetParam();
    easel::Node* patch = box(bench, "patch", {480.0f, 320.0f}, 100.0f);
    easel::Node* tool = box(bench, "tool", {470.0f, 330.0f}, 20.0f);
    patch->setOpacity(static_cast<std::uint8_t>(c.startOpacity));
    kit::Rubbing& rule = c.wiping ? bench->wiping : bench->colouring;
    EXPECT_EQ(rule.rub(tool, patch), c.expected);
    EXPECT_EQ(patch->getOpacity(), c.opacityAfter);
    EXPECT_EQ(rule.moves(), c.expected == kit::Rub::Rubbed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, Rubbing,
    ::testing::Values(RubCase{"WipingTakesOneOff", true, 255, kit::Rub::Rubbed, 254},
                      RubCase{"WipingJustAboveDoneAt", true, 21, kit::Rub::Rubbed, 20},
                      RubCase{"WipingAtDoneAtFinishes", true, 20, kit::Rub::Finished, 0},
                      RubCase{"WipingBelowDoneAtFinishes", true, 3, kit::Rub::Finished, 0},
                      RubCase{"ColouringAddsOne", false, 0, kit::Rub::Rubbed, 1},
                      RubCase{"ColouringJustBelowDoneAt", false, 239, kit::Rub::Rubbed, 240},
                      RubCase{"ColouringAtDoneAtFills", false, 240, kit::Rub::Finished, 255}),
    [](const ::testing::TestParamInfo<RubCase>& info) { return std::string(info.param.name); });

// The sound comes on every 40th counted move, over all patches; the finishing move stops the sounds;
// a tool beside the patch changes and counts nothing.
TEST_F(KitOperations, RubbingSoundsEveryFortiethMoveAndStopsTheSoundsWhenAPatchIsDone) {
    easel::Node* first = box(bench, "first", {300.0f, 320.0f}, 100.0f);
    easel::Node* second = box(bench, "second", {700.0f, 320.0f}, 100.0f);
    easel::Node* tool = box(bench, "tool", {300.0f, 320.0f}, 20.0f);
    EXPECT_EQ(bench->wiping.rub(tool, second), kit::Rub::Missed);
    for (int m = 0; m < 39; ++m) bench->wiping.rub(tool, first);
    EXPECT_EQ(effectsOf("sounds/wipe.mp3"), 0);
    tool->setPosition(Vec2(700.0f, 320.0f));
    bench->wiping.rub(tool, second);
    EXPECT_EQ(effectsOf("sounds/wipe.mp3"), 1) << "the 40th move, on the other patch";
    EXPECT_EQ(bench->wiping.moves(), 40);
    bench->wiping.restartCount();
    for (int m = 0; m < 39; ++m) bench->wiping.rub(tool, second);
    EXPECT_EQ(effectsOf("sounds/wipe.mp3"), 1) << "counting started again";

    second->setOpacity(20);
    const std::size_t before = driver.sounds().size();
    EXPECT_EQ(bench->wiping.rub(tool, second), kit::Rub::Finished);
    ASSERT_GT(driver.sounds().size(), before);
    EXPECT_EQ(driver.sounds().back().call, "stop-all");
}

// Colouring a region laid over the paper: the brush is tested against the paper, the region changes.
TEST_F(KitOperations, RubbingOverAnAreaChangesThePatchWhereverThePatchIs) {
    easel::Node* paper = box(bench, "paper", {300.0f, 320.0f}, 100.0f);
    easel::Node* region = box(bench, "region", {700.0f, 320.0f}, 100.0f);
    region->setOpacity(0);
    easel::Node* tool = box(bench, "tool", {300.0f, 320.0f}, 20.0f);
    EXPECT_EQ(bench->colouring.rub(tool, paper, region), kit::Rub::Rubbed);
    EXPECT_EQ(region->getOpacity(), 1);
    EXPECT_EQ(paper->getOpacity(), 255);
    tool->setPosition(Vec2(700.0f, 320.0f));
    EXPECT_EQ(bench->colouring.rub(tool, paper, region), kit::Rub::Missed)
        << "over the region, off the paper";
    EXPECT_EQ(region->getOpacity(), 1);
    EXPECT_EQ(bench->colouring.moves(), 1);
}

// ---- the choice panel -------------------------------------------------------------------------------

TEST_F(KitOperations, TheChoicePanelGoesFromCategoryToGridToDone) {
    driver.tap(centre("category1"));
    driver.tap(centre("done"));
    EXPECT_TRUE(gJournal.empty()) << "closed until opened";
    EXPECT_FALSE(bench->grid->isVisible());

    bench->panel.open();
    driver.tap(centre("choice2"));
    EXPECT_TRUE(gJournal.empty()) << "the grid shows only after a category";
    driver.tap(centre("category1"));
    EXPECT_TRUE(bench->grid->isVisible());
    EXPECT_EQ(bench->panel.category(), 1);
    for (easel::Sprite* choice : bench->choices) EXPECT_EQ(choice->imageName(), "next.png");
    const int clicks = effectsOf(MiniGameFrame::kClickSound);
    driver.tap(centre("choice2"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"chosen 1 2"}));
    EXPECT_EQ(effectsOf(MiniGameFrame::kClickSound), clicks + 1) << "this panel clicks on a choice";

    driver.tap(centre("done"));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"chosen 1 2", "done"}));
    EXPECT_FALSE(bench->grid->isVisible());
    EXPECT_FALSE(bench->panel.isDoneEnabled());
    for (int c = 0; c < 2; ++c) EXPECT_FALSE(bench->panel.isCategoryEnabled(c));
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(bench->panel.isChoiceEnabled(k));
    driver.tap(centre("category0"));
    driver.tap(centre("done"));
    EXPECT_EQ(gJournal.size(), 2u) << "nothing answers once done";
}

// ---- pupils and their raised hands ----------------------------------------------------------------------

constexpr kit::HandTurn kTurns[] = {
    {2, "PopUpCome0", "PopUPAni0", "PopUpOut0"},
    {1, "PopUpCome1", "PopUPAni1", "PopUpOut1"},
};

TEST_F(KitOperations, PupilsBreatheAndRaiseTheirHandsInTurn) {
    easel::Node* classroom = easel::Node::create();
    bench->addChild(classroom);
    for (int n = 1; n <= 2; ++n) box(classroom, "Ch" + std::to_string(n), {200.0f * n, 300.0f}, 10.0f);
    easel::Node* cards = box(bench, "cards", {0.0f, 0.0f}, 0.0f);
    std::vector<easel::Node*> cardNodes = {box(bench, "card0", {200.0f, 500.0f}, 60.0f),
                                           box(bench, "card1", {600.0f, 500.0f}, 60.0f)};
    const std::vector<kit::Pupil> pupils = bench->loadPupils(classroom, "test", 2, "DrawingCh");
    ASSERT_EQ(pupils.size(), 2u);
    for (const kit::Pupil& pupil : pupils) {
        EXPECT_EQ(pupil.breathing->getCurrentAnimationName(), "Breathing");
        EXPECT_TRUE(pupil.breathing->isPlaying());
        EXPECT_FALSE(pupil.acting->isPlaying()) << "acting waits until played";
    }
    EXPECT_EQ(pupils[0].node->getName(), "Ch1");

    easel::RefPtr<easel::Timeline> cardTimeline = kit::runTimeline(cards, "DrawingPopUp.csb");
    kit::RaisedHands hands(*bench, kTurns);
    hands.bind(cardTimeline.get(), cardNodes, {pupils[0].acting.get(), pupils[1].acting.get()});
    EXPECT_EQ(hands.handOf(0), pupils[1].acting.get()) << "the first turn is Ch2's";

    hands.raise(0);
    EXPECT_EQ(cardTimeline->getCurrentAnimationName(), "PopUpCome0");
    EXPECT_EQ(pupils[1].acting->getCurrentAnimationName(), kit::kHandUp);
    EXPECT_EQ(effectsOf(kit::kHandsUpSound), 1);
    EXPECT_EQ(hands.tap(centre("card0")), -1) << "a raised card answers only once it waits";

    hands.wait(0);
    EXPECT_EQ(cardTimeline->getCurrentAnimationName(), "PopUPAni0");
    EXPECT_EQ(pupils[1].acting->getCurrentAnimationName(), kit::kHandWaiting);
    EXPECT_EQ(hands.tap(centre("card1")), -1) << "only the waiting turn's card";
    EXPECT_EQ(hands.tap(centre("card0")), 0);
    EXPECT_EQ(cardTimeline->getCurrentAnimationName(), "PopUpOut0");
    EXPECT_EQ(pupils[1].acting->getCurrentAnimationName(), kit::kHandDown);
    EXPECT_EQ(hands.waiting(), -1);
    EXPECT_EQ(hands.tap(centre("card0")), -1) << "answered once";
    EXPECT_EQ(pupils[0].acting->getCurrentAnimationName(), "") << "the other pupil never moved";
}

// ---- steps and held frames -------------------------------------------------------------------------------

TEST_F(KitOperations, RepeatingStepsComeRoundAgainUntilTheHomeButtonStopsThem) {
    std::vector<std::string> done;
    kit::runStepsForever(*bench,
                         {{0.5f, [&] { done.push_back("a"); }}, {1.0f, [&] { done.push_back("b"); }}});
    driver.advance(0.5 + 1.0 + 0.5 + 2.0 / 30.0);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "a"}));
    driver.tap(bench->getHomeButton()->getPosition());
    driver.advance(3.0);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "a"}));
}

// Steps that take no time at all would spin for ever within one frame: they run once.
TEST_F(KitOperations, RepeatingStepsThatTakeNoTimeRunOnce) {
    int calls = 0;
    kit::runStepsForever(*bench, {{0.0f, [&] { ++calls; }}});
    driver.advance(1.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(KitOperations, AHeldFrameStopsThePlayingAnimationAndShowsThatFrame) {
    easel::Node* cards = box(bench, "cards", {0.0f, 0.0f}, 0.0f);
    easel::RefPtr<easel::Timeline> timeline = kit::runTimeline(cards, "DrawingPopUp.csb");
    timeline->play("PopUPAni0", true);
    ASSERT_TRUE(timeline->isPlaying());
    kit::holdFrame(*timeline, 5);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    driver.advance(1.0);
    EXPECT_EQ(timeline->getCurrentFrame(), 5) << "held";
    kit::holdFrame(*timeline, timeline->getDuration() + 100);
    EXPECT_EQ(timeline->getCurrentFrame(), timeline->getDuration()) << "clamped to the timeline";
}

}  // namespace
