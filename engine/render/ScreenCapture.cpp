#include "engine/render/ScreenCapture.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/WorkerThread.h"
#include "engine/scene/Node.h"

namespace easel {
namespace {

WorkerThread& writer() {
    // Never destroyed, like the director its jobs post to.
    static WorkerThread* thread = new WorkerThread();
    return *thread;
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// The callback with its owner held, so neither can go while the capture is under way. Shared, so the
// writer thread only passes the pointer on: the owner's count is touched on the main thread alone.
struct Answer {
    RefPtr<Node> owner;
    CaptureCallback callback;
};
using SharedAnswer = std::shared_ptr<const Answer>;

void callBack(SharedAnswer answer, bool succeeded, const std::string& fullPath) {
    Director::instance().runOnMainThread([answer = std::move(answer), succeeded, fullPath] {
        if (!answer->callback) return;
        if (answer->owner && !answer->owner->isRunning()) {
            Log::debug("screen capture %s: its layer has left the stage, nobody to tell", fullPath.c_str());
            return;
        }
        answer->callback(succeeded, fullPath);
    });
}

void captureNow(const SharedAnswer& answer, const std::string& fullPath) {
    std::optional<ImagePixels> pixels = Graphics::instance().renderScreen(960, 640);
    if (!pixels) {
        Log::error("screen capture to %s failed: nothing could render the screen", fullPath.c_str());
        callBack(answer, false, fullPath);
        return;
    }
    auto image = std::make_shared<ImagePixels>(std::move(*pixels));
    writer().post([answer, fullPath, image]() mutable {
        // Off the frame too: only a texture made from the offer reads what it finds.
        describePixels(*image);
        const bool written = writePngAtomically(fullPath, *image);
        if (!written) {
            callBack(std::move(answer), false, fullPath);
            return;
        }
        Log::debug("screen captured to %s", fullPath.c_str());
        // Whoever shows the photo next takes these pixels rather than decoding the file again.
        Director::instance().runOnMainThread([fullPath, image = std::move(image)] {
            Graphics::instance().decoder().offer(fullPath, std::move(*image));
        });
        callBack(std::move(answer), true, fullPath);
    });
}

}  // namespace

void captureScreen(Node* owner, CaptureCallback callback, const std::string& fileName) {
    static const bool registered = [] {
        Director::instance().setBackgroundWorkWait(waitForScreenCaptures);
        return true;
    }();
    (void)registered;
    auto answer = std::make_shared<const Answer>(Answer{RefPtr<Node>(owner), std::move(callback)});
    if (!isPlainFileName(fileName)) {
        Log::error("screen capture refused: \"%s\" is not a plain file name", fileName.c_str());
        callBack(answer, false, "");
        return;
    }
    std::string folder = Files::instance().writableFolder();
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    const std::string fullPath = folder + fileName;
    Director::instance().runOnMainThread(
        [answer = std::move(answer), fullPath] { captureNow(answer, fullPath); });
}

void waitForScreenCaptures() { writer().waitIdle(); }

}  // namespace easel
