#include "engine/scene/Sprite.h"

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
    imageName_ = std::string(file);
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    imageName_ = texture != nullptr ? texture->name() : std::string();
    setContentSize(texture != nullptr
                       ? Size(static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                       : Size());
}

}  // namespace easel
