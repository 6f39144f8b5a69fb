/*
 * Keeps a sprite's texture, image name, shown rectangle and content size in step. Setting a
 * picture by file goes through the texture cache to setTexture, which resets the other three;
 * setTextureRect then narrows the rectangle and content size, so it has to be called after the
 * picture is set.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace easel {

Sprite* Sprite::create(std::string_view file) { return makeAutoreleased<Sprite>(file); }

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    if (sprite != nullptr) sprite->initWithTexture(texture);
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(std::string_view file) {
    if (!init()) return false;
    // A picture that cannot be found does not fail init, so the sprite still exists, only empty.
    setImage(file);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    setTexture(texture);
    return true;
}

void Sprite::setImage(std::string_view file) {
    // The cache logs a missing file with its name.
    setTexture(TextureCache::instance().addImage(file));
    // Written after setTexture, which overwrites the name with the texture's own or with an empty
    // one, so the requested name survives a failed lookup.
    imageName_ = std::string(file);
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    imageName_ = texture != nullptr ? texture->name() : std::string();
    textureRect_ = texture != nullptr ? Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                             static_cast<float>(texture->height()))
                                      : Rect();
    setContentSize(textureRect_.size);
}

void Sprite::setTextureRect(const Rect& pixels) {
    if (texture_ == nullptr) {
        Log::warning("sprite: no picture to show a part of (\"%s\")", imageName_.c_str());
        return;
    }
    const float width = static_cast<float>(texture_->width());
    const float height = static_cast<float>(texture_->height());
    // The bound comes first in each max/min so that a NaN falls on an edge instead of passing through.
    const float left = std::min(width, std::max(0.0f, pixels.minX()));
    const float top = std::min(height, std::max(0.0f, pixels.minY()));
    // Never less than left, so a rectangle wholly outside gets width 0, not a negative one: in a
    // 200-pixel-wide image, x from 250 to 300 gives left 200 and right 200.
    const float right = std::max(left, std::min(width, pixels.maxX()));
    const float bottom = std::max(top, std::min(height, pixels.maxY()));
    const Rect clipped(left, top, right - left, bottom - top);
    if (!(clipped == pixels))
        Log::warning(
            "sprite: rect (%g, %g, %g x %g) is not inside \"%s\" (%g x %g); showing (%g, %g, %g x %g)",
            pixels.origin.x, pixels.origin.y, pixels.size.width, pixels.size.height, texture_->name().c_str(),
            width, height, left, top, clipped.size.width, clipped.size.height);
    textureRect_ = clipped;
    setContentSize(clipped.size);
}

}  // namespace easel
