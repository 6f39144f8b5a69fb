#pragma once
// Draws a node tree with OpenGL ES 2 into whatever framebuffer is bound: sprites (their texture rect,
// tint and cascaded opacity), progress bars (from the left edge up to their percent), particle systems
// (with their blend factors), in the draw order of collectDrawOrder (global z last, hidden subtrees
// skipped), then the fade's black overlay and last whatever solid rectangles the host lays on top.
// A node wholly under an opaque, unrotated picture at full opacity drawn after it (or under the host's
// opaque rectangles, or a fade at full black), or wholly off the screen, is left out: a software
// rasteriser pays for every pixel it fills and every triangle it sets up, and such a node changes none.
// For the same reason a frame into a framebuffer that keeps its pixels (FrameInfo::surface) redraws
// only the rectangles where its nodes changed since the frame before (FrameDamage), each started black
// and drawn as the whole frame would draw it.
//
// Design units map onto the frame with the stretch policy: x and y scale separately; or, when the
// frame names a viewport, onto that part of it, the rest cleared to the bar colour. Textures reach
// the GPU on first draw: their pixels come from the AsyncDecoder (decoded in the background since
// the texture was made) and are uploaded here, on the main thread. A picture that cannot be decoded
// is logged once and drawn as nothing.
//
// Main thread only, with the context current. release() before the context goes away.

#include <GLES2/gl2.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteQuad.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace easel {

class AsyncDecoder;
class Node;
class ParticleSystem;
class Sprite;

// A solid rectangle the host lays over the whole frame, after the fade, in design units.
struct OverlayQuad {
    Rect area;
    Color4B color;
    bool operator==(const OverlayQuad&) const = default;
};

struct FrameInfo {
    Node* scene = nullptr;  // may be null: the frame is black
    unsigned char fadeOpacity = 0;
    Size designSize{960.0f, 640.0f};
    int widthPixels = 960;
    int heightPixels = 640;
    std::vector<OverlayQuad> overlay;  // drawn in order, over everything
    // A letterbox: where the design area goes, in pixels from the frame's bottom-left corner, and the
    // colour of the bars around it. Empty: the whole frame.
    Rect viewport;
    Color3B barColor = Color3B::black();
    // Names what the bound framebuffer holds between frames: the same non-zero value as the frame
    // before means it still holds that frame, and only what changed is drawn again. 0: a buffer not
    // kept (a window's back buffer), drawn whole.
    std::uint64_t surface = 0;

    bool isLetterboxed() const { return viewport.size.width > 0.0f && viewport.size.height > 0.0f; }
};

struct FrameStats {
    int nodesDrawn = 0;
    int nodesHidden = 0;  // left out: wholly under opaque pictures drawn later, or under a black fade
    int quads = 0;
    int drawCalls = 0;
    double coveredArea = 0.0;  // design units² of every quad drawn: fill over the screen's area is overdraw
    int redrawnRects = 0;      // 0: the whole frame was drawn (or nothing had changed, with no quads)
    int uploads = 0;           // pictures that reached the GPU during the frame
    double uploadMs = 0.0;     // spent taking their pixels and uploading them
};

class Renderer {
  public:
    static constexpr const char* kVertexShader = "shaders/quad.vert";
    static constexpr const char* kFragmentShader = "shaders/quad.frag";
    // After each frame's drawing, pictures decoded in the background are uploaded in the time the frame
    // has left of kFrameTargetMs (counted from when the previous frame was shown, with this frame's
    // rasterising guessed from the last one's), between kMinUploadMs, so pictures keep arriving on a
    // busy screen, and kMaxUploadMs: a new screen built during a fade arrives a few pictures at a time.
    // A frame that spent over kBusyMs on other work since the last one was shown (it built a screen)
    // uploads nothing; a picture drawn before its turn goes up at that draw. A gap of over kIdleGapMs
    // before a frame is the host waiting (a display's refresh), not working, and does not count.
    static constexpr double kFrameTargetMs = 4.0;
    static constexpr double kMinUploadMs = 0.7;
    static constexpr double kMaxUploadMs = 2.0;
    static constexpr double kBusyMs = 1.0;
    static constexpr double kIdleGapMs = 8.0;

    // The decoder is borrowed and must outlive the renderer.
    explicit Renderer(AsyncDecoder& decoder);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads the shaders, makes the buffers and has the driver compile the program for the states it
    // will draw with, so no frame waits for that; false (logged) when the shaders are missing or broken.
    bool init();
    bool isReady() const { return program_.isValid(); }
    void drawFrame(const FrameInfo& frame);
    // The frame drawn last is on screen (after the host's glFinish or buffer swap): the start of the
    // next frame's time.
    void frameShown();
    const FrameStats& lastFrameStats() const { return stats_; }
    // On by default; off draws every node, for checking that leaving nodes out changes no pixel.
    void setHidingCovered(bool hide) {
        hideCovered_ = hide;
        damage_.forget();
    }
    // On by default: small pictures are uploaded onto shared pages (TextureAtlas); off, each gets a
    // texture of its own, for checking that the pages change no pixel. Applies to later uploads.
    void setUsingAtlas(bool use) { useAtlas_ = use; }
    int atlasPages() const { return atlas_.pages(); }
    // On by default; off draws every frame whole, for checking that redrawing only what changed
    // changes no pixel.
    void setRedrawingChangesOnly(bool changesOnly) {
        redrawChangesOnly_ = changesOnly;
        damage_.forget();
    }

    // Frees the texture's GPU copy (Texture's release hook comes here).
    void forgetTexture(const Texture& texture);
    // Frees every GL object; init() starts again from nothing.
    void release();
    // Bytes of pixels held on the GPU.
    std::size_t textureBytes() const { return textureBytes_; }
    std::size_t textureCount() const { return textures_.size(); }

  private:
    struct GpuTexture {
        GLuint name = 0;  // 0: could not be decoded, draw nothing
        std::uint64_t serial = 0;  // this upload's: GL reuses the names of freed textures
        AtlasPlace page;  // where on an atlas page (name is the page's); id 0: a texture of its own
        std::size_t bytes = 0;
        bool opaque = false;
        TexelBox visible;  // a texel wider than the visible pixels, so filtering still fades out
    };

    void warmUp();
    GpuTexture glTexture(Texture* texture);
    void uploadDecoded(double budgetMs);
    double uploadBudgetMs(std::chrono::steady_clock::time_point drawStart) const;
    GLuint upload(const ImagePixels& pixels);
    // One node of the frame's draw list: its quad (sprites) or its particles, and whether a later
    // opaque picture hides it.
    struct DrawItem {
        Sprite* sprite = nullptr;
        ParticleSystem* particles = nullptr;
        QuadVertex corners[4];
        GLuint texture = 0;
        std::uint64_t picture = 0;  // the upload's serial
        PixelRect pixels;           // what it can touch
        bool opaque = false;
        bool hidden = false;
    };
    void planFrame(const FrameInfo& frame);
    void hideCovered(const FrameInfo& frame);
    bool prepareSprite(DrawItem& item);
    // A picture's texture coordinates onto its atlas page, when it is on one.
    static void toPage(const GpuTexture& gpu, QuadVertex (&corners)[4]);
    // Decides what to draw: the whole frame (true), or only damage_.rects().
    bool findDamage(const FrameInfo& frame);
    void clearWhole(const FrameInfo& frame);
    // The frame's nodes, fade and overlay; `only`: those that meet it.
    void drawScene(const FrameInfo& frame, const PixelRect* only);
    static BlendMode spriteBlend(const DrawItem& item);
    // An opaque, upright picture covers every pixel of the rectangle: it needs no black under it.
    bool coveredByOpaque(const PixelRect& rect) const;
    void drawSprite(const DrawItem& item);
    void drawParticles(ParticleSystem* system);
    void drawSolid(const Rect& rect, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                   const BlendMode& blend = {});

    AsyncDecoder& decoder_;
    ShaderProgram program_;
    GLint projectionUniform_ = -1;
    GLint textureUniform_ = -1;
    QuadBatch batch_;
    GLuint white_ = 0;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    // Particle pictures by file name; held so that dropping the cache does not reload them each frame.
    std::unordered_map<std::string, RefPtr<Texture>> particleTextures_;
    std::size_t textureBytes_ = 0;
    // Measured cost of taking and uploading pictures, so the budget is not overrun by a big one.
    double uploadMsPerMegabyte_ = 0.0;
    std::chrono::steady_clock::time_point lastDrawEnd_{};
    std::chrono::steady_clock::time_point lastShown_{};
    double lastRasterMs_ = 0.0;  // from the end of drawing to shown, of the last frame
    FrameStats stats_;
    std::vector<DrawItem> items_;  // reused from frame to frame
    Size designSize_;              // of the frame being drawn
    Rect passArea_;                // design units drawn in this pass, for the fill figure
    bool hideCovered_ = true;
    bool redrawChangesOnly_ = true;
    bool useAtlas_ = true;
    FrameDamage damage_;
    TextureAtlas atlas_;
    FrameInfo lastLook_;  // of the frame before, without its scene
    std::uint64_t uploads_ = 0;
};

}  // namespace easel
