/*
 * Keeps one texture per resolved path, so two names that lead to the same file share it. addImage
 * resolves the name, looks in the map, and only on a miss reads the size from the file and creates
 * a texture. The bulk removals move references into a local container first, so release hooks run
 * once the map is settled.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/PngHeader.h"

namespace easel {

TextureCache& TextureCache::instance() {
    static TextureCache* cache = new TextureCache();  // never destroyed: see AutoreleasePool
    return *cache;
}

Texture* TextureCache::addImage(std::string_view name) {
    if (name.empty()) {
        Log::error("image requested with an empty name");
        return nullptr;
    }
    std::string fullPath = Files::instance().fullPath(name);
    if (fullPath.empty()) {
        Log::error("image not found: %.*s", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    if (auto it = textures_.find(fullPath); it != textures_.end()) return it->second.get();
    // Only the size is needed here; the pixels wait for the texture's decoder.
    const std::optional<ImageSize> size = readPngSizeFromFile(fullPath);
    if (!size) {
        Log::error("not a readable PNG image: %s", fullPath.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(std::string(name), fullPath, size->width, size->height);
    if (texture == nullptr) return nullptr;
    // The map entry takes the cache's own reference, which keeps the autoreleased texture alive.
    textures_.emplace(std::move(fullPath), texture);
    return texture;
}

Texture* TextureCache::textureForName(std::string_view name) const {
    const std::string fullPath = Files::instance().fullPath(name);
    if (fullPath.empty()) return nullptr;
    const auto it = textures_.find(fullPath);
    return it != textures_.end() ? it->second.get() : nullptr;
}

void TextureCache::removeTexture(Texture* texture) {
    // The map is keyed by path, so finding a texture by pointer takes a walk; one that is not
    // cached changes nothing.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    std::vector<RefPtr<Texture>> dropped;  // freed after the map is consistent, as above
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference; a texture that one sprite also holds has 2
        // and stays.
        if (it->second->referenceCount() == 1) {
            dropped.push_back(std::move(it->second));
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // Textures freed here may run the renderer's release hook; keep the map consistent meanwhile.
    std::unordered_map<std::string, RefPtr<Texture>> dropped;
    // The map is already empty when the first texture is freed at the end of this function.
    dropped.swap(textures_);
}

}  // namespace easel
