/*
 * Gives a bridge test its own new settings store and catches what the process-wide singletons do
 * while it runs. BridgeFixture ties Files, Settings, Log and MessageBridge to the test's folder
 * and members in SetUp and detaches them in TearDown, so nothing carries over to the next test. A
 * test takes snapshotSettings before and after an action, compares the two with changedKeys, and
 * reads the log from lines_ and the envelopes from sent().
 */
#pragma once
// Shared set-up of the bridge tests: a settings store and writable folder in a temporary folder, the
// log lines and sent envelopes of one test, and a snapshot of every stored key.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge/DeviceMetrics.h"
#include "bridge/MessageBridge.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace bridge_test {

// key -> "bool:true" | "int:150" | "text:..."
using SettingsSnapshot = std::map<std::string, std::string>;

// The type prefix keeps equal-looking values apart: the integer 1 becomes "int:1", the text "1"
// becomes "text:1".
inline SettingsSnapshot snapshotSettings() {
    SettingsSnapshot snapshot;
    for (const easel::Settings::Entry& entry : easel::Settings::instance().entries()) {
        switch (entry.type) {
            case easel::Settings::Type::Bool:
                snapshot[entry.key] = entry.boolValue ? "bool:true" : "bool:false";
                break;
            case easel::Settings::Type::Int:
                snapshot[entry.key] = "int:" + std::to_string(entry.intValue);
                break;
            case easel::Settings::Type::Text:
                snapshot[entry.key] = "text:" + entry.textValue;
                break;
        }
    }
    return snapshot;
}

// The keys whose value differs between two snapshots, each with its new value ("" when removed).
inline SettingsSnapshot changedKeys(const SettingsSnapshot& before, const SettingsSnapshot& after) {
    SettingsSnapshot changed;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != value) changed[key] = value;
    }
    // Finds the keys the first loop cannot see. Stored values carry a prefix, so "" can only mean
    // removal: {a: "int:1", b: "bool:true"} against {a: "int:2"} gives {a: "int:2", b: ""}.
    for (const auto& [key, value] : before)
        if (after.count(key) == 0) changed[key] = "";
    return changed;
}

class BridgeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "chalkwick-bridge-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in pattern, so folder_ is set only
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        easel::Files::instance().setWritableFolder(folder_.string());
        ASSERT_TRUE(easel::Settings::instance().open((folder_ / "settings.db").string()));
        // The sink holds this, so TearDown must remove it before the fixture dies. A warning lands
        // in both lists.
        easel::Log::setSink([this](easel::LogLevel level, const std::string& line) {
            lines_.push_back(line);
            if (level >= easel::LogLevel::Warning) warnings_.push_back(line);
        });
        MessageBridge::instance().setTransport(nullptr);
        MessageBridge::instance().clearSentMessages();
        DeviceMetrics::setSceneHeightSource(nullptr);
    }

    void TearDown() override {
        easel::Log::setSink(nullptr);
        MessageBridge::instance().setTransport(nullptr);
        MessageBridge::instance().clearSentMessages();
        DeviceMetrics::setSceneHeightSource(nullptr);
        // The database lies in folder_, so the store closes before the folder is removed.
        easel::Settings::instance().close();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    std::vector<std::string> sent() const { return MessageBridge::instance().sentMessages(); }

    std::filesystem::path folder_;
    std::vector<std::string> lines_;
    std::vector<std::string> warnings_;
};

}  // namespace bridge_test
