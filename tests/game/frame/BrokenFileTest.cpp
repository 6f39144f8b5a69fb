// An activity whose classroom file is damaged leaves nothing to play, but the scene still builds, names
// what is missing, takes touches everywhere and lets the child go home. One case per activity whose
// whole game hangs on that one file.

#include <gtest/gtest.h>

#include <string>

#include "activities/ActivityTable.h"
#include "engine/scene/Scene.h"
#include "services/frame/MiniGameFrame.h"
#include "tests/game/support/ActivityFixture.h"
#include "tests/support/TempFolder.h"

namespace {

struct BrokenCase {
    const char* activity;  // the activity table's name for it
    const char* className;
    const char* file;    // the classroom file, damaged
    const char* logged;  // a line naming what the damaged file no longer gives
};

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFile, SceneWithAnUnreadableClassroomFileSurvivesTouchesAndGoesHome) {
    const BrokenCase& c = GetParam();
    const easel::test::TempFolder folder;
    folder.write(c.file, std::string("not a scene file"));
    game_test::DriverOptions options = game_test::activityOptions();
    options.overrideFolders.push_back(folder.path().string());

    game_test::ActivityPlay play(options);
    const ActivityRow* activity = findActivity(c.activity);
    ASSERT_NE(activity, nullptr);
    auto* layer = play.startScene<MiniGameFrame>(activity->createScene());
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(play.driver_.sceneClass(), c.className);
    EXPECT_TRUE(play.driver_.logged(c.logged));
    play.driver_.advance(3.0);
    game_test::dragAllOver(play.driver_);
    play.driver_.advance(5.0);
    EXPECT_EQ(play.driver_.sceneClass(), c.className);
    play.driver_.tap(layer->getHomeButton()->getPosition());
    EXPECT_TRUE(play.host().advanceUntilScene("GamePlaySceneSelection", 2.0));
}

INSTANTIATE_TEST_SUITE_P(Activities, BrokenFile,
                         ::testing::Values(BrokenCase{"cleaning", "GamePlaySceneCleaning", "cleaning.csb",
                                                      "no node \"cleaningDustBg\""},
                                           BrokenCase{"puzzle", "GamePlayScenePuzzleSloving",
                                                      "puzzleSloving.csb", "puzzleslovingBg"}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             return std::string(info.param.activity);
                         });

}  // namespace
