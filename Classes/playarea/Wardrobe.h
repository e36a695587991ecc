#pragma once
// The wardrobe: what the character wears (the hair piece, the dress, the cap, the goggles),
// the dress-up bar that opens its four panels of thumbnails, and the zoom and turn buttons
// beside a worn cap or pair of goggles, which can also be dragged.
#include <array>

#include "SalonContext.h"
#include "SalonTags.h"
#include "engine/base/Math.h"

class MenuPanel;
namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
class StateWriter;
}  // namespace engine

// Two fingers in window points: where they are now, or where they were at the last move.
struct FingerPair {
    engine::Vec2 first, second;
};

// The item panel that is open, as the dump counts them.
enum class OpenPanel { None, Colour, Hair, Dress, Cap, Goggles };

class Wardrobe {
public:
    explicit Wardrobe(const SalonContext& context) : ctx_(context) {}

    // In the order they are drawn among equals: the dress; the hair piece and the hidden
    // goggles; the hidden cap; the dress-up bar; the adjust buttons; the four panels.
    void addDress();
    void addHairAndGoggles();
    void addCap();
    void addDressUpBar(const engine::MenuCallback& pressed);
    void addAdjustMenu(const engine::MenuCallback& pressed);
    void addPanels();

    // The thumbnails: each puts its hair piece, dress, cap or goggles on with a burst of
    // confetti; tag 0 of the cap and goggles panels takes them off.
    void wearHair(engine::Ref* thumb);
    void wearDress(engine::Ref* thumb);
    void wearCap(engine::Ref* thumb);
    void wearGoggles(engine::Ref* thumb);

    // The dress-up button tagged `tag` (hair, clothes, cap, goggles) opens its panel; the bar
    // steps aside meanwhile. Returns the panel opened.
    OpenPanel openPanel(int tag, engine::Node* button);
    // Zooms or turns the accessory being adjusted; false when the press does nothing.
    bool adjust(int tag) const;
    // Drags the accessory being adjusted when the finger is on it; true if it moved.
    bool dragAccessory(engine::Vec2 finger) const;
    // Two fingers on the accessory being adjusted (either finger, or the point between them)
    // take hold of it until a finger lifts: it grows or shrinks by the change of their distance
    // and turns by the change of their angle, the size within the zoom buttons' limits. True
    // while the fingers hold it.
    bool pinchAccessory(const FingerPair& now, const FingerPair& before);
    bool pinching() const { return pinching_; }
    void releasePinch() { pinching_ = false; }
    // Every panel closed and nothing adjusted any more.
    void dismiss();
    void setAdjustModes(bool cap, bool goggles) {
        capAdjustMode_ = cap;
        gogglesAdjustMode_ = goggles;
    }

    // A stage step moves the dress-up bar (design point); a panel closing brings it back to
    // `at` (window points).
    void placeDressUpBar(engine::Vec2 at) const;
    void bringDressUpBarBack(engine::Vec2 at) const;
    // Stops the dress-up buttons' bounce and gives them their resting size back.
    void stopButtons() const;

    void describeState(engine::StateWriter& out) const;

private:
    // The accessory the adjust buttons and the drag act on, the cap first; null for none.
    engine::Sprite* adjusted() const;
    void showAdjustMenu() const;
    // A one-shot particle burst at design point `at`, on top of everything.
    void addBurst(const char* plist, engine::Vec2 at) const;
    void bounceThumb(engine::Node* thumb) const;

    const SalonContext& ctx_;
    engine::Sprite* dress_ = nullptr;
    engine::Sprite* wornHair_ = nullptr;
    engine::Sprite* goggles_ = nullptr;
    engine::Sprite* cap_ = nullptr;
    engine::Menu* dressUpBar_ = nullptr;
    // Hair, clothes, cap and goggles, in tag order.
    std::array<engine::MenuItemImage*, 4> buttons_{};
    engine::Menu* adjustMenu_ = nullptr;
    MenuPanel* dressPanel_ = nullptr;
    std::array<engine::MenuItemImage*, 5> dressThumbs_{};
    MenuPanel* hairPanel_ = nullptr;
    std::array<engine::MenuItemImage*, 5> hairThumbs_{};
    MenuPanel* capPanel_ = nullptr;
    std::array<engine::MenuItemImage*, 6> capThumbs_{};
    MenuPanel* gogglesPanel_ = nullptr;
    std::array<engine::MenuItemImage*, 6> gogglesThumbs_{};
    bool capAdjustMode_ = false, gogglesAdjustMode_ = false;
    bool pinching_ = false;
};
