#include "engine/render/ScreenCapture.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/WorkerThread.h"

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

void callBack(const CaptureCallback& callback, bool succeeded, const std::string& fullPath) {
    if (!callback) return;
    Director::instance().runOnMainThread([callback, succeeded, fullPath] { callback(succeeded, fullPath); });
}

void captureNow(const CaptureCallback& callback, const std::string& fullPath) {
    std::optional<ImagePixels> pixels = Graphics::instance().renderScreen(960, 640);
    if (!pixels) {
        Log::error("screen capture to %s failed: nothing could render the screen", fullPath.c_str());
        callBack(callback, false, fullPath);
        return;
    }
    auto image = std::make_shared<ImagePixels>(std::move(*pixels));
    writer().post([callback, fullPath, image] {
        const bool written = writePngAtomically(fullPath, *image);
        if (written) Log::debug("screen captured to %s", fullPath.c_str());
        callBack(callback, written, fullPath);
    });
}

}  // namespace

void captureScreen(CaptureCallback callback, const std::string& fileName) {
    if (!isPlainFileName(fileName)) {
        Log::error("screen capture refused: \"%s\" is not a plain file name", fileName.c_str());
        callBack(callback, false, "");
        return;
    }
    std::string folder = Files::instance().writableFolder();
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    const std::string fullPath = folder + fileName;
    Director::instance().runOnMainThread(
        [callback = std::move(callback), fullPath] { captureNow(callback, fullPath); });
}

void waitForScreenCaptures() { writer().waitIdle(); }

}  // namespace easel
