// The per-strand blow, straighten and curl animations, and the angle normaliser the eyes use.
#include <array>
#include <string>

#include "Names.h"
#include "PlayArea.h"
#include "engine/actions/Actions.h"

namespace {

constexpr float kStyleFrameDelay = 0.03f;

}  // namespace

void PlayArea::Curly_Stright_Blow_Animation() {
    // One set is built, for the first shaping tool selected, from every strand's own colour.
    struct Set {
        std::array<const char*, 4> frames;
        int count;
        StrandStyle* style;
    };
    Set set;
    if (toolActive(Tool::Dryer)) {
        set = {{"hair_blow%d_1.png", "hair_blow%d_2.png", "hair_blow%d_3.png", "hair_blow%d_4.png"}, 4, &beard.blow};
    } else if (toolActive(Tool::Straightener)) {
        set = {{"hair_straight%d_1.png", "hair_straight%d_2.png", "hair_straight%d_3.png", nullptr}, 3,
               &beard.straightening};
    } else if (toolActive(Tool::Roller)) {
        set = {{"hair_curly%d_1.png", "hair_curly%d_2.png", "hair_curly%d_3.png", nullptr}, 3, &beard.curling};
    } else {
        return;
    }
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Ptr<engine::Animation> animation = engine::Animation::create();
        animation->setDelayPerUnit(kStyleFrameDelay);
        for (int f = 0; f < set.count; ++f) animation->addSpriteFrameWithFileName(indexedName(set.frames[f], beard.colours[i]));
        engine::Ptr<engine::Animate> animate = engine::Animate::create(animation);
        set.style->repeats[i] = engine::RepeatForever::create(animate);
        set.style->animates[i] = std::move(animate);
        set.style->animations[i] = std::move(animation);
    }
}

// Maps an atan2 result in degrees from (-180, 180] to [0, 360); the points are not used.
float PlayArea::changingAngleAccordingToCoordinateSystem(engine::Vec2, engine::Vec2, float angle) {
    if (angle >= 0 && angle <= 180) return angle;
    if (angle >= -90 && angle < 0) return angle + 360;
    if (angle >= -180 && angle < -90) return angle + 360;
    return angle;
}
