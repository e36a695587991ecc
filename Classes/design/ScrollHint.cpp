// The pencil strip shows half its pencils at a time: an arrow at its right end, nudging to the
// right, says that there are more. It shows while the pencils' tab is up and the strip's last
// pencil lies beyond the window's right edge, and goes once the strip is at its end (or
// another tab is up); dragged back, it comes again. It is a plain sprite: a tap under it
// reaches the pencil there.
#include "AssetNames.h"
#include "Design.h"
#include "NuvScrollview/NuvScroll.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"

namespace {

// Above the strip's right end, clear of the pencils, at this size of the arrow button.
const engine::Vec2 kHintAt{728, 268};
constexpr float kHintScale = 0.55f;
constexpr float kNudge = 6;  // points to the right and back
constexpr float kNudgeTime = 0.45f;
// The strip counts as at its end within this many points of it.
constexpr float kAtEnd = 0.5f;

}  // namespace

void Design::addPencilScrollHint() {
    engine::Ptr<engine::Sprite> hint = engine::Sprite::create(assets::file("next_choose.png"));
    hint->setName("pencilScrollHint");
    hint->setPosition(kHintAt.x * sx(), kHintAt.y * sy());
    hint->setScale(kHintScale * (sx() + sy()) / 2);
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kNudgeTime, {kNudge * sx(), 0}), engine::MoveBy::create(kNudgeTime, {-kNudge * sx(), 0}))));
    addChild(hint.get());
    pencilScrollHint = hint.get();
    showPencilScrollHint();
    schedule(ENGINE_SELECTOR(Design, showPencilScrollHint));
}

bool Design::pencilsBeyondRightEdge() const {
    const NuvScroll* strip = Paint2_Button_Panel_Menu;
    if (!strip || !strip->menu || !strip->menu->isVisible()) return false;
    return strip->getPositionX() + strip->menu->getPositionX() + strip->rowHalfWidth > winSize.width + kAtEnd;
}

void Design::showPencilScrollHint() {
    if (pencilScrollHint) pencilScrollHint->setVisible(pencilsBeyondRightEdge());
}
