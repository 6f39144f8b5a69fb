#include "engine/render/Graphics.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/DriverPreload.h"
#include "engine/render/EglContext.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Scene.h"

namespace easel {

Graphics& Graphics::instance() {
    // Never destroyed: textures freed during static destruction still run its release hook.
    static Graphics* graphics = new Graphics();
    return *graphics;
}

void Graphics::installTextureHooks() {
    Texture::setDecoder([](const std::string& fullPath) { return decodeImageFile(fullPath); });
    Texture::setCreateHook([](Texture& texture) { Graphics::instance().decoder_.request(texture); });
    Texture::setReleaseHook([](Texture& texture) {
        Graphics& graphics = Graphics::instance();
        // Cancelled even without a renderer, so the decoder is not left with a request for a
        // texture that is going away.
        graphics.decoder_.cancel(texture);
        // GL deletes from whichever context is current, so the renderer's copy is dropped only
        // once this one is.
        if (graphics.renderer_ && graphics.context_ != nullptr && graphics.context_->makeCurrent())
            graphics.renderer_->forgetTexture(texture);
    });
}

void Graphics::useContext(GlContext* context) {
    if (context == context_) return;
    // Runs while context_ still names the old context, because the GL objects to be freed live
    // there.
    shutdown();
    context_ = context;
    failed_ = false;
    if (context_ != nullptr) installTextureHooks();
}

bool Graphics::ensureContext() {
    if (!enabled_) return false;
    if (context_ != nullptr) return context_->makeCurrent();
    if (failed_) return false;
    std::string error;
    // Loading the software driver brings a whole compiler, whose start-up touches pages all through it;
    // the kernel maps them in large folios. What the program's own libraries had resident goes back
    // first, and the driver's right after, so the two never add up to the process's peak. The driver
    // stays loaded after a shutdown, so a later start has little to hand back.
    // Nothing is handed back while the driver loads: the loader is still writing its relocations, and a
    // page found "still the file" a moment before being written would be thrown away with the write.
    if (!driverLoaded_) {
        releaseFileBackedPages();
        // The driver's own libraries one at a time first: their pages never count all at once.
        preloadSoftwareDriver();
        ownedContext_ = EglContext::create(error);
        releaseFileBackedPages();
    } else {
        ownedContext_ = EglContext::create(error);
    }
    driverLoaded_ = driverLoaded_ || ownedContext_ != nullptr;
    if (!ownedContext_) {
        failed_ = true;
        Log::error("no GL: off-screen rendering is off (%s)", error.c_str());
        return false;
    }
    context_ = ownedContext_.get();
    Log::info("rendering with %s", context_->describe());
    installTextureHooks();
    return true;
}

Renderer* Graphics::renderer() {
    if (!ensureContext()) return nullptr;
    if (!renderer_) {
        renderer_ = std::make_unique<Renderer>(decoder_);
        // The driver has loaded: most of its code will not run again. Building the shaders brings back
        // what they need, and more of the compiler with it, which goes back before any frame.
        releaseFileBackedPages();
        rendererFailed_ = !renderer_->init();
        if (!rendererFailed_ && ownedContext_) prepareOffscreenTarget();
        releaseFileBackedPages();
        if (!rendererFailed_) trimmer_.start(kTrimInterval);
    }
    return rendererFailed_ ? nullptr : renderer_.get();
}

void Graphics::prepareOffscreenTarget() {
    // Made now at the size frames will most likely have, so the first frame does not pay for it.
    const auto [width, height] = viewFramePixels(960, 640);
    // A failure here is let pass, since each off-screen draw binds the target again and reports
    // its own.
    if (!target_.bind(width, height)) return;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    RenderTarget::unbind();
}

FrameInfo Graphics::directorFrame(int widthPixels, int heightPixels) {
    const Director& director = Director::instance();
    FrameInfo frame;
    frame.scene = director.getDrawnScene();
    frame.fadeOpacity = director.getFadeOverlayOpacity();
    frame.designSize = director.getView() != nullptr ? director.getView()->getDesignResolutionSize()
                                                     : director.getVisibleSize();
    frame.widthPixels = widthPixels;
    frame.heightPixels = heightPixels;
    if (const View* view = director.getView(); view != nullptr && view->isLetterboxed()) {
        frame.viewport =
            view->viewportFor(Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
        frame.barColor = view->getBarColor();
    }
    return frame;
}

std::optional<ImagePixels> Graphics::renderOffscreen(int widthPixels, int heightPixels) {
    return renderOffscreen(directorFrame(widthPixels, heightPixels));
}

std::pair<int, int> Graphics::viewFramePixels(int fallbackWidth, int fallbackHeight) {
    const View* view = Director::instance().getView();
    if (view == nullptr) return {fallbackWidth, fallbackHeight};
    // Rounded, not cut off: a width of 959.6 gives 960, where a plain cast would give 959.
    return {static_cast<int>(std::lround(view->getFrameSize().width)),
            static_cast<int>(std::lround(view->getFrameSize().height))};
}

FrameInfo Graphics::screenFrame(int fallbackWidth, int fallbackHeight) {
    const auto [width, height] = viewFramePixels(fallbackWidth, fallbackHeight);
    return directorFrame(width, height);
}

std::optional<ImagePixels> Graphics::renderScreen(int fallbackWidth, int fallbackHeight) {
    return renderOffscreen(screenFrame(fallbackWidth, fallbackHeight));
}

std::optional<ImagePixels> Graphics::renderOffscreen(const FrameInfo& frame) {
    ImagePixels pixels;
    if (!renderOffscreen(frame, pixels)) return std::nullopt;
    return pixels;
}

FrameInfo Graphics::onTarget(const FrameInfo& frame) const {
    // The off-screen framebuffer keeps its pixels from frame to frame.
    FrameInfo kept = frame;
    kept.surface = target_.serial();
    return kept;
}

bool Graphics::renderOffscreen(const FrameInfo& frame, ImagePixels& into, bool topFirst) {
    Renderer* drawer = renderer();
    if (drawer == nullptr) return false;
    if (!target_.bind(frame.widthPixels, frame.heightPixels)) return false;
    drawer->drawFrame(onTarget(frame));
    const bool read = target_.read(into, topFirst);
    drawer->frameShown();
    RenderTarget::unbind();
    return read;
}

bool Graphics::drawOffscreen(const FrameInfo& frame) {
    Renderer* drawer = renderer();
    if (drawer == nullptr || !target_.bind(frame.widthPixels, frame.heightPixels)) return false;
    drawer->drawFrame(onTarget(frame));
    glFinish();
    drawer->frameShown();
    RenderTarget::unbind();
    return true;
}

void Graphics::shutdown() {
    trimmer_.stop();
    decoder_.waitIdle();  // no decoding thread outlives the renderer
    // GL objects are freed while their context still exists and is current; ownedContext_ goes
    // only further down.
    if (context_ != nullptr && context_->makeCurrent()) {
        target_.release();
        if (renderer_) renderer_->release();
    }
    // Reset before destroying: freeing its particle pictures runs the release hook, which looks here.
    std::unique_ptr<Renderer> renderer = std::move(renderer_);
    renderer.reset();
    rendererFailed_ = false;
    // This forgets a host's context too: the next draw starts an off-screen one unless
    // useContext() is called again.
    context_ = nullptr;
    ownedContext_.reset();
    failed_ = false;
    // Textures made from now on queue no decode until a context returns. The release hook stays,
    // and with renderer_ empty it only cancels.
    Texture::setCreateHook(nullptr);
}

void Graphics::releaseAll() {
    // Captures are waited for first, and the display ends last, as terminateDisplay() needs every
    // context gone.
    waitForScreenCaptures();
    shutdown();
    EglContext::terminateDisplay();
}

void Graphics::setEnabled(bool enabled) {
    if (!enabled) shutdown();
    enabled_ = enabled;
}

}  // namespace easel
