/*
 * Turns command-line arguments into a picture request, builds the named scene with its timeline,
 * runs one frame and writes the off-screen picture as a PNG. The Director, Graphics and Files it
 * works through are shared instances, so steps build on earlier ones: folders and view are set
 * before the scene is read, and the frame runs before the picture is drawn. A bad argument returns
 * 64 before that shared state is touched; later failures return 1.
 */
#include "tools/scenetool/RenderCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/director/Director.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/SceneReader.h"
#include "tools/scenetool/AssetFolders.h"

namespace scenetool {
namespace {

struct RenderRequest {
    std::string file;
    std::string animation;
    int frame = 0;
    int width = 960;
    int height = 640;
    std::string output;
};

// The whole text has to be one number within low..high, both ends included. from_chars stops at
// the first character it cannot use, so "12px" fails the end test and an empty text fails with an
// error.
std::optional<int> parseInt(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

int usage(const std::string& why) {
    std::cerr << "scenetool render: " << why << "\n"
              << "usage: scenetool render FILE [--anim NAME] [--frame N] [--size W H] -o PNG\n";
    // Kept apart from the 1 that runRender returns when a well-formed request fails.
    return 64;
}

}  // namespace

int runRender(int argc, const char* const* arguments) {
    RenderRequest request;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = arguments[i];
        // An option at the very end has no value, so it drops to the last branch and is refused
        // instead of reading past argc.
        const bool hasValue = i + 1 < argc;
        if (argument == "-o" && hasValue) {
            request.output = arguments[++i];
        } else if (argument == "--anim" && hasValue) {
            request.animation = arguments[++i];
        } else if (argument == "--frame" && hasValue) {
            const std::optional<int> frame = parseInt(arguments[++i], 0, 1000000);
            if (!frame) return usage("--frame takes a frame number");
            request.frame = *frame;
        } else if (argument == "--size" && i + 2 < argc) {
            const std::optional<int> width = parseInt(arguments[++i], 1, 8192);
            const std::optional<int> height = parseInt(arguments[++i], 1, 8192);
            if (!width || !height) return usage("--size takes a width and a height in pixels (1 to 8192)");
            request.width = *width;
            request.height = *height;
        } else if (!argument.empty() && argument[0] != '-' && request.file.empty()) {
            request.file = std::string(argument);
        } else {
            return usage("unexpected argument \"" + std::string(argument) + "\"");
        }
    }
    if (request.file.empty()) return usage("no scene file given");
    if (request.output.empty()) return usage("no output given (-o PNG)");

    useAssetFolders(CHALKWICK_ASSET_ROOT, CHALKWICK_COMPILED_ASSETS_DIR);
    // A path on disk wins over a name in the asset folders.
    std::error_code error;
    if (std::filesystem::is_regular_file(request.file, error))
        request.file = std::filesystem::absolute(request.file, error).string();

    easel::Director& director = easel::Director::instance();
    director.setView(std::make_unique<easel::View>(
        "scenetool", easel::Size(static_cast<float>(request.width), static_cast<float>(request.height))));
    // The design size stays 960 x 640 whatever --size asks for; the view and the picture take the
    // requested size.
    director.setDesignResolutionSize(960.0f, 640.0f, easel::ResolutionPolicy::Stretch);

    easel::Scene* scene = easel::Scene::create();
    easel::Node* root = easel::SceneReader::createNode(request.file);
    scene->addChild(root);
    easel::Timeline* timeline = easel::SceneReader::createTimeline(request.file);
    int frame = request.frame;
    if (!request.animation.empty()) {
        const easel::AnimationData* animation = timeline->getAnimationInfo(request.animation);
        if (animation == nullptr) {
            std::cerr << request.file << ": no animation \"" << request.animation << "\"\n";
            director.reset();
            return 1;
        }
        // The frame counts from the animation's start and is held at its end: with start 20 and
        // end 40, --frame 5 shows 25 and --frame 50 shows 40.
        frame = std::min(animation->start + request.frame, animation->end);
    }
    // Paused, so the single frame run below applies it without playing onward.
    timeline->gotoFrameAndPause(frame);
    root->runAction(timeline);
    director.runWithScene(scene);
    // One frame applies the timeline and lets particle emitters start.
    director.mainLoop(director.getAnimationInterval());

    const std::optional<easel::ImagePixels> image =
        easel::Graphics::instance().renderOffscreen(request.width, request.height);
    int status = 0;
    if (!image) {
        std::cerr << "scenetool render: no off-screen rendering on this machine (see the log above)\n";
        status = 1;
    } else if (!easel::writePngAtomically(request.output, *image)) {
        status = 1;
    }
    // The failures above just set status, so this teardown runs for them too.
    director.reset();
    easel::Graphics::instance().releaseAll();
    return status;
}

}  // namespace scenetool
