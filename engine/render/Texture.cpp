/*
 * Keeps a texture's name, path and size, and leaves decoding and GPU work to hooks shared by all
 * textures. init runs the create hook, pixels() the decoder and the destructor the release hook; a
 * hook that is not installed is skipped.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"

namespace easel {
namespace {

struct Hooks {
    Texture::Decoder decoder;
    Texture::ReleaseHook release;
    Texture::CreateHook create;
};

Hooks& hooks() {
    static Hooks* instance = new Hooks();  // outlives textures freed at exit
    return *instance;
}

}  // namespace

Texture* Texture::create(std::string name, std::string fullPath, int width, int height) {
    return makeAutoreleased<Texture>(std::move(name), std::move(fullPath), width, height);
}

bool Texture::init(std::string name, std::string fullPath, int width, int height) {
    name_ = std::move(name);
    fullPath_ = std::move(fullPath);
    width_ = width;
    height_ = height;
    // Fails before the create hook runs, so the release hook can meet a texture the create hook
    // never saw.
    if (width <= 0 || height <= 0) return false;
    if (hooks().create) hooks().create(*this);
    return true;
}

Texture::~Texture() {
    if (hooks().release) hooks().release(*this);
}

const ImagePixels* Texture::pixels() {
    if (!decodeTried_) {
        // Set before the attempt, so a failure or an absent decoder is remembered and not tried
        // again until discardPixels.
        decodeTried_ = true;
        if (hooks().decoder) {
            pixels_ = hooks().decoder(fullPath_);
            if (!pixels_) Log::error("could not decode image %s", fullPath_.c_str());
        }
    }
    return pixels_ ? &*pixels_ : nullptr;
}

void Texture::setDecoder(Decoder decoder) { hooks().decoder = std::move(decoder); }

void Texture::setReleaseHook(ReleaseHook hook) { hooks().release = std::move(hook); }

void Texture::setCreateHook(CreateHook hook) { hooks().create = std::move(hook); }

}  // namespace easel
