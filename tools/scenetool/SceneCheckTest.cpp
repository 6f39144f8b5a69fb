#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/scenetool/SceneCheck.h"

namespace scenetool {
namespace {

namespace fs = std::filesystem;

class SceneCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "scenetool-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "scenes");
        fs::create_directories(folder_ / "assets/misc");
        // Only the header matters to the checks.
        write("assets/misc/a.png", "\x89PNG\r\n\x1a\n");
        options_.assetRoot = (folder_ / "assets").string();
        options_.sourcesDir = (folder_ / "scenes").string();
        options_.contractPath = (folder_ / "contract.json").string();
        options_.schemaPath = CHALKWICK_SCENE_SCHEMA;
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    int check(std::string& output) const {
        std::ostringstream out;
        const int code = runCheck(options_, out);
        output = out.str();
        return code;
    }

    fs::path folder_;
    CheckOptions options_;
};

const char* const kRoom = R"({ root: { children: [
    { kind: "Sprite", name: "btn1", image: "a.png" },
    { kind: "Reference", name: "Ch1", file: "Pupil.csb" } ] },
  timeline: { animations: [ {name: "zoomIn", start: 0, end: 10} ] } })";
const char* const kPupil = R"({ root: { children: [ { name: "body", children: [ {name: "arm"} ] } ] },
  timeline: { animations: [ {name: "Breathing", start: 0, end: 20} ],
              tracks: [ { path: "body/arm", property: "Rotation", keyframes: [ {frame: 0, value: 1} ] } ] } })";
const char* const kContract = R"({
  "_about": "test",
  "Room.csb": { "nodes": ["btn1", "Ch1/body/arm"], "animations": ["zoomIn"], "frames": [10],
                "timelines": [ {"file": "Pupil.csb", "on": "Ch1"} ] },
  "Pupil.csb": { "animations": ["Breathing"] } })";

TEST_F(SceneCheckTest, CatchesEachKindOfBrokenAsset) {
    struct Case {
        const char* what;
        const char* room;
        const char* pupil;
        const char* contract;
        const char* expected;  // "" = passes
    };
    const std::string roomWithout = R"({ root: { children: [ { kind: "Sprite", name: "btn2", image: "a.png" },
        { kind: "Reference", name: "Ch1", file: "Pupil.csb" } ] },
        timeline: { animations: [ {name: "zoomIn", start: 0, end: 10} ] } })";
    const Case cases[] = {
        {"all there", kRoom, kPupil, kContract, ""},
        {"missing node", roomWithout.c_str(), kPupil, kContract, "Room.csb: missing node \"btn1\""},
        {"missing animation", kRoom,
         R"({ root: { children: [ { name: "body", children: [ {name: "arm"} ] } ] },
            timeline: { animations: [ {name: "breathing", start: 0, end: 20} ] } })",
         kContract, "Pupil.csb: missing animation \"Breathing\""},
        {"missing node behind a reference", kRoom, R"({ root: { children: [ { name: "body" } ] },
            timeline: { animations: [ {name: "Breathing", start: 0, end: 20} ] } })",
         kContract, "missing node \"Ch1/body/arm\""},
        {"track finds no node where it runs", kRoom,
         R"({ root: { children: [ { name: "body", children: [ {name: "arm"} ] } ] },
            timeline: { animations: [ {name: "Breathing", start: 0, end: 20} ],
              tracks: [ { path: "body/leg", property: "Rotation", keyframes: [ {frame: 0} ] } ] } })",
         kContract, "no node for track \"body/leg\""},
        {"missing image", R"({ root: { children: [ { kind: "Sprite", name: "btn1", image: "gone.png" },
            { kind: "Reference", name: "Ch1", file: "Pupil.csb" } ] },
            timeline: { animations: [ {name: "zoomIn", start: 0, end: 10} ] } })",
         kPupil, kContract, "image \"gone.png\" not found"},
        {"frame past the end", kRoom, kPupil, R"({ "Room.csb": { "frames": [70] } })",
         "frame 70 is past the timeline's end (10)"},
        {"scene file missing", kRoom, kPupil, R"({ "Hub.csb": { "nodes": ["x"] } })",
         "Hub.csb: scene file missing"},
        {"source does not compile", "{ root: { kind: \"Spirte\" } }", kPupil, "{}",
         "Room.json does not compile"},
        {"reference cycle", kRoom,
         R"({ root: { children: [ { kind: "Reference", name: "back", file: "Room.csb" } ] } })", "{}",
         "makes a cycle: Room.csb -> Pupil.csb -> Room.csb"},
        {"contract not JSON", kRoom, kPupil, "{ nodes: ", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("scenes/Room.json", c.room);
        write("scenes/Pupil.json", c.pupil);
        write("contract.json", c.contract);
        std::string output;
        const int code = check(output);
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(code, 0) << output;
        } else {
            EXPECT_EQ(code, 1) << output;
            EXPECT_NE(output.find(c.expected), std::string::npos) << output;
        }
    }
}

// The shipped contract against a deliberately broken copy of the shipped sources.
TEST_F(SceneCheckTest, TheShippedContractCatchesARenamedNodeAndAnimation) {
    for (const auto& entry : fs::directory_iterator(CHALKWICK_SCENE_SOURCES_DIR))
        if (entry.path().extension() == ".json")
            fs::copy_file(entry.path(), folder_ / "scenes" / entry.path().filename());
    const auto replace = [&](const std::string& name, const std::string& from, const std::string& to) {
        std::ifstream in(folder_ / "scenes" / name);
        std::stringstream text;
        text << in.rdbuf();
        std::string source = text.str();
        const std::size_t at = source.find(from);
        ASSERT_NE(at, std::string::npos) << name << " has no " << from;
        source.replace(at, from.size(), to);
        write("scenes/" + name, source);
    };
    replace("loadingSc.json", "\"LoadingBar_0\"", "\"LoadingBar_1\"");
    replace("HandPointer.json", "name: \"HandPointerAni\"", "name: \"HandPointerAnim\"");
    options_.assetRoot = CHALKWICK_ASSET_ROOT;
    options_.contractPath = CHALKWICK_ASSET_CONTRACT;
    std::string output;
    EXPECT_EQ(check(output), 1);
    EXPECT_NE(output.find("loadingSc.csb: missing node \"LoadingBar_0\""), std::string::npos) << output;
    EXPECT_NE(output.find("HandPointer.csb: missing animation \"HandPointerAni\""), std::string::npos)
        << output;
}

}  // namespace
}  // namespace scenetool
