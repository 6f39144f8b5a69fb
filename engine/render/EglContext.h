#pragma once
// An off-screen GL ES 2 context with no window: EGL on Mesa's surfaceless platform, drawing only into
// framebuffer objects. Software rendering (llvmpipe) is chosen unless the environment says otherwise,
// so frames come out the same on every machine.

#include <memory>
#include <string>

#include "engine/render/GlContext.h"

namespace easel {

class EglContext final : public GlContext {
  public:
    // nullptr with `error` saying why when EGL cannot start.
    static std::unique_ptr<EglContext> create(std::string& error);
    ~EglContext() override;

    // Terminates the surfaceless display, so the driver joins its own threads (llvmpipe's rasterisers
    // and its thread pool) while the program still runs. Left alone they are alive during exit, when
    // LeakSanitizer suspends every thread to scan it. Call once no context is left; a later create()
    // initialises the display again.
    static void terminateDisplay();

    bool makeCurrent() override;
    const char* describe() const override { return description_.c_str(); }

  private:
    EglContext() = default;
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    std::string description_;
};

}  // namespace easel
