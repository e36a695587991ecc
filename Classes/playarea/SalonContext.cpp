/*
 * Makes sprites and buttons in the salon's common way, so that the parts need not repeat the
 * naming and scaling.
 */
#include "SalonContext.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

// The point is used as given, in window points, so callers convert design points first. The layer
// owns the sprite, and the returned pointer is only borrowed.
engine::Sprite* SalonContext::addSprite(const std::string& member, const std::string& file, engine::Vec2 at,
                                        int z) const {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(file);
    sprite->setName(member);
    sprite->setPosition(at);
    sprite->setScale(scaleX(), scaleY());
    layer.addChild(sprite.get(), z);
    return sprite.get();
}

engine::Ptr<engine::MenuItemImage> SalonContext::makeItem(const std::string& member, const std::string& file,
                                                          engine::MenuCallback callback, int tag) const {
    // The same image serves the normal and the pressed state. The item is neither scaled nor added
    // here; that is left to the caller.
    engine::Ptr<engine::MenuItemImage> item = engine::MenuItemImage::create(file, file, std::move(callback));
    item->setName(member);
    item->setTag(tag);
    return item;
}

void SalonContext::unschedule(const std::string& name) const { layer.unschedule(name); }
