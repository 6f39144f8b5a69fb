/*
 * Carries a capture request from the asking node to its callback. captureScreen checks the name,
 * builds the full path and posts a task that hands it to the installed writer. A refused name, a
 * missing writer and a finished write all end in callBack, which posts the answer to the main
 * thread. The installed writer is the shared state: it has to be in place when the posted task
 * runs, not when the capture is requested.
 */
#include "engine/render/ScreenCapture.h"

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/Files.h"
#include "engine/scene/Node.h"

namespace easel {
namespace {

ScreenCaptureWriter& installedWriter() {
    static ScreenCaptureWriter writer;
    return writer;
}

// Looks for ".." anywhere, so "a..b.png" is refused as well as "../b.png". An embedded NUL would
// cut the path short wherever it is read as a C string.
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
        // Tested when the answer is delivered, not when it is posted, so an owner that leaves in
        // between is noticed. A null owner skips the test.
        if (answer->owner && !answer->owner->isRunning()) {
            Log::debug("screen capture %s: its layer has left the stage, nobody to tell", fullPath.c_str());
            return;
        }
        answer->callback(succeeded, fullPath);
    });
}

}  // namespace

void installScreenCaptureWriter(ScreenCaptureWriter writer) { installedWriter() = std::move(writer); }

void captureScreen(Node* owner, CaptureCallback callback, const std::string& fileName) {
    // The static's initialiser runs on the first call only, so the wait is registered once, even
    // if that first capture is refused.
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
    // Without the slash, "photos" and "a.png" would join as "photosa.png". An empty folder stays
    // empty, as a lone slash would point at the root.
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    const std::string fullPath = folder + fileName;
    Director::instance().runOnMainThread([answer = std::move(answer), fullPath] {
        const ScreenCaptureWriter& writer = installedWriter();
        if (!writer.capture) {
            Log::error("screen capture to %s failed: the host installed no capture writer", fullPath.c_str());
            callBack(answer, false, fullPath);
            return;
        }
        writer.capture(fullPath, [answer, fullPath](bool written) { callBack(answer, written, fullPath); });
    });
}

void waitForScreenCaptures() {
    // With no writer installed, or one without waitIdle, this returns at once.
    if (installedWriter().waitIdle) installedWriter().waitIdle();
}

}  // namespace easel
