/*
 * Runs runCheck on small scenes, contracts and assets written to a temporary folder, and on the
 * shipped ones with something taken away or renamed. The fixture makes the folder and points the
 * options at it; a test then writes its files, changes options where needed, and compares the exit
 * code and a piece of the printed report. Two tests are tables whose first row passes, which shows
 * that a later row fails because of what it changes. expandPattern is also tested directly.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/scenetool/SceneCheck.h"

namespace scenetool {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own with one picture in it, and options that already name its
// scenes, assets and contract. The contract file is not created here, so a test has to write one
// or point contractPath elsewhere before it calls check.
class SceneCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "scenetool-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own buffer; the
        // folder name is read from the same string afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "scenes");
        // The scenes name the picture as plain "a.png", which is found only if the game's search
        // folders lead to misc.
        fs::create_directories(folder_ / "assets/misc");
        // Only the header matters to the checks.
        write("assets/misc/a.png", "\x89PNG\r\n\x1a\n");
        options_.assetRoot = (folder_ / "assets").string();
        options_.sourcesDir = (folder_ / "scenes").string();
        options_.contractPath = (folder_ / "contract.json").string();
        options_.schemaPath = CHALKWICK_SCENE_SCHEMA;
    }
    void TearDown() override {
        // With an error code, a failed clean-up does not throw out of TearDown.
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    void write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a check reads it. An earlier file of that name is replaced, which the
        // tables rely on; binary mode keeps the picture's header bytes as given.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    int check(std::string& output) const {
        std::ostringstream out;
        const int code = runCheck(options_, out);
        output = out.str();
        return code;
    }

    // "" = the check passes; otherwise it fails and says `expected` among its lines.
    void expectCheck(const std::string& expected) const {
        std::string output;
        const int code = check(output);
        if (expected.empty()) {
            EXPECT_EQ(code, 0) << output;
        } else {
            EXPECT_EQ(code, 1) << output;
            // Searches the whole report, so an expected text may be just part of a line and other
            // problems may stand beside it.
            EXPECT_NE(output.find(expected), std::string::npos) << output;
        }
    }

    fs::path folder_;
    CheckOptions options_;
};

// Written to Room.json but known to contracts and references as Room.csb. The keys are unquoted,
// which the scene reader takes; contracts are read by jansson and need strict JSON.
const char* const kRoom = R"({ root: { children: [
    { kind: "Sprite", name: "btn1", image: "a.png" },
    { kind: "Reference", name: "Ch1", file: "Pupil.csb" } ] },
  timeline: { animations: [ {name: "zoomIn", start: 0, end: 10} ] } })";
// The track path starts at Pupil's own root, so bound on Room's "Ch1" it reaches the node that the
// contract calls "Ch1/body/arm".
const char* const kPupil = R"({ root: { children: [ { name: "body", children: [ {name: "arm"} ] } ] },
  timeline: { animations: [ {name: "Breathing", start: 0, end: 20} ],
              tracks: [ { path: "body/arm", property: "Rotation", keyframes: [ {frame: 0, value: 1} ] } ] } })";
// Holds for the two scenes above. Frame 10 is the last one allowed, because Room's timeline ends
// at 10, and "Ch1/body/arm" makes the lookup pass through a reference.
const char* const kContract = R"({
  "_about": "test",
  "Room.csb": { "nodes": ["btn1", "Ch1/body/arm"], "animations": ["zoomIn"], "frames": [10],
                "timelines": [ {"file": "Pupil.csb", "on": "Ch1"} ] },
  "Pupil.csb": { "animations": ["Breathing"] } })";

// Starts from three texts that pass together and replaces the room, the pupil or the contract in
// each later row. The animation row differs only in the case of one letter, "breathing" for
// "Breathing", so names have to match exactly. The cycle row uses an empty contract, which shows
// that cycles are found from the scene files alone.
TEST_F(SceneCheckTest, CatchesEachKindOfBrokenAsset) {
    struct Case {
        const char* what;
        const char* room;
        const char* pupil;
        const char* contract;
        const char* expected;  // "" = passes
    };
    // A named string because the table keeps just its c_str(), which has to stay valid while the
    // rows run.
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
        // All three files are rewritten for each row, so nothing is left over from the row before.
        write("scenes/Room.json", c.room);
        write("scenes/Pupil.json", c.pupil);
        write("contract.json", c.contract);
        expectCheck(c.expected);
    }
}

// What the game does at run time, declared in an area's own contract file: pictures it gives a node,
// properties it owns while a timeline plays, and files it loads by names it builds.
TEST_F(SceneCheckTest, CatchesWhatTheGameDoesAtRunTime) {
    struct Case {
        const char* what;
        const char* contract;  // contract/area.json
        const char* expected;  // "" = passes
    };
    // The frames are chosen against the animations: Position has keys at 20 and 40, the ends of
    // "idle" and clear of "zoomIn" at 0 to 10, while Opacity has keys at 45 and 65, on either side
    // of "rest" at 50 to 60.
    const char* const room = R"({ root: { children: [ { kind: "Sprite", name: "btn1", image: "a.png" },
        { name: "panel", size: {width: 10, height: 10} } ] },
      timeline: { animations: [ {name: "zoomIn", start: 0, end: 10}, {name: "idle", start: 20, end: 40},
                                {name: "rest", start: 50, end: 60} ],
        tracks: [ { path: "btn1", property: "Position", keyframes: [ {frame: 20, x: 0, y: 0}, {frame: 40, x: 5, y: 0} ] },
                  { path: "panel", property: "Opacity", keyframes: [ {frame: 45, value: 0}, {frame: 65, value: 255} ] } ] } })";
    // The first row owns Position during "zoomIn", which ends at 10, before the first key at 20,
    // so it passes; adding "idle" makes the same rule fail. A rule without "during" fails on any
    // key, but only when the timeline is bound: the row with no "timelines" passes. In the range
    // row c runs from 1 to 2, and the expected text is the last name made, "x2/7.png".
    const Case cases[] = {
        {"all there", R"({ "_about": "t", "Room.csb": { "sprites": ["btn1"],
            "owned": [ {"nodes": ["btn1"], "properties": ["Position"], "during": ["zoomIn"]} ],
            "timelines": [ {"file": "Room.csb", "on": ""} ] },
            "runtime": [ {"pattern": "misc/{n}.png", "n": ["a"]}, {"pattern": "a.png"} ] })",
         ""},
        {"a picture on a plain node", R"({ "Room.csb": { "sprites": ["panel"] } })",
         "node \"panel\" must be a sprite"},
        {"a picture on a missing node", R"({ "Room.csb": { "sprites": ["btn2"] } })",
         "missing node \"btn2\""},
        {"owned and keyed while it plays", R"({ "Room.csb": { "timelines": [ {"file": "Room.csb", "on": ""} ],
            "owned": [ {"nodes": ["btn1"], "properties": ["Position", "Opacity"], "during": ["zoomIn", "idle"]} ] } })",
         "\"Room.csb\" keys Position of \"btn1\", which the game owns during \"idle\""},
        {"owned and keyed by any animation",
         R"({ "Room.csb": { "timelines": [ {"file": "Room.csb", "on": ""} ],
            "owned": [ {"nodes": ["btn1"], "properties": ["Position"]} ] } })",
         "keys Position of \"btn1\", which the game owns (frame 20)"},
        // No key inside "rest", but keys on both sides: the engine drives the track while it plays.
        {"owned and driven between keys", R"({ "Room.csb": { "timelines": [ {"file": "Room.csb", "on": ""} ],
            "owned": [ {"nodes": ["panel"], "properties": ["Opacity"], "during": ["rest"]} ] } })",
         "keys Opacity of \"panel\", which the game owns during \"rest\""},
        {"owned through a pattern of names",
         R"({ "Room.csb": { "timelines": [ {"file": "Room.csb", "on": ""} ],
            "owned": [ {"nodes": ["btn{k}"], "k": {"from": 1, "to": 1}, "properties": ["Position"], "during": ["idle"]} ] } })",
         "keys Position of \"btn1\""},
        {"owned only in a timeline not bound", R"({ "Room.csb": {
            "owned": [ {"nodes": ["btn1"], "properties": ["Position"]} ] } })",
         ""},
        {"owned during an animation nobody has",
         R"({ "Room.csb": { "timelines": [ {"file": "Room.csb", "on": ""} ],
            "owned": [ {"nodes": ["btn1"], "properties": ["Position"], "during": ["idel"]} ] } })",
         "owned entry plays \"idel\""},
        {"owned property misspelt",
         R"({ "Room.csb": { "owned": [ {"nodes": ["btn1"], "properties": ["Postion"]} ] } })",
         "owned property \"Postion\" is not a timeline property"},
        {"run-time file missing", R"({ "runtime": [ {"pattern": "misc/{n}.png", "n": ["a", "b"]} ] })",
         "area.json: runtime: \"misc/b.png\" not found (pattern \"misc/{n}.png\")"},
        {"run-time range",
         R"({ "runtime": [ {"pattern": "x{c}/{n}.png", "c": {"from": 1, "to": 2}, "n": [7]} ] })",
         "\"x2/7.png\" not found"},
        {"run-time variable without values", R"({ "runtime": [ {"pattern": "misc/{n}.png"} ] })",
         "no values for {n}"},
        {"run-time range backwards",
         R"({ "runtime": [ {"pattern": "{n}.png", "n": {"from": 3, "to": 1}} ] })", "a range needs integers"},
        {"run-time brace unclosed", R"({ "runtime": [ {"pattern": "{n.png", "n": [1]} ] })", "without its"},
    };
    fs::create_directories(folder_ / "contract");
    options_.contractDir = (folder_ / "contract").string();
    write("scenes/Room.json", room);
    // The main contract is still read, so it has to be a valid object; left empty, it adds no
    // problems to those of area.json.
    write("contract.json", "{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("contract/area.json", c.contract);
        expectCheck(c.expected);
    }
}

// Checks the order as well as the contents: c changes slowest, and the integer 3 in the list
// becomes the text "3".
TEST(ExpandPattern, GivesEveryCombinationInOrder) {
    json_error_t error{};
    json_t* variables = json_loads(R"({"c": {"from": 1, "to": 2}, "n": ["a", 3]})", 0, &error);
    ASSERT_NE(variables, nullptr);
    std::vector<std::string> names;
    std::string reason;
    ASSERT_TRUE(expandPattern("Appleditem{c}/Small/{n}.png", variables, names, reason)) << reason;
    EXPECT_EQ(names, (std::vector<std::string>{"Appleditem1/Small/a.png", "Appleditem1/Small/3.png",
                                               "Appleditem2/Small/a.png", "Appleditem2/Small/3.png"}));
    // Reuses the filled names on purpose: one result afterwards shows that a call replaces the old
    // list, and that a pattern without braces stands for itself.
    ASSERT_TRUE(expandPattern("sounds/selection.mp3", variables, names, reason));
    EXPECT_EQ(names, (std::vector<std::string>{"sounds/selection.mp3"}));
    json_decref(variables);
}

// Deleting one run-time picture of cleaning from a copy of the shipped assets fails the check, naming it.
TEST_F(SceneCheckTest, TheShippedCleaningContractNamesADeletedRunTimePicture) {
    const fs::path shipped = CHALKWICK_ASSET_ROOT;
    const fs::path deleted = fs::path("DressUpOfClassRoom") / "Appleditem2" / "Small" / "4.png";
    // Makes sure the picture is there to be left out; if it had moved, the copy would be whole and
    // the failure below would be hard to read.
    ASSERT_TRUE(fs::exists(shipped / deleted));
    // Removes the fixture's own picture too, so that the folder mirrors the shipped tree alone.
    fs::remove_all(folder_ / "assets");
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path relative = fs::relative(entry.path(), shipped);
        // Folders are made for real and files are linked, so one file can be left out without
        // copying the rest. The iterator gives a folder before its contents, so a link's folder
        // exists in time. Clean-up removes the links, not the shipped files they lead to.
        if (entry.is_directory()) {
            fs::create_directories(folder_ / "assets" / relative);
        } else if (relative != deleted) {
            fs::create_symlink(entry.path(), folder_ / "assets" / relative);
        }
    }
    options_.assetRoot = (folder_ / "assets").string();
    options_.sourcesDir = CHALKWICK_SCENE_SOURCES_DIR;
    options_.contractPath = CHALKWICK_ASSET_CONTRACT;
    options_.contractDir = CHALKWICK_ASSET_CONTRACT_DIR;
    std::string output;
    EXPECT_EQ(check(output), 1);
    EXPECT_NE(output.find("cleaning.json: runtime: \"DressUpOfClassRoom/Appleditem2/Small/4.png\" not found"),
              std::string::npos)
        << output;
    // The leading space keeps "11 problems" from matching. A count of one shows that the deletion
    // is the only thing wrong, so the shipped scenes and contracts otherwise pass.
    EXPECT_NE(output.find(" 1 problems"), std::string::npos) << output;
}

// The shipped contract against a deliberately broken copy of the shipped sources.
TEST_F(SceneCheckTest, TheShippedContractCatchesARenamedNodeAndAnimation) {
    // Works on copies, so the renames below never reach the shipped sources.
    for (const auto& entry : fs::directory_iterator(CHALKWICK_SCENE_SOURCES_DIR))
        if (entry.path().extension() == ".json")
            fs::copy_file(entry.path(), folder_ / "scenes" / entry.path().filename());
    // Changes the first place where the text occurs. ASSERT_NE returns from the lambda only, so
    // after a failed search the test goes on, already marked as failed, with that file unchanged.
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
    // The quotes are part of the search text, so a longer name that merely contains this one is
    // not hit.
    replace("loadingSc.json", "\"LoadingBar_0\"", "\"LoadingBar_1\"");
    replace("HandPointer.json", "name: \"HandPointerAni\"", "name: \"HandPointerAnim\"");
    options_.assetRoot = CHALKWICK_ASSET_ROOT;
    // contractDir stays empty, so the main contract alone has to notice both renames.
    options_.contractPath = CHALKWICK_ASSET_CONTRACT;
    std::string output;
    EXPECT_EQ(check(output), 1);
    EXPECT_NE(output.find("loadingSc.csb: missing node \"LoadingBar_0\""), std::string::npos) << output;
    EXPECT_NE(output.find("HandPointer.csb: missing animation \"HandPointerAni\""), std::string::npos)
        << output;
}

}  // namespace
}  // namespace scenetool
