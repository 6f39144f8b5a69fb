#pragma once
// The screen capture's half that needs GL (easel_renderer): it renders the screen off screen, writes the
// PNG on a worker thread and offers the pixels to the texture decoder. A host that draws installs it
// once, before the program asks for a capture (ScreenCapture.h).

namespace easel {

void installGlScreenCapture();

}  // namespace easel
