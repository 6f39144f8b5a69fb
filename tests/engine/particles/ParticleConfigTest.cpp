/*
 * Feeds property-list text to the particle configuration parser and checks both the values that
 * come out and the lines that reach the log. Most tests start from one complete set of keys, swap
 * a single value, and expect the result to stay usable with the odd value replaced and reported.
 * Text that is no property list gives no configuration at all. The last test runs the same parser
 * over the real asset folder, where any log line counts as a failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/particles/ParticleConfig.h"
#include "tests/engine/particles/ParticleTestSupport.h"

namespace easel {
namespace {

using test::plist;

// A complete, valid set of entries that must parse without a log line. The tests that spoil one
// value rely on this: whatever is logged then comes from the spoilt key. They also rely on some
// values here, such as emitterType 1 for radial mode, 50 particles and a source blend factor of 1.
const std::vector<std::pair<std::string, std::string>> kEveryKey = {
    {"angle", "90"},
    {"angleVariance", "10"},
    {"duration", "-1"},
    {"blendFuncSource", "1"},
    {"blendFuncDestination", "771"},
    {"startColorRed", "1"},
    {"startColorGreen", "0.5"},
    {"startColorBlue", "0.25"},
    {"startColorAlpha", "1"},
    {"startColorVarianceRed", "0.1"},
    {"startColorVarianceGreen", "0"},
    {"startColorVarianceBlue", "0"},
    {"startColorVarianceAlpha", "0"},
    {"finishColorRed", "0"},
    {"finishColorGreen", "0"},
    {"finishColorBlue", "1"},
    {"finishColorAlpha", "0"},
    {"finishColorVarianceRed", "0"},
    {"finishColorVarianceGreen", "0"},
    {"finishColorVarianceBlue", "0"},
    {"finishColorVarianceAlpha", "0"},
    {"startParticleSize", "32"},
    {"startParticleSizeVariance", "4"},
    {"finishParticleSize", "8"},
    {"finishParticleSizeVariance", "0"},
    {"sourcePositionx", "3"},
    {"sourcePositiony", "4"},
    {"sourcePositionVariancex", "5"},
    {"sourcePositionVariancey", "6"},
    {"emitterType", "1"},
    {"gravityx", "0"},
    {"gravityy", "-100"},
    {"speed", "120"},
    {"speedVariance", "20"},
    {"radialAcceleration", "1"},
    {"radialAccelVariance", "2"},
    {"tangentialAcceleration", "3"},
    {"tangentialAccelVariance", "4"},
    {"maxParticles", "50"},
    {"particleLifespan", "2"},
    {"particleLifespanVariance", "0.5"},
    {"rotationStart", "0"},
    {"rotationStartVariance", "0"},
    {"rotationEnd", "180"},
    {"rotationEndVariance", "0"},
    {"maxRadius", "100"},
    {"maxRadiusVariance", "0"},
    {"minRadius", "10"},
    {"minRadiusVariance", "0"},
    {"rotatePerSecond", "90"},
    {"rotatePerSecondVariance", "0"},
    {"textureFileName", "spark.png"},
};

// Works on its own copy, so kEveryKey stays intact between cases. A key that is not in the list
// changes nothing and raises no error, so a mistyped key in a case table would test the unspoilt
// entries.
std::vector<std::pair<std::string, std::string>> with(
    std::vector<std::pair<std::string, std::string>> entries, const std::string& key,
    const std::string& value) {
    for (auto& entry : entries)
        if (entry.first == key) entry.second = value;
    return entries;
}

TEST(ParticleConfig, ReadsEveryKeyWithoutComplaint) {
    test::LogCapture log;
    const std::optional<ParticleConfig> config = ParticleConfig::parse(plist(kEveryKey), "every.plist");
    ASSERT_TRUE(config.has_value());
    // The streamed front() is evaluated only when the expectation fails, which is when there is a
    // line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(config->mode, EmitterMode::Radial);
    EXPECT_EQ(config->maxParticles, 50);
    EXPECT_EQ(config->angle, 90.0f);
    EXPECT_EQ(config->duration, -1.0f);
    EXPECT_EQ(config->blendSource, 1);
    EXPECT_EQ(config->blendDestination, 771);
    EXPECT_EQ(config->startColor.g, 0.5f);
    EXPECT_EQ(config->startColorVariance.r, 0.1f);
    EXPECT_EQ(config->finishColor.b, 1.0f);
    EXPECT_EQ(config->finishColor.a, 0.0f);
    EXPECT_EQ(config->startSize, 32.0f);
    EXPECT_EQ(config->finishSize, 8.0f);
    EXPECT_EQ(config->sourcePosition, (Vec2{3, 4}));
    EXPECT_EQ(config->sourcePositionVariance, (Vec2{5, 6}));
    EXPECT_EQ(config->gravity, (Vec2{0, -100}));
    EXPECT_EQ(config->tangentialAccelVariance, 4.0f);
    EXPECT_EQ(config->rotationEnd, 180.0f);
    EXPECT_EQ(config->maxRadius, 100.0f);
    EXPECT_EQ(config->minRadius, 10.0f);
    EXPECT_EQ(config->rotatePerSecond, 90.0f);
    EXPECT_EQ(config->textureFileName, "spark.png");
    // The rate is the particle count divided by the lifespan: 50 / 2 = 25 births per second.
    EXPECT_FLOAT_EQ(config->emissionRate(), 25.0f);
}

TEST(ParticleConfig, RefusesWhatIsNotAPropertyList) {
    // The inputs include plain text, XML cut off in the middle, a property list whose top value is
    // an array, and a well-formed document of another kind. Each must give exactly one log line
    // that names the file.
    const char* const inputs[] = {"", "not xml at all", "<plist><dict><key>a</key>",
                                  "<plist><array/></plist>", "<html><body/></html>"};
    for (const char* input : inputs) {
        test::LogCapture log;
        EXPECT_FALSE(ParticleConfig::parse(input, "bad.plist").has_value()) << input;
        ASSERT_EQ(log.lines().size(), 1u) << input;
        EXPECT_NE(log.lines()[0].find("bad.plist"), std::string::npos);
    }
}

TEST(ParticleConfig, ClampsAbsurdValuesAndLogsThem) {
    struct Case {
        const char* key;
        const char* value;
        // A pointer to member lets one table check a different field in each row.
        float ParticleConfig::*field;
        float expected;
    };
    // Text that is no finite number becomes 0, as with nan, inf and ninety. A finite number
    // outside the range goes to the nearest limit instead: 1e30 drops to 1.0e6, a duration of -7
    // rises to -1, and a negative size or lifespan rises to 0.
    const Case cases[] = {
        {"particleLifespan", "nan", &ParticleConfig::lifespan, 0.0f},
        {"particleLifespan", "-3", &ParticleConfig::lifespan, 0.0f},
        {"speed", "inf", &ParticleConfig::speed, 0.0f},
        {"speed", "1e30", &ParticleConfig::speed, 1.0e6f},
        {"angle", "ninety", &ParticleConfig::angle, 0.0f},
        {"duration", "-7", &ParticleConfig::duration, -1.0f},
        {"startParticleSize", "-5", &ParticleConfig::startSize, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        test::LogCapture log;
        const auto config = ParticleConfig::parse(plist(with(kEveryKey, c.key, c.value)), "odd.plist");
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ((*config).*c.field, c.expected);
        ASSERT_FALSE(log.lines().empty());
        // Only the first line has to name the key; further lines are allowed here, unlike in the
        // integer test below.
        EXPECT_NE(log.lines()[0].find(c.key), std::string::npos);
    }
}

TEST(ParticleConfig, ClampsTheParticleCountAndChecksTheIntegers) {
    struct Case {
        const char* key;
        const char* value;
        int maxParticles;
        EmitterMode mode;
        int blendSource;
    };
    // Each row lists all three results, so it also shows that the two unspoilt fields keep their
    // values from kEveryKey. A count is clamped to 0..10000, while an unknown emitter type or
    // blend factor is replaced by a fallback. The rows with 9.3e23 call for a range check before
    // the conversion, because casting a floating value that int cannot hold is undefined behaviour
    // in C++.
    const Case cases[] = {
        {"maxParticles", "-5", 0, EmitterMode::Radial, 1},
        {"maxParticles", "20000", 10000, EmitterMode::Radial, 1},
        {"maxParticles", "nan", 0, EmitterMode::Radial, 1},
        {"emitterType", "7", 50, EmitterMode::Gravity, 1},
        {"blendFuncSource", "12345", 50, EmitterMode::Radial, ParticleConfig::kGlSrcAlpha},
        {"blendFuncSource", "9.3e23", 50, EmitterMode::Radial,
         ParticleConfig::kGlSrcAlpha},  // no int holds it
        {"blendFuncSource", "-9.3e23", 50, EmitterMode::Radial, ParticleConfig::kGlSrcAlpha},
        {"blendFuncSource", "770.5", 50, EmitterMode::Radial, ParticleConfig::kGlSrcAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        test::LogCapture log;
        const auto config = ParticleConfig::parse(plist(with(kEveryKey, c.key, c.value)), "odd.plist");
        ASSERT_TRUE(config.has_value());
        EXPECT_EQ(config->maxParticles, c.maxParticles);
        EXPECT_EQ(config->mode, c.mode);
        EXPECT_EQ(config->blendSource, c.blendSource);
        // One bad value gives one line, so a repair must not be reported twice.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(ParticleConfig, MissingKeysTakeDefaultsInOneLogLine) {
    test::LogCapture log;
    const auto config = ParticleConfig::parse(plist({{"maxParticles", "10"}}), "sparse.plist");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->maxParticles, 10);
    EXPECT_EQ(config->duration, -1.0f);
    EXPECT_EQ(config->finishSize, -1.0f);
    EXPECT_EQ(config->mode, EmitterMode::Gravity);
    // The lifespan is 0 here, so dividing 10 particles by it would give an infinite rate; the
    // method must return 0 instead.
    EXPECT_EQ(config->emissionRate(), 0.0f) << "no lifespan, nothing to emit";
    ASSERT_GE(log.lines().size(), 1u);
    // Finding two missing keys in the same line shows that they are gathered into one message
    // rather than logged one by one.
    EXPECT_NE(log.lines()[0].find("textureFileName"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("particleLifespan"), std::string::npos);
}

TEST(ParticleConfig, AcceptsIntegerBooleanAndStringValues) {
    const std::string xml = R"(<plist version="1.0"><dict>
        <key>maxParticles</key><integer>12</integer>
        <key>emitterType</key><true/>
        <key>particleLifespan</key><string>1.5</string>
        <key>textureFileName</key><string>dot.png</string>
      </dict></plist>)";
    const auto config = ParticleConfig::parse(xml, "types.plist");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->maxParticles, 12);
    EXPECT_EQ(config->mode, EmitterMode::Radial);
    EXPECT_EQ(config->lifespan, 1.5f);
    EXPECT_EQ(config->textureFileName, "dot.png");
}

// The shipped effects are read with no repairs, so a broken export fails here rather than on a child's
// screen.
TEST(ParticleConfig, EveryShippedParticleFileParsesCleanly) {
    const std::filesystem::path root = CHALKWICK_ASSET_ROOT;
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // Construction and increment both take an error code, so a root that cannot be opened yields
    // the end iterator instead of an exception. The list then stays empty and the test is skipped
    // rather than failed.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".plist") found.push_back(it->path());
    }
    if (found.empty()) GTEST_SKIP() << "no .plist files under " << root;
    for (const std::filesystem::path& file : found) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        test::LogCapture log;
        const auto config = ParticleConfig::parse(text.str(), file.string());
        ASSERT_TRUE(config.has_value());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_GT(config->maxParticles, 0);
        // A positive rate needs both a positive count and a positive lifespan; without them the
        // effect would load and show nothing.
        EXPECT_GT(config->emissionRate(), 0.0f);
        EXPECT_FALSE(config->textureFileName.empty());
        // The texture is looked for beside its property list first, then in a fixed list of
        // folders under the asset root. One hit is enough, and a texture kept in a new folder
        // needs that folder added to the list.
        bool textureFound = std::filesystem::exists(file.parent_path() / config->textureFileName);
        for (const char* folder : {"", "Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"})
            textureFound = textureFound || std::filesystem::exists(root / folder / config->textureFileName);
        EXPECT_TRUE(textureFound) << "texture " << config->textureFileName;
    }
}

}  // namespace
}  // namespace easel
