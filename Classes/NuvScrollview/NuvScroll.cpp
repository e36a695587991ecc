/*
 * Scrolls a strip of menu items along one axis by dragging, between two resting positions, one for
 * each end of the strip. init() measures the items, builds the menu and places it at the start.
 * During a gesture touchBegan() notes whether the finger came down on the strip's band,
 * touchMoved() shifts the menu with it, and touchEnded() leaves the strip alone, snaps it to an
 * end or flings it on. lastTouch, touchInBand and dragDelta carry the gesture between these calls.
 * The menu stays null when the direction is neither of the two known ones, so the methods that
 * move or change it test it first.
 */
#include "NuvScrollview/NuvScroll.h"

#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/DesignSpace.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"
#include "engine/input/Touch.h"

namespace {

// Asked for at each use instead of being stored, so the page positions follow the current window,
// while the item sizes and half extents stay as init() measured them.
engine::Size winSize() { return engine::Director::instance().getWinSize(); }

}  // namespace

engine::Ptr<NuvScroll> NuvScroll::create(const std::vector<engine::Ptr<engine::MenuItem>>& items, int padding,
                                         engine::Vec2 position, SlideDirection direction) {
    return engine::makeInit<NuvScroll>(items, padding, position, direction);
}

bool NuvScroll::init(const std::vector<engine::Ptr<engine::MenuItem>>& items, int padding_, engine::Vec2 position,
                     SlideDirection direction_) {
    if (!Layer::init()) return false;
    padding = float(padding_);
    stripPosition = position;
    scrollingDisabled = false;
    direction = direction_;

    const engine::Size win = winSize();
    const engine::DesignSpace design(win);
    std::vector<engine::Ptr<engine::MenuItem>> strip;
    // All items are taken to be alike: the last one gives the size.
    for (const auto& item : items) {
        // Null entries are skipped and not counted, so they add nothing to the strip's length.
        if (!item) continue;
        itemWidth = design.scaleX() * item->getContentSize().width;
        itemHeight = design.scaleY() * item->getContentSize().height;
        strip.push_back(item);
    }
    itemCount = float(strip.size());
    engine::Ptr<NuvScrollingMenu> stripMenu = NuvScrollingMenu::createWithArray(strip);
    if (!stripMenu) return false;
    stripMenu->setName("menu");
    // A plain pointer: stripMenu lets go when init() returns, and from then on the menu lives
    // through addChild() below.
    menu = stripMenu.get();

    if (direction == SlideDirectionHorizontal) {
        // Counts one padding per item, half of one being left over at each end: five items 100
        // wide with padding 20 give (100 + 500) / 2 = 300. It must be set before startPosition(),
        // which reads it.
        rowHalfWidth = (padding * itemCount + itemCount * itemWidth) / 2;
        menu->alignItemsHorizontallyWithPadding(padding);
        menu->setPosition(startPosition());
        addChild(menu);
    } else if (direction == SlideDirectionVertical) {
        columnHalfHeight = (padding * itemCount + itemCount * itemHeight) / 2;
        menu->alignItemsVerticallyWithPadding(padding);
        menu->setPosition(startPosition());
        addChild(menu);
    } else {
        // No strip: the members must not point at a menu nobody holds.
        menu = nullptr;
    }
    return true;
}

engine::Vec2 NuvScroll::startPosition() const {
    // Puts the row's left edge at the window's left edge. For a column the start is its top edge
    // at the window's top, since y grows upwards.
    if (direction == SlideDirectionHorizontal) return {rowHalfWidth, stripPosition.y};
    return {stripPosition.x, winSize().height - columnHalfHeight};
}

engine::Vec2 NuvScroll::endPosition() const {
    // The opposite edge lines up here: a row with half width 300 in a window 480 wide starts at x
    // 300 and ends at x 180.
    if (direction == SlideDirectionHorizontal) return {winSize().width - rowHalfWidth, stripPosition.y};
    return {stripPosition.x, columnHalfHeight};
}

void NuvScroll::applyHidden(bool hidden) {
    if (menu) menu->setVisible(!hidden);
}

// Stops dragging and the menu's own touches, but touchEnded() does not look at touchDisabled, so a
// strip already pulled past its end still snaps back. offScrolling() stops both the dragging and
// the settling.
void NuvScroll::touchOff(bool off) {
    if (menu && off) menu->dropTrackedTouch();
    if (menu) menu->setTouchEnabled(!off);
    touchDisabled = off;
}

void NuvScroll::offScrolling(bool off) { scrollingDisabled = off; }

void NuvScroll::snapTo(engine::Vec2 target, float duration) {
    if (!menu) return;
    // The plain bounce ease passes time through: the snap is linear.
    menu->runAction(engine::EaseBounce::create(engine::MoveTo::create(duration, target)));
}

void NuvScroll::resetPosition() {
    // The same target as moveToPreviousPage(), only with a different duration.
    if (menu) snapTo(startPosition(), kResetDuration);
}

// There are just two pages, the two ends of the strip: this goes straight to the far end, however
// long the strip is.
void NuvScroll::moveToNextPage() {
    if (menu) snapTo(endPosition(), kSnapDuration);
}

void NuvScroll::moveToPreviousPage() {
    if (menu) snapTo(startPosition(), kSnapDuration);
}

void NuvScroll::onEnter() {
    registerWithTouchDispatcher();
    Layer::onEnter();
}

void NuvScroll::onExit() {
    // Undoes the registration made in onEnter(), so a strip that has left the stage gets no more
    // touches.
    engine::Director::instance().touchDispatcher().removeDelegate(this);
    Layer::onExit();
}

void NuvScroll::registerWithTouchDispatcher() {
    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kHandlerPriority, false);
}

// Tests the coordinate across the scrolling axis and leaves the tested band in bandMin and
// bandMax, which describeMembers() reports. The edges are outside: centre 300 and half size 50
// accept 251 but not 250.
bool NuvScroll::inBand(engine::Vec2 p, float halfSize) {
    const bool horizontal = direction == SlideDirectionHorizontal;
    const float centre = horizontal ? stripPosition.y : stripPosition.x;
    bandMin = centre - halfSize;
    bandMax = centre + halfSize;
    const float v = horizontal ? p.y : p.x;
    return bandMin < v && v < bandMax;
}

bool NuvScroll::touchBegan(engine::Touch* touch) {
    const engine::Vec2 p = engine::Director::instance().windowLocation(touch);
    const float half = direction == SlideDirectionHorizontal ? itemHeight / 2 : itemWidth / 2;
    // Only ever set here; touchEnded() clears it. A drag that begins outside the band therefore
    // never moves the strip, even if the finger crosses it later.
    if (inBand(p, half)) touchInBand = true;
    lastTouch = p;
    // Claimed so that every move and end comes here too; not swallowed, so the menu sees it.
    return true;
}

void NuvScroll::touchMoved(engine::Touch* touch) {
    if (touchDisabled || !touchInBand || scrollingDisabled || !menu) return;
    const engine::Vec2 p = engine::Director::instance().windowLocation(touch);
    // Points against the motion: a finger going 12 to the right gives x -12. It has to be taken
    // before lastTouch is updated below.
    dragDelta = lastTouch - p;
    const bool horizontal = direction == SlideDirectionHorizontal;
    // Leaving the band pauses the drag without updating lastTouch. A finger that was last followed
    // at x 200 and comes back at 260 moves the row by 60 at once, so the row catches up with it.
    if (!inBand(p, horizontal ? itemHeight / 2 : itemWidth / 2)) return;
    if (horizontal) menu->setPositionX(menu->getPositionX() + (p.x - lastTouch.x));
    else menu->setPositionY(menu->getPositionY() + (p.y - lastTouch.y));
    lastTouch = p;
}

void NuvScroll::touchEnded(engine::Touch* touch) {
    if (!scrollingDisabled && menu) {
        const engine::Vec2 p = engine::Director::instance().windowLocation(touch);
        const engine::Size win = winSize();
    const engine::DesignSpace design(win);
        if (direction == SlideDirectionHorizontal) {
            // With half width 300 in a window 480 wide, the row rests between 180 and 300: at 330
            // it snaps back to 300, at 150 to 180, and at 240 it can only be flung.
            const float m = menu->getPositionX();
            // A row that fits in the window shows all of it anywhere between its two page
            // positions; there, with x between them, one of the page rules below always held,
            // so every tap flipped the row from one end to the other under the finger.
            const bool fits = 2 * rowHalfWidth <= win.width;
            if (fits && m >= rowHalfWidth && m <= win.width - rowHalfWidth) {
                // stays where it is
            } else if (m > rowHalfWidth) {
                moveToPreviousPage();
            } else if (m < win.width - rowHalfWidth) {
                moveToNextPage();
            } else if (inBand(p, itemHeight) && (dragDelta.x > kFlingThreshold || dragDelta.x < -kFlingThreshold)) {
                // dragDelta holds the last move only, not the whole gesture. Subtracting it
                // carries the row on the way the finger was going: with x -12 the target lies 12 *
                // kFlingSteps to the right. The band for a fling is twice as wide as the one for
                // dragging.
                engine::Vec2 target(m - kFlingSteps * dragDelta.x, menu->getPositionY());
                menu->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kFlingDuration, target)));
            }
        } else if (direction == SlideDirectionVertical) {
            // Pages run the other way round from a row: with half height 600 in a window 800 high
            // the start is y 200 and the end y 600, so going above 600 leads to the next page and
            // below 200 to the previous one.
            const float m = menu->getPositionY();
            const bool fits = 2 * columnHalfHeight <= win.height;  // as for a row, above
            if (fits && m >= columnHalfHeight && m <= win.height - columnHalfHeight) {
                // stays where it is
            } else if (m > columnHalfHeight) {
                moveToNextPage();
            } else if (m < win.height - columnHalfHeight) {
                moveToPreviousPage();
            } else if (inBand(p, itemWidth) && (dragDelta.y > kFlingThreshold || dragDelta.y < -kFlingThreshold)) {
                engine::Vec2 target(menu->getPositionX(), m - kFlingSteps * dragDelta.y);
                menu->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kFlingDuration, target)));
            }
        }
    }
    // Cleared even when scrolling is off, so a later tap without a move can't fling the strip with
    // an old drag.
    dragDelta = {0, 0};
    touchInBand = false;
}

// The prefix keeps the names apart when an owner writes the strip among its own fields: "strip."
// gives "strip.padding", and the menu's fields follow under "strip.menu.".
void NuvScroll::describeMembers(engine::StateWriter& w, const std::string& prefix) const {
    w.field(prefix + "lastTouch", lastTouch);
    w.field(prefix + "stripPosition", stripPosition);
    w.field(prefix + "direction", int(direction));
    w.field(prefix + "itemWidth", itemWidth);
    w.field(prefix + "itemHeight", itemHeight);
    w.field(prefix + "padding", padding);
    w.field(prefix + "itemCount", itemCount);
    w.field(prefix + "rowHalfWidth", rowHalfWidth);
    w.field(prefix + "columnHalfHeight", columnHalfHeight);
    w.field(prefix + "bandMin", bandMin);
    w.field(prefix + "bandMax", bandMax);
    w.field(prefix + "touchDisabled", touchDisabled);
    w.field(prefix + "touchInBand", touchInBand);
    w.field(prefix + "scrollingDisabled", scrollingDisabled);
    w.field(prefix + "dragDelta", dragDelta);
    if (menu) menu->describeMembers(w, prefix + "menu.");
}
