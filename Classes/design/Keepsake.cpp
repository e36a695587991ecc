// The keepsake: what the child keeps of a drawing. The page is composed as the child sees it
// (the paint and the stickers where they were put) but over the salon's portrait without its
// controls, and without the drawing scene's strips, tabs and buttons; the page's tall stretch
// is then undone, so the face has its true proportions, and the page framed in its card, at
// the full resolution of the scale the game runs at.
#include <cmath>

#include "AssetNames.h"
#include "Design.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace {

// The picture is shown this much taller than the salon drew it.
constexpr float kPageStretch = 1.2f;
// The card around the page ("Keepsake_Card.png" is drawn to this layout): a border above and
// at the sides, and below the page a wide strip of stars that makes the card 3 by 4, the
// shape of every picture the album shows.
constexpr float kCardBorder = 40;

}  // namespace

engine::Ptr<engine::Sprite> Design::keepsakePortrait() const {
    const std::string portrait = engine::FileUtils::instance().getWritablePath() + kPortraitFile;
    if (!useSavedPicture || !engine::FileUtils::instance().isFileExist(portrait)) return nullptr;
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(portrait);
    // Where the picture lies, so that the paint falls on the character where it fell on screen.
    sprite->setPosition(picture->getPosition());
    sprite->setScale(picture->getScaleX(), picture->getScaleY());
    return sprite;
}

std::vector<uint8_t> Design::composeDrawing() {
    engine::Ptr<engine::RenderTexture> page = engine::RenderTexture::create(int(winSize.width), int(winSize.height));
    if (!page) return {};
    // White under the picture, as the paper of the colouring page.
    page->beginWithClear(1, 1, 1, 1);
    engine::Ptr<engine::Sprite> portrait = keepsakePortrait();
    page->draw(portrait ? portrait.get() : picture);
    if (canvas) page->draw(canvas);
    for (const engine::Ptr<engine::Node>& child : getChildren())
        if (isSticker(child.get())) page->draw(child.get());
    page->end();

    // The page squeezed back to the salon's proportions, in its card.
    const float pageHeight = std::floor(winSize.height / kPageStretch);
    const float cardWidth = winSize.width + 2 * kCardBorder, cardHeight = std::round(cardWidth * 4 / 3);
    engine::Ptr<engine::RenderTexture> card = engine::RenderTexture::create(int(cardWidth), int(cardHeight));
    if (!card) return {};
    engine::Ptr<engine::Sprite> squeezed = engine::Sprite::createWithTexture(page->getTexture());
    if (!squeezed) return {};
    squeezed->setScale(1, pageHeight / winSize.height);
    squeezed->setPosition(kCardBorder + winSize.width / 2, cardHeight - kCardBorder - pageHeight / 2);
    engine::Ptr<engine::Sprite> frame = engine::Sprite::create(assets::file("Keepsake_Card.png"));
    const engine::Size frameSize = frame->getContentSize();
    if (frameSize.width > 0 && frameSize.height > 0)
        frame->setScale(cardWidth / frameSize.width, cardHeight / frameSize.height);
    frame->setPosition(cardWidth / 2, cardHeight / 2);

    card->beginWithClear(1, 1, 1, 1);
    card->draw(squeezed.get());
    card->draw(frame.get());
    card->end();
    return card->toPng(false);
}
