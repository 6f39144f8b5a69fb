/*
 * Each test starts with the shared file lookup, director and texture cache set back, and the old
 * asset root and search paths return afterwards, so tests in one process don't see each other's
 * files. Scene JSON goes through compileScene() and image sizes through pngHeader() into the
 * folder, where the engine finds them by bare name. The fixture moves time forward only in tick().
 */
#pragma once
// A running scene on the real director, with the asset root in a temporary folder that tests fill with
// compiled scene files and PNG headers (image sizes are all the engine needs without a GPU).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/engine/timeline/SceneTestSupport.h"

namespace easel::test {

inline std::vector<unsigned char> pngHeader(unsigned width, unsigned height) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG stores sizes big-endian, so the shift runs down from 24: a width of 300 gives the bytes
    // 0, 0, 1, 44.
    for (const unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<unsigned char>(value >> shift));
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, methods, CRC (unchecked)
    return png;
}

class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Files& files = Files::instance();
        oldRoot_ = files.assetRoot();
        oldPaths_ = files.searchPaths();
        files.setAssetRoot(folder_.path().string());
        files.clearSearchPaths();
        Director::instance().reset();
        TextureCache::instance().removeAllTextures();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_.get());
    }

    void TearDown() override {
        // Dropped before the reset, so the fixture holds no scene while the director and the
        // textures are cleared.
        scene_.reset();
        Director::instance().reset();
        TextureCache::instance().removeAllTextures();
        Files& files = Files::instance();
        files.setAssetRoot(oldRoot_);
        files.clearSearchPaths();
        for (const std::string& path : oldPaths_) files.addSearchPath(path);
    }

    void writeScene(const std::string& name, const std::string& json) {
        folder_.write(name, compileScene(json));
    }
    void writeImage(const std::string& name, unsigned width, unsigned height) {
        folder_.write(name, pngHeader(width, height));
    }
    // A frame is a fixed 1/30 s, whatever the real time, so results don't depend on the machine's
    // speed.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::instance().mainLoop(1.0f / 30.0f);
    }
    Scene* scene() const { return scene_.get(); }
    const TempFolder& folder() const { return folder_; }

  private:
    TempFolder folder_;
    RefPtr<Scene> scene_;
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};

}  // namespace easel::test
