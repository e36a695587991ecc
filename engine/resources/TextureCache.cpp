#include "engine/resources/TextureCache.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"

namespace engine {

namespace {

// "name@2x.png" for "name.png" at scale 2.
std::string scaledName(const std::string& file, float scale) {
    const size_t slash = file.find_last_of('/');
    size_t dot = file.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = file.size();
    std::string scaled(file, 0, dot);
    scaled += '@';
    scaled += std::to_string(int(scale));
    scaled += 'x';
    scaled.append(file, dot, std::string::npos);
    return scaled;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return !prefix.empty() && s.compare(0, prefix.size(), prefix) == 0;
}

// The texture for `file`, or null with `error` saying why it cannot be had. At a content
// scale of 2 the "@2x" image is taken where the assets have one. Otherwise an image is one
// pixel per point, except pictures the game saved itself in the writable directory, which
// were drawn at the content scale.
Ptr<Texture2D> loadTexture(const std::string& file, float scale, std::string& error) {
    auto& files = FileUtils::instance();
    float imageScale = 1;
    std::string path;
    if (scale > 1) {
        path = files.fullPathForFilename(scaledName(file, scale));
        if (!path.empty()) imageScale = scale;
    }
    if (path.empty()) {
        path = files.fullPathForFilename(file);
        if (scale > 1 && startsWith(path, files.getWritablePath())) imageScale = scale;
    }
    if (path.empty()) {
        error = "file not found";
        return nullptr;
    }
    auto bytes = files.readFile(path);
    if (!bytes) {
        error = "cannot read \"" + path + "\"";
        return nullptr;
    }
    auto image = decodeImage(*bytes, &error);
    if (!image) return nullptr;
    auto texture = Texture2D::createWithPixels(image->width, image->height, std::move(image->rgba), file);
    if (!texture) {
        error = "decoded to an empty image";
        return nullptr;
    }
    texture->setContentScale(imageScale);
    return texture;
}

}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

// A failed file is cached as its placeholder, so it is reported once, not on every use.
Ptr<Texture2D> TextureCache::addImage(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) return it->second;
    std::string error;
    Ptr<Texture2D> texture = loadTexture(file, contentScale_, error);
    if (!texture) {
        log("TextureCache", "cannot load image \"%s\": %s", file.c_str(), error.c_str());
        texture = Texture2D::createPlaceholder(file);
    }
    textures_.emplace(file, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    // A texture becomes unused only by coming down to the cache's one reference; if none has
    // since the last sweep, there is nothing to drop.
    if (Texture2D::lastHolderEvents() == sweptAt_) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second->refCount() == 1 ? textures_.erase(it) : std::next(it);
    }
    sweptAt_ = Texture2D::lastHolderEvents();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
