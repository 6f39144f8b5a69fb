#pragma once
// A node showing one image; content size = the image size (1 pixel = 1 design unit). Images are looked
// up through Files' search paths and shared through the TextureCache.
//
// A missing image is logged with its name and gives an empty sprite (size 0 x 0, no texture) rather
// than nullptr: game code never checks, and it must not crash.

#include <string>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace easel {

class Sprite : public Node {
  public:
    // Never nullptr (see above).
    static Sprite* create(std::string_view file);
    // An empty sprite with no picture.
    static Sprite* create();
    static Sprite* createWithTexture(Texture* texture);

    bool init() override;
    bool init(std::string_view file);
    bool initWithTexture(Texture* texture);

    // Replaces the picture, keeping position, anchor, scale, rotation, z-order, visibility and
    // opacity; the content size becomes the new picture's. A missing file logs and leaves an empty
    // sprite of size 0 x 0.
    void setImage(std::string_view file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    bool hasImage() const { return texture_ != nullptr; }
    // The file name last asked for ("" for a sprite made without one), for dumps and tests.
    const std::string& imageName() const { return imageName_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

  private:
    RefPtr<Texture> texture_;
    std::string imageName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace easel
