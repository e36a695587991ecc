// The album's strip: one menu item a column of three frames, newest picture first, top to
// bottom then left to right, on the kit's sideways scroller. Only the columns in view (and
// one beyond each side) hold their frames and thumbnails, so what the album holds in memory
// is what is on screen, however many pictures there are.
#include <algorithm>
#include <cmath>

#include "AssetNames.h"
#include "album/Album.h"
#include "Sounds.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Gallery.h"
#include "engine/runtime/Director.h"

namespace {

constexpr float kStripCentreY = 455;
constexpr int kColumnPadding = 20;
constexpr float kRowStep = 282;    // between the frames of a column
constexpr float kThumbRaise = 1;   // the frame's card sits a little above its shadow

}  // namespace

void Album::buildStrip() {
    if (pictures.empty()) return;
    std::vector<engine::Ptr<engine::MenuItem>> items;
    const int count = (int(pictures.size()) + kRows - 1) / kRows;
    for (int c = 0; c < count; ++c) {
        engine::Ptr<engine::MenuItemImage> column =
            engine::MenuItemImage::create(assets::file("Album_Column.png"), assets::file("Album_Column.png"),
                                          engine::makeMenuCallback(this, &Album::columnTapped));
        column->setTag(c);
        column->setName("columns[" + std::to_string(c) + "]");
        columns.push_back(column.get());
        items.push_back(column);
    }
    engine::Ptr<NuvScroll> scroller =
        NuvScroll::create(items, kColumnPadding, {0, kStripCentreY}, SlideDirectionHorizontal);
    if (!scroller) {
        columns.clear();
        return;
    }
    scroller->setName("strip");
    // Columns that fit in the window have nowhere to scroll to.
    scroller->offScrolling(2 * scroller->rowHalfWidth <= winSize.width);
    addChild(scroller.get());
    strip = scroller.get();
}

void Album::removeStrip() {
    if (strip) strip->removeFromParent();
    strip = nullptr;
    columns.clear();
    loadedColumns.clear();
}

void Album::coverStrip(bool covered) {
    if (!strip) return;
    strip->applyHidden(covered);
    strip->touchOff(covered);
}

bool Album::columnInView(int column) const {
    const engine::MenuItemImage* item = columns[size_t(column)];
    const float centre = strip->getPositionX() + strip->menu->getPositionX() + item->getPositionX();
    const float half = item->getContentSize().width / 2;
    const float ahead = kColumnsAhead * (2 * half + kColumnPadding);
    return centre + half >= -ahead && centre - half <= winSize.width + ahead;
}

void Album::refreshThumbnails() {
    if (relayoutPending) relayout();
    if (!strip || !strip->menu) return;
    remakeThumbnailsForScale();
    for (int c = 0; c < int(columns.size()); ++c) {
        const bool wanted = columnInView(c);
        if (wanted && !loadedColumns.count(c)) loadColumn(c);
        else if (!wanted && loadedColumns.count(c)) unloadColumn(c);
        // A picture found unreadable moves every later one up: lay out again and start over
        // (each time with one picture fewer).
        if (relayoutPending) {
            relayout();
            if (!strip || !strip->menu) return;
            c = -1;
        }
    }
}

void Album::loadColumn(int column) {
    engine::MenuItemImage* item = columns[size_t(column)];
    engine::Ptr<engine::Node> cells = engine::Node::create();
    cells->setName("cells");
    const engine::Size size = item->getContentSize();
    std::vector<std::string> unreadable;
    for (int r = 0; r < kRows; ++r) {
        const size_t index = size_t(column * kRows + r);
        if (index >= pictures.size()) break;
        const engine::Vec2 at{size.width / 2, size.height - kRowStep / 2 - kRowStep * float(r)};
        engine::Ptr<engine::Sprite> frame = engine::Sprite::create(assets::file("Album_Frame.png"));
        frame->setName("frames[" + std::to_string(index) + "]");
        frame->setPosition(at);
        cells->addChild(frame.get());

        std::string why;
        std::optional<engine::Image> thumb = engine::Gallery::instance().thumbnail(pictures[index], &why);
        if (!thumb) {
            unreadable.push_back(pictures[index]);
            continue;
        }
        engine::Ptr<engine::Texture2D> texture =
            engine::Texture2D::createWithPixels(thumb->width, thumb->height, std::move(thumb->rgba), pictures[index]);
        if (!texture) continue;
        // Made for the screen's pixels: at scale 2 twice the pixels cover the same points.
        texture->setContentScale(float(thumbnailScale));
        engine::Ptr<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
        sprite->setName("thumbnails[" + std::to_string(index) + "]");
        sprite->setPosition(at.x, at.y + kThumbRaise);
        // Thumbnails fit the frame whatever size they were made at.
        const engine::Size points = texture->contentSize();
        const float fit = std::min(float(engine::Gallery::kThumbnailWidth) / points.width,
                                   float(engine::Gallery::kThumbnailHeight) / points.height);
        sprite->setScale(fit);
        cells->addChild(sprite.get());
    }
    item->addChild(cells.get());
    loadedColumns.insert(column);
    // The gallery has logged why.
    for (const std::string& name : unreadable) skipPicture(name);
}

// The window moved to a screen of other pixels (or was made another size): the columns in
// view take thumbnails made for it.
void Album::remakeThumbnailsForScale() {
    const int scale = engine::Gallery::instance().thumbnailScale();
    if (scale == thumbnailScale) return;
    thumbnailScale = scale;
    while (!loadedColumns.empty()) unloadColumn(*loadedColumns.begin());
}

void Album::unloadColumn(int column) {
    engine::MenuItemImage* item = columns[size_t(column)];
    while (engine::Node* cells = item->getChildByName("cells")) item->removeChild(cells);
    loadedColumns.erase(column);
}

void Album::columnTapped(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItemImage*>(sender);
    if (!item || !strip || openIndex >= 0) return;
    // The scroller keeps the window point of the finger; the row is where it lay in the column.
    const engine::Vec2 local = item->convertToNodeSpace(strip->lastTouch);
    const int row = int(std::floor((item->getContentSize().height - local.y) / kRowStep));
    if (row < 0 || row >= kRows) return;
    const int index = item->getTag() * kRows + row;
    if (index >= int(pictures.size())) return;
    playSound(Sound::Click);
    openPicture(index, 0);
}

int Album::unlist(const std::string& name) {
    auto it = std::find(pictures.begin(), pictures.end(), name);
    if (it == pictures.end()) return -1;
    const int index = int(it - pictures.begin());
    pictures.erase(it);
    relayoutPending = true;
    return index;
}

void Album::skipPicture(std::string name) {
    const int index = unlist(name);
    if (index < 0) return;
    skipped.push_back(name);
    if (openIndex > index) --openIndex;
}

void Album::relayout() {
    relayoutPending = false;
    const float x = strip && strip->menu ? strip->menu->getPositionX() : 0;
    removeStrip();
    buildStrip();
    // Where the player had scrolled to, as far as the shorter strip reaches.
    if (strip && strip->menu && !strip->scrollingDisabled)
        strip->menu->setPositionX(std::max(std::min(x, strip->rowHalfWidth), winSize.width - strip->rowHalfWidth));
    if (openIndex >= 0) coverStrip(true);
    showEmptyIfNone();
}
