/*
 * Reads a property-list particle file into a ParticleConfig, repairing single values and refusing
 * only text without a usable dictionary. load fetches the text and passes it to parse, which
 * flattens the dictionary into a map of typed values and then looks up keys by name. A constant
 * table ties plain number keys to a field and a range, while the remaining keys have rules of
 * their own. A key that is absent or not numeric leaves the field's default in place, and the
 * names of affected keys are gathered so that a file gives one warning per kind of problem rather
 * than one per key.
 */
#include "engine/particles/ParticleConfig.h"

#include <tinyxml2.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace easel {
namespace {

// Beyond this, positions and speeds overflow to infinity within a few frames.
constexpr float kMagnitudeLimit = 1.0e6f;

// Ties a key in the file to a member of the config. field is a plain function pointer that returns
// the member's address, which also reaches nested members such as startColor.r; the lambdas in the
// table capture nothing, so they convert to it. Both bounds are inclusive.
struct NumberKey {
    const char* key;
    float* (*field)(ParticleConfig&);
    float min;
    float max;
};

constexpr float kBig = kMagnitudeLimit;

// Every number a file may give, with the range that keeps the simulation sane.
constexpr std::array kNumberKeys = {
    NumberKey{"angle", [](ParticleConfig& c) { return &c.angle; }, -kBig, kBig},
    NumberKey{"angleVariance", [](ParticleConfig& c) { return &c.angleVariance; }, -kBig, kBig},
    NumberKey{"duration", [](ParticleConfig& c) { return &c.duration; }, -1.0f, kBig},
    NumberKey{"startColorRed", [](ParticleConfig& c) { return &c.startColor.r; }, 0.0f, 1.0f},
    NumberKey{"startColorGreen", [](ParticleConfig& c) { return &c.startColor.g; }, 0.0f, 1.0f},
    NumberKey{"startColorBlue", [](ParticleConfig& c) { return &c.startColor.b; }, 0.0f, 1.0f},
    NumberKey{"startColorAlpha", [](ParticleConfig& c) { return &c.startColor.a; }, 0.0f, 1.0f},
    NumberKey{"startColorVarianceRed", [](ParticleConfig& c) { return &c.startColorVariance.r; }, 0.0f, 1.0f},
    NumberKey{"startColorVarianceGreen", [](ParticleConfig& c) { return &c.startColorVariance.g; }, 0.0f,
              1.0f},
    NumberKey{"startColorVarianceBlue", [](ParticleConfig& c) { return &c.startColorVariance.b; }, 0.0f,
              1.0f},
    NumberKey{"startColorVarianceAlpha", [](ParticleConfig& c) { return &c.startColorVariance.a; }, 0.0f,
              1.0f},
    NumberKey{"finishColorRed", [](ParticleConfig& c) { return &c.finishColor.r; }, 0.0f, 1.0f},
    NumberKey{"finishColorGreen", [](ParticleConfig& c) { return &c.finishColor.g; }, 0.0f, 1.0f},
    NumberKey{"finishColorBlue", [](ParticleConfig& c) { return &c.finishColor.b; }, 0.0f, 1.0f},
    NumberKey{"finishColorAlpha", [](ParticleConfig& c) { return &c.finishColor.a; }, 0.0f, 1.0f},
    NumberKey{"finishColorVarianceRed", [](ParticleConfig& c) { return &c.finishColorVariance.r; }, 0.0f,
              1.0f},
    NumberKey{"finishColorVarianceGreen", [](ParticleConfig& c) { return &c.finishColorVariance.g; }, 0.0f,
              1.0f},
    NumberKey{"finishColorVarianceBlue", [](ParticleConfig& c) { return &c.finishColorVariance.b; }, 0.0f,
              1.0f},
    NumberKey{"finishColorVarianceAlpha", [](ParticleConfig& c) { return &c.finishColorVariance.a; }, 0.0f,
              1.0f},
    NumberKey{"startParticleSize", [](ParticleConfig& c) { return &c.startSize; }, 0.0f, kBig},
    NumberKey{"startParticleSizeVariance", [](ParticleConfig& c) { return &c.startSizeVariance; }, 0.0f,
              kBig},
    NumberKey{"finishParticleSize", [](ParticleConfig& c) { return &c.finishSize; }, -1.0f, kBig},
    NumberKey{"finishParticleSizeVariance", [](ParticleConfig& c) { return &c.finishSizeVariance; }, 0.0f,
              kBig},
    NumberKey{"sourcePositionx", [](ParticleConfig& c) { return &c.sourcePosition.x; }, -kBig, kBig},
    NumberKey{"sourcePositiony", [](ParticleConfig& c) { return &c.sourcePosition.y; }, -kBig, kBig},
    NumberKey{"sourcePositionVariancex", [](ParticleConfig& c) { return &c.sourcePositionVariance.x; }, -kBig,
              kBig},
    NumberKey{"sourcePositionVariancey", [](ParticleConfig& c) { return &c.sourcePositionVariance.y; }, -kBig,
              kBig},
    NumberKey{"gravityx", [](ParticleConfig& c) { return &c.gravity.x; }, -kBig, kBig},
    NumberKey{"gravityy", [](ParticleConfig& c) { return &c.gravity.y; }, -kBig, kBig},
    NumberKey{"speed", [](ParticleConfig& c) { return &c.speed; }, -kBig, kBig},
    NumberKey{"speedVariance", [](ParticleConfig& c) { return &c.speedVariance; }, -kBig, kBig},
    NumberKey{"radialAcceleration", [](ParticleConfig& c) { return &c.radialAcceleration; }, -kBig, kBig},
    NumberKey{"radialAccelVariance", [](ParticleConfig& c) { return &c.radialAccelVariance; }, -kBig, kBig},
    NumberKey{"tangentialAcceleration", [](ParticleConfig& c) { return &c.tangentialAcceleration; }, -kBig,
              kBig},
    NumberKey{"tangentialAccelVariance", [](ParticleConfig& c) { return &c.tangentialAccelVariance; }, -kBig,
              kBig},
    NumberKey{"particleLifespan", [](ParticleConfig& c) { return &c.lifespan; }, 0.0f, kBig},
    NumberKey{"particleLifespanVariance", [](ParticleConfig& c) { return &c.lifespanVariance; }, 0.0f, kBig},
    NumberKey{"rotationStart", [](ParticleConfig& c) { return &c.rotationStart; }, -kBig, kBig},
    NumberKey{"rotationStartVariance", [](ParticleConfig& c) { return &c.rotationStartVariance; }, -kBig,
              kBig},
    NumberKey{"rotationEnd", [](ParticleConfig& c) { return &c.rotationEnd; }, -kBig, kBig},
    NumberKey{"rotationEndVariance", [](ParticleConfig& c) { return &c.rotationEndVariance; }, -kBig, kBig},
    NumberKey{"maxRadius", [](ParticleConfig& c) { return &c.maxRadius; }, -kBig, kBig},
    NumberKey{"maxRadiusVariance", [](ParticleConfig& c) { return &c.maxRadiusVariance; }, -kBig, kBig},
    NumberKey{"minRadius", [](ParticleConfig& c) { return &c.minRadius; }, -kBig, kBig},
    NumberKey{"minRadiusVariance", [](ParticleConfig& c) { return &c.minRadiusVariance; }, -kBig, kBig},
    NumberKey{"rotatePerSecond", [](ParticleConfig& c) { return &c.rotatePerSecond; }, -kBig, kBig},
    NumberKey{"rotatePerSecondVariance", [](ParticleConfig& c) { return &c.rotatePerSecondVariance; }, -kBig,
              kBig},
};

// One value from the file. text is kept whatever the element type; number means something only
// when isNumber is true.
struct PlistValue {
    std::string text;
    bool isNumber = false;
    double number = 0.0;
};

// Accepts white space around the number but nothing else: " 12 " gives 12 and "12 px" gives
// nothing. Infinity and NaN can come out of here, as with 1e999, and are left for parse to turn
// away.
std::optional<double> toNumber(const char* text) {
    if (text == nullptr) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod leaves end at the start when it found no number, which covers empty text and words.
    if (end == text) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0') return std::nullopt;
    return value;
}

// A <dict> as pairs of <key> and the value element after it; later duplicates win, as in the format.
std::map<std::string, PlistValue> readDict(const tinyxml2::XMLElement& dict) {
    std::map<std::string, PlistValue> values;
    // Only direct children are visited, so keys inside a nested dictionary are not mixed with
    // those of this one.
    for (const tinyxml2::XMLElement* key = dict.FirstChildElement("key"); key != nullptr;
         key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* element = key->NextSiblingElement();
        // A key directly followed by another key has no value. It is skipped rather than paired
        // with the wrong element, and the loop goes on to that next key; parse then treats the
        // skipped one as missing.
        if (element == nullptr || std::string_view(element->Name()) == "key") continue;
        const std::string_view type = element->Name();
        PlistValue value;
        // tinyxml2 returns null for an element without text, such as an empty string element, and
        // a std::string may not be built from null.
        const char* text = element->GetText();
        value.text = text != nullptr ? text : "";
        if (type == "real" || type == "integer") {
            const std::optional<double> number = toNumber(text);
            value.isNumber = number.has_value();
            value.number = number.value_or(0.0);
        } else if (type == "true" || type == "false") {
            // Booleans are stored as 1 or 0, so they can also answer a key that expects a number.
            value.isNumber = true;
            value.number = type == "true" ? 1.0 : 0.0;
        } else if (type == "string") {
            // Some tools write numbers as strings.
            const std::optional<double> number = toNumber(text);
            value.isNumber = number.has_value();
            value.number = number.value_or(0.0);
        }
        // Assigning through the index operator replaces an earlier entry, where insert or emplace
        // would keep the first. An element of a type not handled above is still stored, with
        // isNumber false, so its key counts as present but unusable.
        values[key->GetText() != nullptr ? key->GetText() : ""] = std::move(value);
    }
    return values;
}

// Gives "angle, speed" for two names and an empty string for none.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Accepts 0, 1 and the whole numbers from 0x0300 to 0x0308, that is 768 to 776. The range test is
// written in the negative so that NaN, which fails every comparison, is refused too.
bool knownBlendFactor(double value) {
    // In range before converting: a huge value does not fit an int.
    if (!(value >= 0 && value <= 0x0308)) return false;
    // The conversion cuts off any fraction, and comparing back exposes it: 770.5 becomes 770,
    // which differs, so it is refused, while 770 passes.
    const int factor = static_cast<int>(value);
    return value == factor && (factor == 0 || factor == 1 || (factor >= 0x0300 && factor <= 0x0308));
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml, std::string_view sourceName) {
    // A string_view need not end in a zero byte, which the %s of the log calls requires.
    const std::string name(sourceName);
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        Log::error("Particle file \"%s\" refused: not XML (%s)", name.c_str(), document.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* dict = nullptr;
    // The dictionary may be the root itself or the first dict child of a plist root. Any other
    // root, or a plist without such a child, leaves dict null and the file is refused.
    if (root != nullptr && std::string_view(root->Name()) == "dict") dict = root;
    if (root != nullptr && std::string_view(root->Name()) == "plist") dict = root->FirstChildElement("dict");
    if (dict == nullptr) {
        Log::error("Particle file \"%s\" refused: no property-list <dict>", name.c_str());
        return std::nullopt;
    }
    const std::map<std::string, PlistValue> values = readDict(*dict);

    ParticleConfig config;
    std::vector<std::string> missing;
    std::vector<std::string> fixed;
    // Looks a key up and also records why it was unusable: absent keys go to missing, non-numeric
    // or non-finite ones to fixed. An empty result tells the caller to leave the field as it is.
    const auto number = [&](const char* key) -> std::optional<double> {
        const auto found = values.find(key);
        if (found == values.end()) {
            missing.emplace_back(key);
            return std::nullopt;
        }
        // NaN has to be stopped here, because clamping cannot bring it into a range and it would
        // reach the config.
        if (!found->second.isNumber || !std::isfinite(found->second.number)) {
            fixed.emplace_back(key);
            return std::nullopt;
        }
        return found->second.number;
    };

    for (const NumberKey& key : kNumberKeys) {
        const std::optional<double> value = number(key.key);
        if (!value) continue;
        // Clamped as a double, before the conversion to float, since a double such as 1e300 does
        // not fit a float. A startColorRed of 1.5 becomes 1 and its key is listed as fixed.
        const double clamped = std::clamp(*value, static_cast<double>(key.min), static_cast<double>(key.max));
        if (clamped != *value) fixed.emplace_back(key.key);
        *key.field(config) = static_cast<float>(clamped);
    }
    // Leaves -1 as the only negative duration. The table already raises -7 to -1 and reports it;
    // -0.5 passes the table's range and becomes -1 here without a warning.
    if (config.duration < 0.0f) config.duration = -1.0f;

    if (const std::optional<double> value = number("maxParticles")) {
        // Rounded down and limited before the cast, because converting a double outside the range
        // of int is undefined. 12.7 becomes 12 and -3 becomes 0; both differ from the file's
        // value, so both are reported.
        const double clamped = std::clamp(std::floor(*value), 0.0, static_cast<double>(kMaxParticlesLimit));
        if (clamped != *value) fixed.emplace_back("maxParticles");
        config.maxParticles = static_cast<int>(clamped);
    }
    // 1 selects Radial and 0 keeps the mode the config started with. Anything else, fractions
    // included, also keeps that mode but is reported.
    if (const std::optional<double> value = number("emitterType")) {
        if (*value == 1.0) {
            config.mode = EmitterMode::Radial;
        } else if (*value != 0.0) {
            fixed.emplace_back("emitterType");
        }
    }
    // Both blend keys follow one rule, so they share a loop through pointers into config. An
    // unknown factor is not moved to a near one, as a range would do; the default stays.
    const std::pair<const char*, int*> blends[] = {{"blendFuncSource", &config.blendSource},
                                                   {"blendFuncDestination", &config.blendDestination}};
    for (const auto& [key, field] : blends) {
        const std::optional<double> value = number(key);
        if (!value) continue;
        if (knownBlendFactor(*value)) {
            *field = static_cast<int>(*value);
        } else {
            fixed.emplace_back(key);
        }
    }
    // The text is taken as it stands, whatever the element type. A key with an empty value counts
    // as present, so the name becomes empty without a missing-key warning.
    if (const auto found = values.find("textureFileName"); found != values.end()) {
        config.textureFileName = found->second.text;
    } else {
        missing.emplace_back("textureFileName");
    }

    if (!missing.empty())
        Log::warning("Particle file \"%s\": missing keys take defaults: %s", name.c_str(),
                     joined(missing).c_str());
    if (!fixed.empty())
        Log::warning("Particle file \"%s\": out-of-range or non-numeric values replaced: %s", name.c_str(),
                     joined(fixed).c_str());
    // Checked last because either value may come from the file or from a default. It only warns,
    // and the config is still returned.
    if (config.maxParticles > 0 && config.lifespan <= 0.0f)
        Log::warning("Particle file \"%s\": particleLifespan is 0, nothing will be emitted", name.c_str());
    return config;
}

// Returns nothing both when the text cannot be read and when parse refuses it; the log tells the
// two cases apart.
std::optional<ParticleConfig> ParticleConfig::load(std::string_view fileName) {
    const std::string name(fileName);
    const std::optional<std::string> text = Files::instance().readText(fileName);
    if (!text) {
        Log::error("Particle file \"%s\" not found", name.c_str());
        return std::nullopt;
    }
    // The file name goes along as the source name, so messages from parse point to the same file.
    // Empty text is refused there as not XML.
    return parse(*text, fileName);
}

}  // namespace easel
