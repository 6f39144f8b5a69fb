#include "engine/render/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/GlCheck.h"

#if defined(__SANITIZE_ADDRESS__)
#define EASEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EASEL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(EASEL_ADDRESS_SANITIZER)
// The sanitizer runtime records each thread's dynamic TLS blocks for the leak check, and it sizes a
// block from the header some older glibc versions put in front of it: a block 16 bytes into a page is
// taken to have one. Here the blocks come from the sanitizer's own malloc, so what it reads there is
// its own chunk header, and the leak check's tracer faults scanning that "range" ("Tracer caught signal
// 11"). The driver's LLVM library has such a block (24 bytes, one heap chunk) on the thread that draws,
// so a run whose heap happened to put it at that offset died at exit. With the glibc here (2.36) the
// guess never finds a real size: every other block is recorded as empty and not scanned, so leaving
// them untracked loses nothing from the check. Linked into every program that can start GL (the
// graphics layer needs this file).
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace easel {
namespace {

std::string eglErrorText(const char* step) {
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", step,
                  static_cast<unsigned>(eglGetError()));
    return text;
}

EGLDisplay surfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// Set once a display was initialised, so terminating is a no-op for programs that never drew.
bool displayInitialised = false;

// Mesa unloads its driver when the display is terminated; marked resident it stays mapped, so a
// later context does not load it (and LLVM) again, and the leak checker can still read the stacks of
// what it leaves behind.
int keepDriverLoaded(dl_phdr_info* info, size_t, void*) {
    const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos)
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void EglContext::terminateDisplay() {
    if (!displayInitialised) return;
    displayInitialised = false;
    if (EGLDisplay display = surfacelessDisplay(); display != EGL_NO_DISPLAY) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(display);
    }
    eglReleaseThread();
}

std::unique_ptr<EglContext> EglContext::create(std::string& error) {
    // Before the first EGL call: Mesa reads it when it loads its driver.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);

    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!gl::hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = eglErrorText("eglGetPlatformDisplayEXT");
        return nullptr;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
        error = eglErrorText("eglInitialize");
        return nullptr;
    }
    displayInitialised = true;
    dl_iterate_phdr(keepDriverLoaded, nullptr);
    auto fail = [&](std::string why) {
        error = std::move(why);
        eglTerminate(display);
        return std::unique_ptr<EglContext>();
    };
    const char* displayExtensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!gl::hasExtension(displayExtensions, "EGL_KHR_surfaceless_context"))
        return fail("EGL cannot make a context current without a surface");
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) return fail(eglErrorText("eglBindAPI"));

    // The game's surface attributes; a surfaceless display may offer no config at all, and then a
    // config-less context (drawing only into framebuffer objects) is just as good.
    const EGLint wanted[] = {
        EGL_RED_SIZE,   8,  EGL_GREEN_SIZE,   8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE,      8,
        EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_SAMPLES,   0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, wanted, &config, 1, &count) != EGL_TRUE || count < 1) {
        if (!gl::hasExtension(displayExtensions, "EGL_KHR_no_config_context") &&
            !gl::hasExtension(displayExtensions, "EGL_MESA_configless_context"))
            return fail("EGL offers no RGBA8888 GLES2 config and no config-less contexts");
        config = EGL_NO_CONFIG_KHR;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail(eglErrorText("eglCreateContext"));
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        eglDestroyContext(display, context);
        return fail(eglErrorText("eglMakeCurrent"));
    }

    std::unique_ptr<EglContext> result(new EglContext());
    result->display_ = display;
    result->context_ = context;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    result->description_ =
        std::string("EGL surfaceless: ") + (renderer ? renderer : "?") + ", " + (version ? version : "?");
    return result;
}

EglContext::~EglContext() {
    auto display = static_cast<EGLDisplay>(display_);
    if (display == nullptr) return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != nullptr) eglDestroyContext(display, static_cast<EGLContext>(context_));
    // The display stays initialised for the next context (loading the driver again is slow);
    // terminateDisplay() ends it before the program does.
}

bool EglContext::makeCurrent() {
    auto display = static_cast<EGLDisplay>(display_);
    auto context = static_cast<EGLContext>(context_);
    if (eglGetCurrentContext() == context) return true;
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
}

}  // namespace easel
