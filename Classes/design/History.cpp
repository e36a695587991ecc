/*
 * Records drawing steps as differences and moves the page back and forth through them. The first
 * announced change opens a step, and old tiles and sticker looks are copied into pending_ before
 * they are altered. Committing compares those copies with the page and keeps only what differs.
 * Undo and redo close any open step first, then exchange a step's contents with the page. A tile
 * is flagged in saved_ exactly while pending_ holds its copy.
 */
#include "design/History.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Canvas.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"

namespace {

constexpr int T = PaintHistory::kTilePixels;

}  // namespace

// Tile counts round up so that a partial tile at the edge is covered: 100 pixels give (100 + 15) /
// 16 = 7 columns, the last 4 pixels wide. The canvas is held by reference and must outlive the
// history.
PaintHistory::PaintHistory(engine::RenderTexture& canvas, engine::Size points, Stickers stickers)
    : canvas_(canvas),
      scaleX_(points.width > 0 ? canvas.pixelWidth() / points.width : 1),
      scaleY_(points.height > 0 ? canvas.pixelHeight() / points.height : 1),
      columns_((canvas.pixelWidth() + T - 1) / T),
      rows_((canvas.pixelHeight() + T - 1) / T),
      stickers_(std::move(stickers)),
      saved_(size_t(columns_) * rows_, false) {}

void PaintHistory::open() {
    if (open_) return;
    open_ = true;
    pending_ = {};
}

void PaintHistory::tileRange(const engine::Rect& box, int& c0, int& r0, int& c1, int& r1) const {
    // Points (y up) to pixel rows (top first); a pixel more on each side for the stamp's rim.
    const float left = box.minX() * scaleX_ - 1, right = box.maxX() * scaleX_ + 1;
    // With 160 pixel rows at 2 pixels per point, a box from y 10 to 20 gives top (80 - 20) * 2 - 1
    // = 119 and bottom (80 - 10) * 2 + 1 = 141, so tile rows 7 to 8.
    const float top = (canvas_.pixelHeight() / scaleY_ - box.maxY()) * scaleY_ - 1;
    const float bottom = (canvas_.pixelHeight() / scaleY_ - box.minY()) * scaleY_ + 1;
    // Clamping would also pull a box wholly outside onto the edge tiles, so the unclamped limits
    // are tested below; c1 less than c0 then leaves willPaint's inner loop empty.
    auto cell = [](float v, int count) { return std::clamp(int(std::floor(v / T)), 0, count - 1); };
    c0 = cell(left, columns_);
    c1 = cell(right, columns_);
    r0 = cell(top, rows_);
    r1 = cell(bottom, rows_);
    // A box wholly off the canvas reaches no tile.
    if (right < 0 || left >= canvas_.pixelWidth() || bottom < 0 || top >= canvas_.pixelHeight()) c1 = c0 - 1;
}

void PaintHistory::willPaint(const engine::Rect& pointsBox) {
    open();
    int c0, r0, c1, r1;
    tileRange(pointsBox, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) saveTile(r * columns_ + c);
}

void PaintHistory::willPaintEverything() {
    open();
    for (int i = 0; i < columns_ * rows_; ++i) saveTile(i);
}

// Only the first look in a step is kept; a later one would already include part of the change.
void PaintHistory::willChangeSticker(int tag) {
    open();
    for (const StickerChange& s : pending_.stickers)
        if (s.tag == tag) return;
    pending_.stickers.push_back({tag, stickers_.look(tag)});
}

// A second copy within the step would contain the step's own paint, so a flagged tile is skipped.
void PaintHistory::saveTile(int index) {
    if (saved_[size_t(index)]) return;
    saved_[size_t(index)] = true;
    pending_.tiles.push_back(readTile(index));
}

PaintHistory::Tile PaintHistory::readTile(int index) const {
    const engine::Canvas& c = canvas_.canvas();
    // With 7 columns, tile 9 is column 2 of row 1 and starts at pixel 32, 16.
    const int x0 = index % columns_ * T, y0 = index / columns_ * T;
    const int w = std::min(T, c.width() - x0), h = std::min(T, c.height() - y0);
    std::vector<uint32_t> raw(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&raw[size_t(y) * w], c.pixels() + (size_t(y0 + y) * c.width() + x0) * 4, size_t(w) * 4);
    Tile tile{index, false, {}};
    if (std::all_of(raw.begin(), raw.end(), [](uint32_t p) { return p == 0; })) return tile;
    std::vector<uint32_t> runs;
    // Each run costs two numbers, so 3 runs in a 256-pixel tile take 6, while 128 runs save
    // nothing and the raw pixels stay. The loop gives up once that point is reached. Equal pixels
    // always encode alike, which commit relies on when comparing tiles.
    for (size_t i = 0; i < raw.size() && runs.size() < raw.size();) {
        size_t j = i + 1;
        while (j < raw.size() && raw[j] == raw[i]) ++j;
        runs.push_back(uint32_t(j - i));
        runs.push_back(raw[i]);
        i = j;
    }
    if (runs.size() < raw.size()) {
        tile.runs = true;
        tile.pixels = std::move(runs);
    } else {
        tile.pixels = std::move(raw);
    }
    tile.pixels.shrink_to_fit();
    return tile;
}

void PaintHistory::writeTile(const Tile& tile) {
    engine::Canvas& c = canvas_.canvas();
    const int x0 = tile.index % columns_ * T, y0 = tile.index / columns_ * T;
    const int w = std::min(T, c.width() - x0), h = std::min(T, c.height() - y0);
    std::vector<uint32_t> raw;
    if (tile.pixels.empty()) raw.assign(size_t(w) * h, 0);
    else if (!tile.runs) raw = tile.pixels;
    else
        for (size_t i = 0; i + 1 < tile.pixels.size(); i += 2) raw.insert(raw.end(), tile.pixels[i], tile.pixels[i + 1]);
    if (raw.size() != size_t(w) * h) return;  // never written by this canvas
    for (int y = 0; y < h; ++y)
        std::memcpy(c.pixels() + (size_t(y0 + y) * c.width() + x0) * 4, &raw[size_t(y) * w], size_t(w) * 4);
}

void PaintHistory::commit() {
    if (!open_) return;
    open_ = false;
    Step step;
    for (Tile& tile : pending_.tiles) {
        // Cleared for unchanged tiles too, or the next step could not save them.
        saved_[size_t(tile.index)] = false;
        if (!(readTile(tile.index) == tile)) step.tiles.push_back(std::move(tile));
    }
    for (StickerChange& s : pending_.stickers)
        if (!(stickers_.look(s.tag) == s.look)) step.stickers.push_back(s);
    pending_ = {};
    // Leaving before the resize means a step that changed nothing does not cost the player the
    // redoable steps.
    if (step.tiles.empty() && step.stickers.empty()) return;
    step.tiles.shrink_to_fit();
    // With 5 steps and 2 undone, done_ is 3: the last two go, the new one makes 4, and done_
    // becomes 4.
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    if (steps_.size() > size_t(kSteps)) steps_.erase(steps_.begin());
    done_ = steps_.size();
}

void PaintHistory::swap(Step& step) {
    for (Tile& tile : step.tiles) {
        // The page is read before it is overwritten, so swapping the same step twice restores it.
        Tile now = readTile(tile.index);
        writeTile(tile);
        tile = std::move(now);
    }
    if (!step.tiles.empty()) canvas_.getTexture()->markChanged();
    for (StickerChange& s : step.stickers) {
        const StickerLook now = stickers_.look(s.tag);
        stickers_.apply(s.tag, s.look);
        s.look = now;
    }
}

// Committing first makes a stroke still under way the newest step, and so the one taken back.
bool PaintHistory::undo() {
    commit();
    if (!canUndo()) return false;
    swap(steps_[--done_]);
    return true;
}

// If the commit keeps a new step, nothing is left to redo and this returns false.
bool PaintHistory::redo() {
    commit();
    if (!canRedo()) return false;
    swap(steps_[done_++]);
    return true;
}

// Counts capacity, not size, as that is what is allocated; the step still being recorded is left
// out.
size_t PaintHistory::bytes() const {
    size_t total = 0;
    for (const Step& step : steps_) {
        total += step.tiles.capacity() * sizeof(Tile) + step.stickers.capacity() * sizeof(StickerChange);
        for (const Tile& tile : step.tiles) total += tile.pixels.capacity() * sizeof(uint32_t);
    }
    return total;
}
