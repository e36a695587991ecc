// One picture full screen over the album: a swipe goes to the next or the previous picture,
// the bin throws it away only when held for two seconds while it fills (a tap does nothing),
// and where the platform can hand a picture to the player (the browser) a share button does.
#include <algorithm>

#include "AssetNames.h"
#include "album/Album.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Gallery.h"

namespace {

constexpr int kViewZ = 20;
const engine::Vec2 kBinAt{680, 80};
const engine::Vec2 kShareAt{88, 80};
constexpr float kShadeImageSide = 16;  // "Album_Shade.png", stretched over the window
constexpr float kCardImageSide = 16;   // "Album_Card.png", stretched under the picture
constexpr float kCardBorder = 10;
// The picture fills the window between the back button's row and the bin's.
constexpr float kViewTop = 915, kViewBottom = 145;
constexpr float kSlideDuration = 0.15f;
// The bin's "no": a quick wobble either way and back upright.
constexpr float kShakeDegrees = 14, kShakeStep = 0.06f;
constexpr int kShakes = 3;

}  // namespace

void Album::buildPictureView() {
    engine::Ptr<engine::Node> view = engine::Node::create();
    view->setName("pictureView");
    view->setVisible(false);
    addChild(view.get(), kViewZ);
    pictureView = view.get();

    engine::Ptr<engine::Sprite> shade = engine::Sprite::create(assets::file("Album_Shade.png"));
    shade->setName("pictureShade");
    shade->setPosition(winSize.width / 2, winSize.height / 2);
    shade->setScale(winSize.width / kShadeImageSide, winSize.height / kShadeImageSide);
    view->addChild(shade.get());
    pictureShade = shade.get();

    engine::Ptr<engine::Sprite> bin = engine::Sprite::create(assets::file("Album_Bin.png"));
    bin->setName("binButton");
    bin->setPosition(kBinAt);
    view->addChild(bin.get(), 2);
    binButton = bin.get();

    engine::Ptr<engine::Sprite> fill = engine::Sprite::create(assets::file("Album_BinFill.png"));
    fill->setName("binFill");
    // It rises from the bin's foot as it is held.
    fill->setAnchorPoint({0.5f, 0});
    fill->setPosition(kBinAt.x, kBinAt.y - fill->getContentSize().height / 2);
    fill->setScale(1, 0);
    fill->setVisible(false);
    view->addChild(fill.get(), 3);
    binFill = fill.get();

    engine::Ptr<engine::Sprite> glyph = engine::Sprite::create(assets::file("Album_BinGlyph.png"));
    glyph->setName("binGlyph");
    glyph->setPosition(kBinAt);
    view->addChild(glyph.get(), 4);
    binGlyph = glyph.get();

    engine::Ptr<engine::Sprite> card = engine::Sprite::create(assets::file("Album_Card.png"));
    card->setName("pictureCard");
    card->setPosition(winSize.width / 2, (kViewTop + kViewBottom) / 2);
    view->addChild(card.get(), 1);
    pictureCard = card.get();

    engine::Ptr<engine::Sprite> share = engine::Sprite::create(assets::file("Album_Share.png"));
    share->setName("shareButton");
    share->setPosition(kShareAt);
    share->setVisible(engine::Gallery::instance().canOffer());
    view->addChild(share.get(), 2);
    shareButton = share.get();
}

void Album::openPicture(int index, int from) {
    while (index >= 0 && index < int(pictures.size())) {
        if (showPicture(index, from)) return;
        // Spoilt since its thumbnail was made: it has left the album (the file stays), and the
        // picture open before is shown again; with none open, nothing is.
        index = std::min(openIndex, int(pictures.size()) - 1);
        from = 0;
    }
    // Nothing left to show where a picture was open: the view closes, so the screen, BACK and
    // openIndex agree.
    if (pictureView->isVisible()) closePicture();
}

bool Album::showPicture(int index, int from) {
    engine::Gallery& gallery = engine::Gallery::instance();
    const std::string name = pictures[size_t(index)];
    std::optional<engine::Image> image = gallery.loadPicture(name);
    engine::Ptr<engine::Texture2D> texture;
    if (image) {
        texture = engine::Texture2D::createWithPixels(image->width, image->height, std::move(image->rgba), name);
        if (!texture) engine::log("Gallery", "skipped \"%s\": cannot make a texture of it", name.c_str());
    }
    if (!texture) {
        skipPicture(name);
        return false;
    }

    stopHold();
    if (pictureSprite) pictureSprite->removeFromParent();
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
    sprite->setName("pictureSprite");
    const engine::Size size = sprite->getContentSize();
    const float fit = std::min((winSize.width - 2 * kCardBorder) / size.width, (kViewTop - kViewBottom) / size.height);
    sprite->setScale(fit);
    const engine::Vec2 centre{winSize.width / 2, (kViewTop + kViewBottom) / 2};
    sprite->setPosition(centre.x + float(from) * winSize.width / 2, centre.y);
    if (from != 0) sprite->runAction(engine::MoveTo::create(kSlideDuration, centre));
    pictureView->addChild(sprite.get(), 1);
    pictureSprite = sprite.get();
    pictureCard->setScale((size.width * fit + 2 * kCardBorder) / kCardImageSide,
                          (size.height * fit + 2 * kCardBorder) / kCardImageSide);

    openIndex = index;
    pictureView->setVisible(true);
    coverStrip(true);
    return true;
}

void Album::closePicture() {
    stopHold();
    openIndex = -1;
    swiping = false;
    if (pictureSprite) pictureSprite->removeFromParent();
    pictureSprite = nullptr;
    pictureView->setVisible(false);
    coverStrip(false);
}

void Album::startHold() {
    holdingBin = true;
    binSound.start(Sound::BinFill);
    binFill->stopAllActions();
    binFill->setScale(1, 0);
    binFill->setVisible(true);
    binFill->runAction(engine::Sequence::create(engine::ScaleTo::create(kHoldToDiscard, 1.0f, 1.0f),
                                                engine::CallFunc::create([this] { discardOpenPicture(); })));
}

void Album::stopHold() {
    holdingBin = false;
    binSound.stop();
    if (!binFill) return;
    binFill->stopAllActions();
    binFill->setScale(1, 0);
    binFill->setVisible(false);
}

void Album::discardOpenPicture() {
    holdingBin = false;
    binFill->setVisible(false);
    if (openIndex < 0) return;
    const std::string name = pictures[size_t(openIndex)];
    // The browser's storage answers after this frame; by then the player may have left.
    engine::Ptr<Album> self(this);
    engine::Gallery::instance().discard(name, [self, name](const std::string& path, const std::string&) {
        if (!self->isRunning()) return;
        // Not thrown away: the gallery has said why, and the picture stays in the album.
        if (path.empty()) self->binRefused();
        else self->pictureDiscarded(name);
    });
}

void Album::binRefused() {
    ++binRefusals;
    for (engine::Sprite* part : {binButton, binGlyph}) {
        part->stopAllActions();
        part->setRotation(0);
        std::vector<engine::Ptr<engine::FiniteTimeAction>> wobble;
        for (int i = 0; i < kShakes; ++i) {
            wobble.push_back(engine::RotateTo::create(kShakeStep, -kShakeDegrees));
            wobble.push_back(engine::RotateTo::create(kShakeStep, kShakeDegrees));
        }
        wobble.push_back(engine::RotateTo::create(kShakeStep / 2, 0));
        part->runAction(engine::Sequence::createWithActions(std::move(wobble)));
    }
}

void Album::pictureDiscarded(const std::string& name) {
    const int index = unlist(name);
    if (index < 0) return;
    ++discarded;
    sounds::play(Sound::BinCrumple);
    if (openIndex < 0) return;
    if (pictures.empty()) {
        closePicture();
        relayout();
        return;
    }
    // The next older picture takes its place; after the oldest, the one before it; one that
    // cannot be read is passed over the same way.
    openIndex = std::min(index, int(pictures.size()) - 1);
    openPicture(openIndex, 0);
}
