#pragma once
// A button made of pictures: normal, selected (while pressed) and optional disabled. Its content size
// is the normal picture's. It reacts only inside a Menu.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace easel {

class Sprite;

class MenuItemImage : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItemImage* create(std::string_view normalImage, std::string_view selectedImage,
                                 Callback callback);
    static MenuItemImage* create(std::string_view normalImage, std::string_view selectedImage,
                                 std::string_view disabledImage, Callback callback);

    bool init(std::string_view normalImage, std::string_view selectedImage, std::string_view disabledImage,
              Callback callback);

    // Swap a picture; the item keeps everything else and takes the normal picture's size.
    void setNormalImage(std::string_view file);
    void setSelectedImage(std::string_view file);
    void setDisabledImage(std::string_view file);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_; }
    Sprite* getDisabledImage() const { return disabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selectedState_; }

    // Called by the menu.
    void selected();
    void unselected();
    void activate();

  private:
    Sprite* replaceImage(Sprite* old, std::string_view file, int z);
    void updateShownImage();

    Sprite* normal_ = nullptr;  // children, owned by the tree
    Sprite* selected_ = nullptr;
    Sprite* disabled_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selectedState_ = false;
};

}  // namespace easel
