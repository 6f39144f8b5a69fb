#pragma once
// Screen capture to a PNG in the writable folder: what a program asks for, without any GL. The half that
// renders the screen and writes the file needs the renderer, so a host that can draw installs it
// (installGlScreenCapture(), GlScreenCapture.h); without it every capture fails, logged.

#include <functional>
#include <string>

namespace easel {

class Node;

using CaptureCallback = std::function<void(bool succeeded, const std::string& fullPath)>;

// At the start of the next frame the screen (the director's drawn scene and fade, at the view's frame
// size) is rendered off screen and read back; a worker writes it to Files::writableFolder()/fileName
// atomically (temporary file, then rename), and the callback then runs on the main thread with the
// file's full path; the pixels written are offered to the texture decoder, so showing the photo right
// after needs no decode. fileName must be a plain name: one with a path separator or ".." is refused and
// logged. Every failure (refused name, no capture installed, no GL, a write error) still calls back, with
// false.
//
// `owner` is the node the callback belongs to (the layer that asked). The capture retains it until the
// answer is delivered, and drops the callback when the owner has left the stage meanwhile (the scene
// changed), so the answer never reaches a layer that has gone. nullptr: no node to answer (tools).
//
// A headless run is deterministic: its host waits for the write at the end of the frame that drew the
// capture (Director::finishBackgroundWork), so the callback runs at the start of the frame after.
void captureScreen(Node* owner, CaptureCallback callback, const std::string& fileName);

// Blocks until every capture started so far has been written (its callback is then posted). For tests
// and shutdown.
void waitForScreenCaptures();

// The half that renders and writes. `capture` runs on the main thread at the start of a frame and calls
// `finished` once, from any thread, with whether the file was written; `waitIdle` blocks until every
// capture started has finished.
struct ScreenCaptureWriter {
    std::function<void(const std::string& fullPath, std::function<void(bool written)> finished)> capture;
    std::function<void()> waitIdle;
};
// An empty writer takes the installed one away.
void installScreenCaptureWriter(ScreenCaptureWriter writer);

}  // namespace easel
