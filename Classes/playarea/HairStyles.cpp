// The per-strand blow, straighten and curl animations.
#include <array>
#include <string>

#include "AssetNames.h"
#include "Names.h"
#include "BeardStyles.h"
#include "ToolSelection.h"
#include "engine/actions/Actions.h"

namespace {

// At 0.03 seconds a frame, one pass of the four blow frames takes 0.12 seconds and one pass of a
// three-frame set 0.09.
constexpr float kStyleFrameDelay = 0.03f;

}  // namespace

// The tests run dryer, straightener, roller, so the dryer wins if several are active. With none
// active the beard's existing styles are left untouched.
void prepareStrandStyles(Beard& beard, const ToolSelection& selection) {
    // One set is built, for the first shaping tool selected, from every strand's own colour.
    struct Set {
        std::array<const char*, 4> frames;
        // Bounds the frame loop, which must stop before the nullptr that fills the fourth place of
        // a three-frame set.
        int count;
        // Points into the beard itself, so what the loop stores outlives this local set.
        StrandStyle* style;
    };
    using assets::file;
    Set set;
    if (selection.active(Tool::Dryer)) {
        set = {{file("hair_blow%d_1.png"), file("hair_blow%d_2.png"), file("hair_blow%d_3.png"),
                file("hair_blow%d_4.png")},
               4, &beard.blow};
    } else if (selection.active(Tool::Straightener)) {
        set = {{file("hair_straight%d_1.png"), file("hair_straight%d_2.png"), file("hair_straight%d_3.png"), nullptr},
               3, &beard.straightening};
    } else if (selection.active(Tool::Roller)) {
        set = {{file("hair_curly%d_1.png"), file("hair_curly%d_2.png"), file("hair_curly%d_3.png"), nullptr}, 3,
               &beard.curling};
    } else {
        return;
    }
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Ptr<engine::Animation> animation = engine::Animation::create();
        animation->setDelayPerUnit(kStyleFrameDelay);
        // A strand of colour 2 under the dryer gets "hair_blow2_1.png" to "hair_blow2_4.png".
        for (int f = 0; f < set.count; ++f) animation->addSpriteFrameWithFileName(indexedName(set.frames[f], beard.colours[i]));
        engine::Ptr<engine::Animate> animate = engine::Animate::create(animation);
        // Built before the moves below, which empty the local handles.
        set.style->repeats[i] = engine::RepeatForever::create(animate);
        set.style->animates[i] = std::move(animate);
        set.style->animations[i] = std::move(animation);
    }
}
