// The activity table is the one list of the activities: the build lists the same ones in the same
// order, and every row has a scene of its class, a bot, its part of the asset contract and a button in
// the hub (where the ring stands after it: tests/game/hub).

#include <gtest/gtest.h>
#include <jansson.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "activities/ActivityTable.h"
#include "bridge/SettingsKeys.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/SceneReader.h"
#include "services/frame/MiniGameFrame.h"
#include "shell/GamePlaySceneSelection.h"
#include "tests/game/support/ActivityFixture.h"
#include "tests/game/support/PrintActivityRow.h"
#include "tools/autoplay/Autoplay.h"

namespace {

std::vector<std::string> buildList() {
    std::vector<std::string> names;
    std::istringstream list(CHALKWICK_ACTIVITY_LIST);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

// The nodes the shell's contract lists for the hub's scene file.
std::set<std::string> hubContractNodes() {
    std::set<std::string> nodes;
    json_error_t error{};
    json_t* contract = json_load_file(CHALKWICK_ASSET_CONTRACT, 0, &error);
    EXPECT_NE(contract, nullptr) << error.text;
    json_t* list = json_object_get(json_object_get(contract, GamePlaySceneSelection::kScreenFile), "nodes");
    for (std::size_t i = 0; i < json_array_size(list); ++i)
        if (const char* node = json_string_value(json_array_get(list, i))) nodes.insert(node);
    json_decref(contract);
    return nodes;
}

TEST(ActivityTable, ListsTheActivitiesOfTheBuildInItsOrder) {
    std::vector<std::string> table;
    for (const ActivityRow& activity : activityTable()) table.push_back(activity.name);
    EXPECT_EQ(table, buildList())
        << "CHALKWICK_ACTIVITIES in CMakeLists.txt and activities/ActivityTable.cpp";
}

TEST(ActivityTable, NamesButtonsClassesAndMarkersAreEachUsedOnce) {
    std::set<std::string> names, buttons, classes;
    std::set<int> markers;
    for (const ActivityRow& activity : activityTable()) {
        EXPECT_TRUE(names.insert(activity.name).second) << activity.name;
        EXPECT_TRUE(buttons.insert(activity.button).second) << activity.button;
        EXPECT_TRUE(classes.insert(activity.className).second) << activity.className;
        EXPECT_TRUE(markers.insert(activity.marker).second) << activity.marker;
        EXPECT_EQ(findActivity(activity.name), &activity);
        EXPECT_EQ(findActivityByClass(activity.className), &activity);
        EXPECT_EQ(findActivityByMarker(activity.marker), &activity);
    }
    // 0 to count - 1: the main menu's 0 and the hub's range both rely on it.
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(*markers.begin(), 0);
    EXPECT_EQ(*markers.rbegin(), static_cast<int>(activityTable().size()) - 1);
    EXPECT_EQ(findActivity("skating"), nullptr);
    EXPECT_EQ(findActivityByMarker(static_cast<int>(activityTable().size())), nullptr);
}

// Every child of the hub's screen called "btn..." starts an activity: a button without a row would be a
// picture that does nothing.
TEST(ActivityTable, EveryButtonOfTheHubFileBelongsToARow) {
    game_test::ActivityPlay play;
    easel::RefPtr<easel::Node> screen(easel::SceneReader::createNode(GamePlaySceneSelection::kScreenFile));
    for (const easel::Node* child : screen->getChildren()) {
        if (child->getName().rfind("btn", 0) != 0) continue;
        bool found = false;
        for (const ActivityRow& activity : activityTable())
            found = found || child->getName() == activity.button;
        EXPECT_TRUE(found) << child->getName() << " has no row";
    }
}

class ActivityRowTest : public ::testing::TestWithParam<ActivityRow> {};

TEST_P(ActivityRowTest, HasASceneOfItsClass) {
    game_test::ActivityPlay play;
    easel::Scene* scene = GetParam().createScene();
    ASSERT_NE(scene, nullptr);
    auto* layer = play.startScene<MiniGameFrame>(scene);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(play.driver_.sceneClass(), GetParam().className);
}

TEST_P(ActivityRowTest, HasABot) {
    EXPECT_TRUE(activityBot(GetParam().name)) << "tools/autoplay/bots/" << GetParam().name << ".cpp";
}

TEST_P(ActivityRowTest, HasItsPartOfTheAssetContract) {
    const std::filesystem::path contract =
        std::filesystem::path(CHALKWICK_ASSET_CONTRACT_DIR) / (std::string(GetParam().name) + ".json");
    json_error_t error{};
    json_t* root = json_load_file(contract.c_str(), 0, &error);
    ASSERT_NE(root, nullptr) << contract << ": " << error.text;
    EXPECT_GT(json_object_size(root), 1u) << contract << " lists no scene file";
    json_decref(root);
}

TEST_P(ActivityRowTest, HasAButtonInTheHubFileAndItsContract) {
    game_test::ActivityPlay play;
    easel::RefPtr<easel::Node> screen(easel::SceneReader::createNode(GamePlaySceneSelection::kScreenFile));
    EXPECT_NE(screen->getChildByName(GetParam().button), nullptr) << GetParam().button;
    EXPECT_EQ(hubContractNodes().count(GetParam().button), 1u)
        << GetParam().button << " is not in the contract";
}

INSTANTIATE_TEST_SUITE_P(Activities, ActivityRowTest, ::testing::ValuesIn(activityTable()),
                         [](const ::testing::TestParamInfo<ActivityRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
