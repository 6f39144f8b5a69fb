#pragma once
// Shared by the core engine tests: a fixture that starts every test with a fresh director, frame
// ticks of 1/30 s, a temporary asset folder with tiny PNG files (header only: sizes are all the core
// reads), and a capture of log lines.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace easel::test {

constexpr float kFrame = 1.0f / 30.0f;  // 0.033333335f, the game's frame interval

inline void tick(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) Director::instance().mainLoop(dt);
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::instance().reset();
        TextureCache::instance().removeAllTextures();
    }
    void TearDown() override {
        Director::instance().reset();
        TextureCache::instance().removeAllTextures();
        AutoreleasePool::instance().drain();
    }
};

// A running scene with one node on it.
class RunningSceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        node_ = Node::create();
        scene_->addChild(node_);
    }

    Scene* scene_ = nullptr;
    Node* node_ = nullptr;
};

// Signature plus an IHDR chunk: enough for the size reader.
inline std::vector<unsigned char> pngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                        0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
    for (unsigned char rest : {8, 6, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(rest);  // depth, colour, ..., CRC
    return bytes;
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An asset root in a temporary folder, installed in Files for the test's life.
class AssetFolder {
  public:
    AssetFolder() {
        Files::instance().setAssetRoot(folder_.path().string());
        Files::instance().clearSearchPaths();
    }
    ~AssetFolder() {
        Files::instance().clearSearchPaths();
        Files::instance().setAssetRoot(".");
    }
    void addPng(const std::string& name, std::uint32_t width, std::uint32_t height) {
        writeBytes(folder_.file(name), pngHeader(width, height));
    }
    std::string file(const std::string& name) const { return folder_.file(name); }

  private:
    TempFolder folder_;
};

}  // namespace easel::test
