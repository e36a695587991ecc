// The album's scene: its background, title and back button, the strip or the friendly
// picture of an empty album, the back key, the touches of the open picture, and its state.
#include "album/Album.h"

#include <filesystem>
#include <utility>

#include "AssetNames.h"
#include "Globals.h"
#include "SceneRouter.h"
#include "SoundPlayer.h"
#include "demoClass.h"
#include "WindowPoint.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/DesignSpace.h"
#include "Sounds.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/resources/Gallery.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/StateWriter.h"

namespace {

const engine::Vec2 kTitleAt{414, 962};
// The back button's centre line, and the room kept between the button and the window's left
// edge: the button is placed by its own width, so a wider one never reaches past the edge.
constexpr float kBackCentreY = 962;
constexpr float kBackMargin = 16;
const engine::Vec2 kEmptyAt{384, 480};

}  // namespace

engine::Ptr<engine::Scene> Album::scene() {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    if (engine::Ptr<Album> layer = create()) scene->addChild(layer.get());
    return scene;
}

engine::Ptr<Album> Album::create() { return engine::makeInit<Album>(); }

bool Album::init() {
    if (!Layer::init()) return false;
    demoClass::NuvPromotion_HideMoreButton();
    demoClass::NuvPromotion_ShowHomeScreenPopup(false);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    winSize = engine::Director::instance().getWinSize();
    thumbnailScale = engine::Gallery::instance().thumbnailScale();

    // A picture without a thumbnail (kept before the album made them) gets it when its column
    // first comes into view; one that cannot be read then is skipped and left where it is. An
    // empty file is known for one at once.
    engine::Gallery& gallery = engine::Gallery::instance();
    const std::vector<std::string> names = gallery.pictureNames(&listError);
    for (const std::string& name : names) {
        std::error_code ec;
        if (!gallery.hasThumbnail(name) && std::filesystem::file_size(gallery.directory() + name, ec) == 0 && !ec &&
            !gallery.thumbnail(name))
            skipped.push_back(name);
        else
            pictures.push_back(name);
    }
    // Only a whole listing says which pictures are gone.
    if (listError.empty()) gallery.dropStaleThumbnails(names);

    engine::Ptr<engine::Sprite> background = engine::Sprite::create(assets::file("Album_Bg.jpeg"));
    background->setName("backgroundSprite");
    background->setPosition(winSize.width / 2, winSize.height / 2);
    background->setScale(engine::DesignSpace(winSize).scaleX(), engine::DesignSpace(winSize).scaleY());
    addChild(background.get());
    backgroundSprite = background.get();

    engine::Ptr<engine::Sprite> title = engine::Sprite::create(assets::file("Album_Title.png"));
    title->setName("titleSprite");
    title->setPosition(kTitleAt);
    addChild(title.get());
    titleSprite = title.get();

    engine::Ptr<engine::Sprite> empty = engine::Sprite::create(assets::file("Album_Empty.png"));
    empty->setName("emptyPicture");
    empty->setPosition(kEmptyAt);
    addChild(empty.get());
    emptyPicture = empty.get();

    buildStrip();
    showEmptyIfNone();
    buildPictureView();
    refreshThumbnails();

    engine::Ptr<engine::MenuItemImage> back = engine::MenuItemImage::create(
        assets::file("back_choose.png"), assets::file("back_choose.png"), [this](engine::Ref*) { goBack(); });
    back->setName("backButton");
    engine::Ptr<engine::Menu> menu = engine::Menu::createWithItems({back});
    menu->setName("backMenu");
    menu->setPosition(backButtonCentre(*back));
    addChild(menu.get(), 30);  // above the open picture too
    backMenu = menu.get();
    backButton = back.get();

    schedule(ENGINE_SELECTOR(Album, refreshThumbnails));
    return true;
}

void Album::showEmptyIfNone() {
    emptyPicture->setVisible(pictures.empty());
    // Said once as the album is found empty, or as its last picture goes.
    if (pictures.empty() && !emptySaid) sounds::play(Sound::AlbumEmpty);
    emptySaid = pictures.empty();
}

engine::Vec2 Album::backButtonCentre(const engine::Node& button) const {
    return {kBackMargin + button.boundingBox().size.width / 2, kBackCentreY};
}

bool Album::onEmptyPicture(engine::Vec2 p) const {
    return openIndex < 0 && emptyPicture->isVisible() && emptyPicture->boundingBox().containsPoint(p);
}

// "Paint a picture!": the way to a picture is a character to groom first.
void Album::paintAPicture() {
    playSound(Sound::Click);
    router::open(SceneId::CharacterSelection);
}

void Album::goBack() {
    playSound(Sound::Click);
    if (openIndex >= 0) {
        closePicture();
        return;
    }
    router::back(SceneId::Album);
}

void Album::keyBackClicked() { goBack(); }

// Only the open picture and the empty album's picture take touches here: the strip and the back
// button have their own.
void Album::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const engine::Vec2 p = windowPoint(touches);
    emptyPicturePressed = onEmptyPicture(p);
    if (openIndex < 0) return;
    touchStart = p;
    swiping = false;
    if (binButton->boundingBox().containsPoint(p)) {
        startHold();
    } else if (shareButton->isVisible() && shareButton->boundingBox().containsPoint(p)) {
        playSound(Sound::OtherButton);
        engine::Gallery::instance().offer(pictures[size_t(openIndex)]);
    } else {
        swiping = true;
    }
}

void Album::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || openIndex < 0) return;
    // A finger that slides off the bin lets go of it.
    if (holdingBin && !binButton->boundingBox().containsPoint(windowPoint(touches))) stopHold();
}

void Album::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // A tap on the empty album's picture: the finger went down and came up on it.
    if (std::exchange(emptyPicturePressed, false) && onEmptyPicture(windowPoint(touches))) {
        paintAPicture();
        return;
    }
    if (openIndex < 0) return;
    if (holdingBin) stopHold();
    if (!swiping) return;
    swiping = false;
    const float dx = windowPoint(touches).x - touchStart.x;
    // Swiping left shows the next (older) picture, right the previous (newer) one.
    if (dx <= -kSwipeDistance && openIndex + 1 < int(pictures.size())) {
        sounds::play(Sound::AlbumPage);
        openPicture(openIndex + 1, 1);
    } else if (dx >= kSwipeDistance && openIndex > 0) {
        sounds::play(Sound::AlbumPage);
        openPicture(openIndex - 1, -1);
    }
}

void Album::touchesCancelled(const std::vector<engine::Touch*>& touches) {
    (void)touches;
    emptyPicturePressed = false;
    if (holdingBin) stopHold();
    swiping = false;
}

void Album::describeState(engine::StateWriter& w) const {
    w.field("winSize", winSize);
    w.field("pictures", pictures);
    w.field("skipped", skipped);
    w.field("listError", listError);
    w.field("openIndex", openIndex);
    w.field("openPicture", openIndex >= 0 ? pictures[size_t(openIndex)] : std::string());
    std::vector<int> loaded(loadedColumns.begin(), loadedColumns.end());
    w.field("loadedColumns", loaded);
    w.field("thumbnailScale", thumbnailScale);
    w.field("holdingBin", holdingBin);
    w.field("discarded", discarded);
    w.field("binRefused", binRefusals);
    w.field("canShare", engine::Gallery::instance().canOffer());
    if (strip) strip->describeMembers(w, "strip.");
}
