#pragma once
// One texture per file. A file that cannot be read yields a placeholder and a log line.
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // Asset name or full path; never null (placeholder on failure).
    Ptr<Texture2D> addImage(const std::string& file);
    Texture2D* textureForKey(const std::string& file) const;
    // Drops textures nobody but the cache holds. Cheap when no texture has lost a holder
    // since the last call: scenes may ask on every touch.
    void removeUnusedTextures();
    // Drops the cache's references; textures still in use live on.
    void removeAllTextures();
    size_t count() const { return textures_.size(); }

    // Pixels per point of the images loaded from now on (1, or 2 for the "@2x" set): the
    // runtime sets it with its own content scale.
    void setContentScale(float scale) { contentScale_ = scale; }
    float contentScale() const { return contentScale_; }

private:
    float contentScale_ = 1;
    std::map<std::string, Ptr<Texture2D>> textures_;
    // Texture2D::lastHolderEvents() at the end of the last sweep.
    uint64_t sweptAt_ = 0;
};

}  // namespace engine
