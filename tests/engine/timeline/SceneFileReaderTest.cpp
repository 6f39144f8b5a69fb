/*
 * Feeds SceneFileReader with scenes compiled from text, and with damaged bytes, and checks the
 * plain data that comes back. The tests share one pattern: compileScene turns the text into file
 * bytes, parse reads them under a file name, and the result is either a data tree or null. Wrong
 * values inside a well-formed file are repaired and the rest is kept, while a file whose structure
 * is broken is refused as a whole. Messages carry the file name given to parse, which is why the
 * tests pass distinct names and look for them in the log. The last test goes through load and the
 * shared Files instance instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/platform/Files.h"
#include "engine/timeline/SceneFileReader.h"
#include "tests/engine/timeline/SceneTestSupport.h"

namespace easel {
namespace {

using test::compileScene;

// Serves both as the complete scene and as a source of repairs, so several values are wrong or
// incomplete on purpose: percent 150, animation B ending before it starts, the Position keyframes
// out of order, and keyframes without y. Change one of these and the expectations in the tests
// below change with it. The damage tests also use it as their valid starting file.
const char* const kFullScene = R"({
  root: { name: "root", size: {width: 960, height: 640}, children: [
    { kind: "Sprite", name: "hand", tag: 7, image: "misc/hand.png", position: {x: 10, y: 20},
      anchor: {x: 0.25, y: 0.75}, scale_x: 2, scale_y: 3, rotation: 45, opacity: 128,
      color: {r: 10, g: 20, b: 30}, visible: false, z_order: 4 },
    { kind: "ProgressBar", name: "LoadingBar_0", image: "loading/bar.png", percent: 150 },
    { kind: "Particles", name: "sparkle", plist: "particles/tinyExp.plist" },
    { kind: "Reference", name: "Ch1", file: "MainChar1.csb", children: [ {name: "inner"} ] }
  ] },
  timeline: { speed: 0.5,
    animations: [ {name: "A", start: 0, end: 30}, {name: "B", start: 50, end: 40} ],
    tracks: [
      { path: "hand", property: "Scale", keyframes: [ {frame: 0, x: 2}, {frame: 10, x: 1, y: 4} ] },
      { path: "", property: "Position", keyframes: [ {frame: 90, x: 5}, {frame: 0, x: 1, y: 2, ease: "BackOut"} ] },
      { path: "hand", property: "Image", keyframes: [ {frame: 3, image: "b.png"} ] }
    ] }
})";

TEST(SceneFileReader, ReadsEveryNodeFieldAndKind) {
    const std::vector<unsigned char> bytes = compileScene(kFullScene);
    const auto data = SceneFileReader::parse(bytes.data(), bytes.size(), "full.csb");
    ASSERT_NE(data, nullptr);
    // The name is the caller's label; parse gets only bytes and opens nothing under it.
    EXPECT_EQ(data->fileName, "full.csb");
    EXPECT_EQ(data->root.size, (Size{960, 640}));
    ASSERT_EQ(data->root.children.size(), 4u);

    const SceneNodeData& hand = data->root.children[0];
    EXPECT_EQ(hand.kind, SceneNodeKind::Sprite);
    EXPECT_EQ(hand.name, "hand");
    EXPECT_EQ(hand.tag, 7);
    EXPECT_EQ(hand.image, "misc/hand.png");
    EXPECT_EQ(hand.position, (Vec2{10, 20}));
    EXPECT_EQ(hand.anchor, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(hand.scaleX, 2.0f);
    EXPECT_EQ(hand.scaleY, 3.0f);
    EXPECT_EQ(hand.rotation, 45.0f);
    EXPECT_EQ(hand.opacity, 128);
    EXPECT_EQ(hand.color, (Color3B{10, 20, 30}));
    EXPECT_FALSE(hand.visible);
    EXPECT_EQ(hand.zOrder, 4);

    const SceneNodeData& bar = data->root.children[1];
    EXPECT_EQ(bar.kind, SceneNodeKind::ProgressBar);
    EXPECT_EQ(bar.percent, 100.0f) << "percent is clamped to 0..100";
    EXPECT_EQ(data->root.children[2].kind, SceneNodeKind::Particles);
    EXPECT_EQ(data->root.children[2].plist, "particles/tinyExp.plist");
    const SceneNodeData& reference = data->root.children[3];
    EXPECT_EQ(reference.kind, SceneNodeKind::Reference);
    EXPECT_EQ(reference.file, "MainChar1.csb");
    ASSERT_EQ(reference.children.size(), 1u);
    EXPECT_EQ(reference.children[0].name, "inner");
}

TEST(SceneFileReader, LeftOutFieldsTakeTheirDefaultsPerKind) {
    // Only the anchor depends on the kind: the two kinds drawn from a picture are centred, the
    // others sit at their corner. The remaining defaults are checked alike for all five.
    struct Case {
        const char* kind;
        Vec2 anchor;
    };
    const Case cases[] = {{"Node", {0, 0}},
                          {"Sprite", {0.5f, 0.5f}},
                          {"ProgressBar", {0.5f, 0.5f}},
                          {"Particles", {0, 0}},
                          {"Reference", {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto bytes = compileScene(std::string("{ root: { kind: \"") + c.kind + "\" } }");
        const auto data = SceneFileReader::parse(bytes.data(), bytes.size(), "defaults.csb");
        ASSERT_NE(data, nullptr);
        const SceneNodeData& node = data->root;
        EXPECT_EQ(node.anchor, c.anchor);
        EXPECT_EQ(node.position, (Vec2{0, 0}));
        EXPECT_EQ(node.scaleX, 1.0f);
        EXPECT_EQ(node.scaleY, 1.0f);
        EXPECT_EQ(node.opacity, 255);
        EXPECT_EQ(node.color, Color3B::white());
        EXPECT_TRUE(node.visible);
        EXPECT_EQ(node.tag, -1);
        // A scene without a timeline is told apart from one whose timeline is empty, so callers
        // have to test the optional before using it.
        EXPECT_FALSE(data->timeline.has_value());
    }
}

TEST(SceneFileReader, RepairsTimelineDataAndSaysSo) {
    test::LogCapture log;
    const std::vector<unsigned char> bytes = compileScene(kFullScene);
    const auto data = SceneFileReader::parse(bytes.data(), bytes.size(), "full.csb");
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->timeline.has_value());
    const TimelineData& timeline = *data->timeline;
    EXPECT_EQ(timeline.speed, 0.5f);
    // The ranges end at 30 and 50 and the latest keyframe is at 90, so the largest of these
    // becomes the duration.
    EXPECT_EQ(timeline.duration, 90) << "no duration given: the last keyframe or range end";

    const AnimationData* reversed = timeline.findAnimation("B");
    ASSERT_NE(reversed, nullptr);
    // The file has B from 50 to 40; the two ends are swapped rather than the range being dropped.
    EXPECT_EQ(reversed->start, 40);
    EXPECT_EQ(reversed->end, 50);
    EXPECT_EQ(timeline.findAnimation("missing"), nullptr);

    ASSERT_EQ(timeline.tracks.size(), 3u);
    const TrackData& scale = timeline.tracks[0];
    // A missing y depends on the property: Scale copies x, giving (2, 2), whereas Position falls
    // back to 0, giving (5, 0) below.
    EXPECT_EQ(scale.keyframes[0].point, (Vec2{2, 2})) << "a scale without y is uniform";
    EXPECT_EQ(scale.keyframes[1].point, (Vec2{1, 4}));
    const TrackData& position = timeline.tracks[1];
    EXPECT_EQ(position.path, "");
    ASSERT_EQ(position.keyframes.size(), 2u);
    // In the text, frame 90 comes before frame 0. The easing moves with its keyframe, so BackOut
    // is now found at index 0.
    EXPECT_EQ(position.keyframes[0].frame, 0) << "keyframes are sorted by frame";
    EXPECT_EQ(position.keyframes[0].ease, Ease::BackOut);
    EXPECT_EQ(position.keyframes[1].point, (Vec2{5, 0})) << "a position without y is at y = 0";
    EXPECT_EQ(timeline.tracks[2].keyframes[0].image, "b.png");
    EXPECT_TRUE(log.contains("full.csb")) << "repairs are reported with the file name";
}

TEST(SceneFileReader, DropsEmptyTracksAndKeepsTheFirstOfTwinAnimations) {
    test::LogCapture log;
    const auto bytes = compileScene(R"({ root: {}, timeline: { duration: 10,
        animations: [ {name: "A", start: 0, end: 5}, {name: "A", start: 6, end: 8} ],
        tracks: [ { path: "x", property: "Opacity" },
                  { path: "y", property: "Opacity", keyframes: [ {frame: 2, value: 300} ] } ] } })");
    const auto data = SceneFileReader::parse(bytes.data(), bytes.size(), "twins.csb");
    ASSERT_NE(data, nullptr);
    const TimelineData& timeline = *data->timeline;
    ASSERT_EQ(timeline.animations.size(), 1u);
    // The end of 5 shows that the first "A" was kept; the second one ends at 8.
    EXPECT_EQ(timeline.animations[0].end, 5);
    // The track for "x" has no keyframes and is dropped, which moves "y" from index 1 to index 0.
    // Track positions in the file are therefore not stable indexes into the result.
    ASSERT_EQ(timeline.tracks.size(), 1u);
    EXPECT_EQ(timeline.tracks[0].path, "y");
    EXPECT_EQ(timeline.tracks[0].keyframes[0].value, 255.0f) << "opacity keys are clamped to 0..255";
    // A duration that is given stands, although the last remaining range ends at 5 and the last
    // keyframe is at 2.
    EXPECT_EQ(timeline.duration, 10);
    EXPECT_TRUE(log.contains("\"A\""));
}

TEST(SceneFileReader, ReplacesNonFiniteNumbers) {
    const auto bytes =
        compileScene(R"({ root: { position: {x: nan, y: 3}, scale_x: inf, rotation: -inf } })");
    const auto data = SceneFileReader::parse(bytes.data(), bytes.size(), "nan.csb");
    ASSERT_NE(data, nullptr);
    // Only the bad component is replaced: x becomes 0 while y keeps its 3. A scale falls back to
    // 1, not 0, which would make the node vanish.
    EXPECT_EQ(data->root.position, (Vec2{0, 3}));
    EXPECT_EQ(data->root.scaleX, 1.0f);
    EXPECT_EQ(data->root.rotation, 0.0f);
}

TEST(SceneFileReader, RefusesTimelineSpeedsOutOfRangeNamingTheFileAndField) {
    // The upper limit is inclusive: 100 is read as it stands and 101 is refused. A refused speed
    // becomes 1 and is logged, whereas a negative one becomes 0 without this message.
    const struct {
        const char* speed;
        float read;
        bool logged;
    } cases[] = {
        {"0.5", 0.5f, false}, {"100", 100.0f, false},  {"-2", 0.0f, false},
        {"101", 1.0f, true},  {"3.46e18", 1.0f, true},  // made frame numbers no int holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        const auto bytes = compileScene(std::string("{ root: {}, timeline: { duration: 10, speed: ") +
                                        c.speed + ", animations: [ {name: \"a\", start: 0, end: 10} ] } }");
        // Opened after compileScene, so the log holds only what parse reports.
        test::LogCapture log;
        const auto data = SceneFileReader::parse(bytes.data(), bytes.size(), "fast.csb");
        ASSERT_NE(data, nullptr);
        ASSERT_TRUE(data->timeline.has_value());
        EXPECT_EQ(data->timeline->speed, c.read);
        const bool named = log.contains("\"fast.csb\": timeline speed");
        EXPECT_EQ(named, c.logged);
    }
}

TEST(SceneFileReader, CutsFrameNumbersFarPastAnyTimelineAndSaysSo) {
    const auto bytes = compileScene(R"({ root: {}, timeline: { duration: 2147483647,
        animations: [ {name: "a", start: 0, end: 2147483647} ],
        tracks: [ { path: "", property: "Opacity", keyframes: [ {frame: 0, value: 0},
                                                                {frame: 2147483647, value: 255} ] } ] } })");
    test::LogCapture log;
    const auto data = SceneFileReader::parse(bytes.data(), bytes.size(), "long.csb");
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->timeline.has_value());
    // Frame numbers are cut to 1000000, which leaves room for later arithmetic on them in an int.
    EXPECT_EQ(data->timeline->tracks.at(0).keyframes.at(1).frame, 1000000);
    EXPECT_EQ(data->timeline->animations.at(0).end, 1000000);
    EXPECT_EQ(data->timeline->duration, 1000000);
    // The three are the duration, the end of the animation and the second keyframe; the zeros are
    // within range and are not counted.
    EXPECT_TRUE(log.contains("\"long.csb\": 3 frame numbers"));
}

// Every damaged form of a valid file must be refused or read, never crash (the sanitizer build proves the
// "never crash" half).
TEST(SceneFileReader, RefusesDamagedFilesWithOneLineNamingThem) {
    const std::vector<unsigned char> good = compileScene(kFullScene);
    // The cases below index into this buffer and step back from its end, which needs bytes to be
    // there.
    ASSERT_FALSE(good.empty());
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // The patches after this list address cases by position (2, 6 and 7), so a new case belongs at
    // the end. The text case is 12 bytes long, as much as the length prefix, root offset and
    // identifier take together.
    std::vector<Case> cases = {
        {"empty", {}},
        {"four bytes", {1, 2, 3, 4}},
        {"wrong identifier", good},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"first half", std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2)},
        {"last byte cut", std::vector<unsigned char>(good.begin(), good.end() - 1)},
        {"root offset past the end", good},
        {"trailing bytes", good},
    };
    // The identifier "CWSC" occupies bytes 8 to 11, so changing byte 8 is enough to make it
    // foreign.
    cases[2].bytes[8] = 'X';
    // Bytes 4 to 7 hold the root offset, lowest byte first. Setting the two low ones to 0xff makes
    // it at least 65535, far beyond this small file.
    cases[6].bytes[4] = 0xff;
    cases[6].bytes[5] = 0xff;
    // The length prefix still states the old size, so the eight added zeros make it disagree with
    // the bytes passed in.
    cases[7].bytes.resize(good.size() + 8, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture log;
        EXPECT_EQ(SceneFileReader::parse(c.bytes.data(), c.bytes.size(), "broken.csb"), nullptr);
        // Stops here on any other count, since the next check reads the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("broken.csb"), std::string::npos);
    }
}

TEST(SceneFileReader, SurvivesEveryTruncationAndByteFlip) {
    const std::vector<unsigned char> good = compileScene(kFullScene);
    test::LogCapture quiet;
    // Length 0 is included: an empty vector may return a null data(), and parse has to cope with
    // that. The full length is left out because that file is valid.
    for (std::size_t length = 0; length < good.size(); ++length) {
        const std::vector<unsigned char> cut(good.begin(), good.begin() + length);
        EXPECT_EQ(SceneFileReader::parse(cut.data(), cut.size(), "cut.csb"), nullptr) << "length " << length;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The three masks change the lowest bit, the highest bit and all eight bits of a byte.
        for (const unsigned char flip : {0x01, 0x80, 0xff}) {
            std::vector<unsigned char> bad = good;
            bad[at] ^= flip;
            const auto data = SceneFileReader::parse(bad.data(), bad.size(), "flip.csb");
            // A flip may land in a plain value, such as a coordinate, and leave a file that still
            // reads. So null is not demanded here, but whatever is read must still respect the
            // percent limit.
            if (data != nullptr) {
                EXPECT_LE(data->root.percent, 100.0f);
            }
        }
    }
    // A fixed seed gives the same noise on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        std::vector<unsigned char> noise(random() % 512);
        for (unsigned char& byte : noise) byte = static_cast<unsigned char>(random());
        // Twelve bytes are the least that hold the length, the root offset and the identifier;
        // with fewer, the copies below would write past the end.
        if (noise.size() >= 12 && round % 2 == 0) {
            // Give half the noise a plausible header so the verifier, not the header check, refuses it.
            const std::uint32_t length = static_cast<std::uint32_t>(noise.size() - 4);
            // The prefix counts the bytes after itself, hence the size less 4. Bytes 4 to 7 are
            // skipped and keep a random root offset.
            std::memcpy(noise.data(), &length, 4);
            std::copy_n("CWSC", 4, noise.begin() + 8);
        }
        EXPECT_EQ(SceneFileReader::parse(noise.data(), noise.size(), "noise.csb"), nullptr);
    }
}

TEST(SceneFileReader, LoadsThroughTheSearchPathsAndRefusesMissingFiles) {
    test::TempFolder folder;
    folder.write("scenes/tiny.csb", compileScene(R"({ root: { name: "tiny" } })"));
    Files& files = Files::instance();
    const std::string oldRoot = files.assetRoot();
    // Taken as a copy, so that clearing the search paths of the shared instance does not empty it
    // too. Without restoring them, later tests in the same process would look in this test's
    // folder.
    const std::vector<std::string> oldPaths = files.searchPaths();
    files.setAssetRoot(folder.path().string());
    files.clearSearchPaths();
    files.addSearchPath("scenes");

    const auto tiny = SceneFileReader::load("tiny.csb");
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->root.name, "tiny");
    {
        test::LogCapture log;
        EXPECT_EQ(SceneFileReader::load("nothere.csb"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("nothere.csb"), std::string::npos);
    }

    files.setAssetRoot(oldRoot);
    // Clears first, so that "scenes" does not stay in front of or between the old paths.
    files.clearSearchPaths();
    for (const std::string& path : oldPaths) files.addSearchPath(path);
}

}  // namespace
}  // namespace easel
