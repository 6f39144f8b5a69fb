/*
 * Measures every compiled scene file in a directory and returns one timing record per file. For
 * each file the director is reset and given a new view, the scene is built with the clock running,
 * and then a fixed number of updates and renders is recorded. The director and the texture cache
 * are shared by the whole process, so both are cleared for each file and again at the end.
 */
#include "bench/SceneFilesBench.h"

#include <algorithm>
#include <filesystem>

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/SceneReader.h"

namespace bench {

std::vector<ScreenTimes> benchSceneFiles(const std::string& compiledDir, int framesPerFile, int width,
                                         int height) {
    std::vector<std::string> names;
    std::error_code error;
    // A directory that cannot be opened gives an empty range here, and the result is then an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(compiledDir, error))
        if (entry.path().extension() == ".csb") names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting keeps the rows in the same order from run to run.
    std::sort(names.begin(), names.end());

    easel::Director& director = easel::Director::instance();
    std::vector<ScreenTimes> screens;
    for (const std::string& name : names) {
        director.reset();
        director.setView(std::make_unique<easel::View>("bench", easel::Size(float(width), float(height))));
        ScreenTimes times;
        times.name = name;

        const Clock::time_point start = Clock::now();
        // Cleared inside the timed span, so that no file profits from textures the previous one
        // loaded.
        easel::TextureCache::instance().removeAllTextures();
        easel::Scene* scene = easel::Scene::create();
        easel::Node* root = easel::SceneReader::createNode(name);
        scene->addChild(root);
        easel::Timeline* timeline = easel::SceneReader::createTimeline(name);
        if (!timeline->data().animations.empty())
            timeline->play(timeline->data().animations.front().name, true);
        root->runAction(timeline);
        director.runWithScene(scene);
        times.setupMs = millisecondsSince(start);

        for (int frame = 0; frame < framesPerFile; ++frame) {
            const Clock::time_point updateStart = Clock::now();
            director.mainLoop(director.getAnimationInterval());
            renderAndRecordFrame(times, millisecondsSince(updateStart), width, height);
        }
        screens.push_back(std::move(times));
    }
    director.reset();
    easel::TextureCache::instance().removeAllTextures();
    return screens;
}

}  // namespace bench
