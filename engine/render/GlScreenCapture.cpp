#include "engine/render/GlScreenCapture.h"

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/WorkerThread.h"

namespace easel {
namespace {

WorkerThread& writer() {
    // Never destroyed, like the director its jobs post to.
    static WorkerThread* thread = new WorkerThread();
    return *thread;
}

void captureNow(const std::string& fullPath, std::function<void(bool)> finished) {
    std::optional<ImagePixels> pixels = Graphics::instance().renderScreen(960, 640);
    if (!pixels) {
        Log::error("screen capture to %s failed: nothing could render the screen", fullPath.c_str());
        finished(false);
        return;
    }
    auto image = std::make_shared<ImagePixels>(std::move(*pixels));
    writer().post([fullPath, image, finished = std::move(finished)]() mutable {
        // Off the frame too: only a texture made from the offer reads what it finds.
        describePixels(*image);
        if (!writePngAtomically(fullPath, *image)) {
            finished(false);
            return;
        }
        Log::debug("screen captured to %s", fullPath.c_str());
        // Whoever shows the photo next takes these pixels rather than decoding the file again.
        Director::instance().runOnMainThread([fullPath, image = std::move(image)] {
            Graphics::instance().decoder().offer(fullPath, std::move(*image));
        });
        finished(true);
    });
}

}  // namespace

void installGlScreenCapture() {
    installScreenCaptureWriter({&captureNow, [] { writer().waitIdle(); }});
}

}  // namespace easel
