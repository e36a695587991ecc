#include "NuvImage/NuvImage.h"

#include "engine/base/Log.h"
#include "engine/resources/TextureCache.h"

NuvImage* NuvImage::imageAdd(engine::Node* parent, const std::string& fileName, float x, float y) {
    // The parent is the sprite's only owner: without one it would die on return.
    if (!parent) {
        engine::log(engine::kGameLogTag, "NuvImage::imageAdd: no parent for \"%s\"", fileName.c_str());
        return nullptr;
    }
    engine::Ptr<NuvImage> image(new NuvImage());
    if (!image->initWithTexture(engine::TextureCache::instance().addImage(fileName))) return nullptr;
    image->setPosition(x, y);
    parent->addChild(image.get());
    return image.get();
}
