#pragma once
// What every part of the salon is made from: the layer its nodes go on, the design space of
// the window, and the character. A part keeps the context and asks it for design points and
// for nodes made the salon's way; it sees nothing of the other parts.
#include <string>

#include "CharacterLook.h"
#include "CharacterRecord.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Selector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {
class Sprite;
}  // namespace engine

struct SalonContext {
    engine::Layer& layer;
    engine::DesignSpace space;
    const CharacterRecord& record;

    float scaleX() const { return space.scaleX(); }
    float scaleY() const { return space.scaleY(); }
    float baseScale() const { return space.baseScale(); }
    const engine::Size& window() const { return space.window; }

    // Design point (x, y) in window points.
    engine::Vec2 design(float x, float y) const { return {x * scaleX(), y * scaleY()}; }
    engine::Vec2 design(engine::Vec2 p) const { return design(p.x, p.y); }
    engine::Vec2 design(LayoutPoint p) const { return design(p.x, p.y); }

    // A sprite from `file`, named after its member, at the window's two scales, added at `z`.
    engine::Sprite* addSprite(const std::string& member, const std::string& file, engine::Vec2 at, int z) const;
    // A button named after its member, tagged `tag`, that calls `callback` when pressed.
    engine::Ptr<engine::MenuItemImage> makeItem(const std::string& member, const std::string& file,
                                                engine::MenuCallback callback, int tag) const;

    // The layer's timers, under the names the dump shows; `call` takes no arguments.
    template <class Call>
    void schedule(const char* name, Call call, float interval) const {
        layer.schedule(engine::Selector{name, [call](float) { call(); }}, interval);
    }
    template <class Call>
    void scheduleOnce(const char* name, Call call, float delay) const {
        layer.scheduleOnce(engine::Selector{name, [call](float) { call(); }}, delay);
    }
    void unschedule(const std::string& name) const;
};
