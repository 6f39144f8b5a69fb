// Fuzz target: scene file bytes through the reader, the node builder and every frame of the timeline.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/timeline/SceneFileReader.h"
#include "engine/timeline/SceneReader.h"

// Parses the input as a scene file, builds its node tree and, if there is a timeline, drives it by
// frame jumps and by named playback; input that does not parse ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bad inputs are logged by design; millions of them would bury the fuzzer's own report.
    easel::Log::setEchoLevel(easel::LogLevel::Silent);
    const auto file = easel::SceneFileReader::parse(data, size, "fuzz.csb");
    if (file == nullptr) return 0;
    {
        // This scope drops the root and the timeline before the pool is drained below.
        easel::RefPtr<easel::Node> root = easel::SceneReader::createNode(*file);
        if (file->timeline) {
            auto timelineData = std::make_shared<const easel::TimelineData>(*file->timeline);
            easel::RefPtr<easel::Timeline> timeline = easel::Timeline::create(timelineData, "fuzz.csb");
            timeline->startWithTarget(root.get());
            const int duration = timeline->getDuration();
            // Covers both ends and the frames around them; a duration of 0 also yields frame -1.
            for (const int frame : {0, 1, duration / 3, duration / 2, duration - 1, duration})
                timeline->gotoFrameAndPause(frame);
            // One frame past a keyframe lands between keys or beyond the last. The cap of 16 per
            // track bounds the run time.
            for (const easel::TrackData& track : timelineData->tracks)
                for (std::size_t i = 0; i < std::min<std::size_t>(track.keyframes.size(), 16); ++i)
                    timeline->gotoFrameAndPause(track.keyframes[i].frame + 1);
            for (const easel::AnimationData& animation : timelineData->animations) {
                timeline->play(animation.name, true);
                for (int step = 0; step < 4; ++step) timeline->step(1.0f / 30.0f);
            }
            timeline->stop();
        }
    }
    // Autoreleased objects would otherwise pile up from one input to the next.
    easel::AutoreleasePool::instance().drain();
    return 0;
}
