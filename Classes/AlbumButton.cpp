/*
 * Builds a small node tree in one call: the digits are children of the badge and the badge is a
 * child of the button, so the whole thing follows the button's position and scale. The count is
 * read only here, while building, so showing another count takes a new button.
 */
#include "AlbumButton.h"

#include <cstdio>
#include <string>

#include "AssetNames.h"
#include "engine/scene/Sprite.h"

namespace albumbutton {

namespace {

constexpr int kMostShown = 99;
constexpr float kDigitWidth = 12;  // digits overlap a little: their images have room for an outline

}  // namespace

engine::Ptr<engine::MenuItemImage> create(engine::Vec2 position, float scaleX, float scaleY, int count,
                                          engine::MenuCallback tapped) {
    engine::Ptr<engine::MenuItemImage> button = engine::MenuItemImage::create(
        assets::file("Album_Button.png"), assets::file("Album_Button.png"), std::move(tapped));
    button->setName("albumButton");
    button->setPosition(position);
    button->setScale(scaleX, 0.8f * scaleY);  // as the sound switch and the share button beside it

    engine::Ptr<engine::Sprite> badge = engine::Sprite::create(assets::file("Album_Badge.png"));
    badge->setName("albumBadge");
    const engine::Size size = button->getContentSize();
    badge->setPosition(size.width - 8, size.height - 8);
    badge->setScale(1.0f, 1.0f / 0.8f);  // round again on the squeezed button
    badge->setVisible(count > 0);
    const std::string digits = count <= 0         ? std::string()
                               : count > kMostShown ? std::to_string(kMostShown) + "+"
                                                    : std::to_string(count);
    const engine::Size badgeSize = badge->getContentSize();
    const float step = digits.size() > 2 ? kDigitWidth * 0.8f : kDigitWidth;
    // Centre of the first digit, chosen so the row sits centred on the badge. "42" steps by 12 and
    // lands at -6 and +6 from the middle; "99+" steps by 9.6 and lands at -9.6, 0 and +9.6. For no
    // digits the loop below does not run.
    float x = badgeSize.width / 2 - step * (float(digits.size()) - 1) / 2;
    for (char c : digits) {
        char digitFile[32];
        // For '+' this formats a meaningless index, -5, but the choice below then takes the plus
        // image and ignores the buffer.
        std::snprintf(digitFile, sizeof digitFile, assets::file("Album_Digit%d.png"), c - '0');
        engine::Ptr<engine::Sprite> digit =
            engine::Sprite::create(c == '+' ? assets::file("Album_DigitPlus.png") : digitFile);
        digit->setPosition(x, badgeSize.height / 2);
        if (digits.size() > 2) digit->setScale(0.8f);
        badge->addChild(digit.get());
        x += step;
    }
    button->addChild(badge.get());
    return button;
}

}  // namespace albumbutton
