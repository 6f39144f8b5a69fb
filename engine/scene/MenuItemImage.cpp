/*
 * Builds a button from up to three child sprites and shows one of them at a time. The picture
 * setters load files through replaceImage, while enabling, pressing and releasing change two
 * flags; both routes end in updateShownImage, which picks the sprite from those flags. The menu
 * reports presses through selected and unselected, and activate runs the callback.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace easel {

MenuItemImage* MenuItemImage::create(std::string_view normalImage, std::string_view selectedImage,
                                     Callback callback) {
    return makeAutoreleased<MenuItemImage>(normalImage, selectedImage, std::string_view(),
                                           std::move(callback));
}

MenuItemImage* MenuItemImage::create(std::string_view normalImage, std::string_view selectedImage,
                                     std::string_view disabledImage, Callback callback) {
    return makeAutoreleased<MenuItemImage>(normalImage, selectedImage, disabledImage, std::move(callback));
}

bool MenuItemImage::init(std::string_view normalImage, std::string_view selectedImage,
                         std::string_view disabledImage, Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    normal_ = replaceImage(nullptr, normalImage, 0);
    if (!selectedImage.empty()) selected_ = replaceImage(nullptr, selectedImage, 1);
    if (!disabledImage.empty()) disabled_ = replaceImage(nullptr, disabledImage, 2);
    setContentSize(normal_->getContentSize());
    updateShownImage();
    return true;
}

// An existing sprite stays in the tree and only changes its picture, so pointers handed out by the
// getters remain good. A null old adds a new child at z, anchored bottom-left to line up with the
// item's origin.
Sprite* MenuItemImage::replaceImage(Sprite* old, std::string_view file, int z) {
    if (old != nullptr) {
        old->setImage(file);
        return old;
    }
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint(Vec2(0.0f, 0.0f));
    addChild(sprite, z);
    return sprite;
}

void MenuItemImage::setNormalImage(std::string_view file) {
    normal_ = replaceImage(normal_, file, 0);
    setContentSize(normal_->getContentSize());
    updateShownImage();
}

void MenuItemImage::setSelectedImage(std::string_view file) {
    selected_ = replaceImage(selected_, file, 1);
    updateShownImage();
}

void MenuItemImage::setDisabledImage(std::string_view file) {
    disabled_ = replaceImage(disabled_, file, 2);
    updateShownImage();
}

void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) selectedState_ = false;
    updateShownImage();
}

void MenuItemImage::selected() {
    // Copying enabled_ keeps a disabled item from becoming pressed; with the reset in setEnabled,
    // selectedState_ implies enabled_.
    selectedState_ = enabled_;
    updateShownImage();
}

void MenuItemImage::unselected() {
    selectedState_ = false;
    updateShownImage();
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or replace its own callback.
    RefPtr<MenuItemImage> keep(this);
    // Running a copy keeps the function object alive if setCallback overwrites callback_ during
    // the call.
    Callback callback = callback_;
    callback(this);
}

// A disabled item without a disabled picture falls back to the normal one, since its pressed flag
// is already false.
void MenuItemImage::updateShownImage() {
    Sprite* shown = normal_;
    if (!enabled_ && disabled_ != nullptr) {
        shown = disabled_;
    } else if (selectedState_ && selected_ != nullptr) {
        shown = selected_;
    }
    for (Sprite* sprite : {normal_, selected_, disabled_}) {
        if (sprite != nullptr) sprite->setVisible(sprite == shown);
    }
}

}  // namespace easel
