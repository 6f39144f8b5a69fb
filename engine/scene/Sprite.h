#pragma once
// A node showing one image, or one rectangle of it (a frame of a sprite sheet); content size = the
// shown rectangle's size (1 pixel = 1 design unit). Images are looked up through Files' search paths
// and shared through the TextureCache.
//
// A missing image is logged with its name and gives an empty sprite (size 0 x 0, no texture) rather
// than nullptr: game code never checks, and it must not crash.

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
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
    // opacity; the whole new picture is shown and the content size becomes its size. A missing file
    // logs and leaves an empty sprite of size 0 x 0.
    void setImage(std::string_view file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    bool hasImage() const { return texture_ != nullptr; }
    // The file name last asked for ("" for a sprite made without one), for dumps and tests.
    const std::string& imageName() const { return imageName_; }

    // The part of the picture shown, in image pixels as sheets are laid out: origin = the rectangle's
    // TOP-left corner, x to the right, y DOWN from the image's top edge (unlike design-unit Rects). So
    // in a 2 x 2 sheet of 100 px frames, (100, 100, 100, 100) is the bottom-right frame. The content
    // size becomes the rectangle's size. A rectangle reaching outside the picture is logged and
    // clipped to it; without a picture the rectangle stays empty.
    void setTextureRect(const Rect& pixels);
    // The whole picture unless set otherwise; empty without a picture.
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

  private:
    RefPtr<Texture> texture_;
    std::string imageName_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace easel
