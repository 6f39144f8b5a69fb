#pragma once
// A GL ES 2 context the renderer can draw with: a desktop window's, or an off-screen EGL one.

namespace easel {

class GlContext {
  public:
    virtual ~GlContext() = default;
    // True when the context is current on the calling thread afterwards.
    virtual bool makeCurrent() = 0;
    virtual const char* describe() const = 0;
};

}  // namespace easel
