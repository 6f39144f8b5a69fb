#pragma once
// Images shared by full path. The cache holds one reference to each texture; sprites hold their own,
// so dropping the cache never takes a picture away from a sprite. A file added after a drop is read
// anew from disk.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace easel {

class TextureCache {
  public:
    static TextureCache& instance();

    // Looks the name up through Files' search paths. nullptr (with a log line naming the file) when
    // it is missing or not a readable PNG. The returned texture is owned by the cache; retain it to
    // keep it past removeAllTextures.
    Texture* addImage(std::string_view name);
    // nullptr when that name is not cached.
    Texture* textureForName(std::string_view name) const;
    void removeTexture(Texture* texture);
    void removeAllTextures();
    // Drops the textures no sprite or other holder retains (the cache's is their only reference), so
    // a screen that swaps its pictures does not keep every set it has shown.
    void removeUnusedTextures();
    std::size_t size() const { return textures_.size(); }

  private:
    TextureCache() = default;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;  // by full path
};

}  // namespace easel
