#pragma once
// What the undo button takes back: the last steps of the drawing (a stroke or dot, a sticker
// placed, dragged, flipped or pinched, the bin's clear), newest last, at most kSteps of them.
//
// A step keeps only what it changed: the canvas's tiles its stamps reached, as they were
// before, and the stickers it moved, as they were before. Undoing swaps those with what the
// page holds now, so the same step then holds what redo puts back; the page is never copied
// whole. A tile that held no paint costs nothing but its number, and a tile's pixels are kept
// as runs of one colour where that is smaller (paint is mostly flat colour).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class RenderTexture;
}

class PaintHistory {
public:
    static constexpr int kSteps = 30;
    static constexpr int kTilePixels = 16;  // a tile's side

    // How a sticker looks on the page, all of it a step can change.
    struct StickerLook {
        bool shown = false;
        engine::Vec2 position;
        float scaleX = 1, scaleY = 1;
        bool flipX = false;
        bool operator==(const StickerLook&) const = default;
    };
    // The page's stickers, by tag: how one looks now (settled: where a glide will end), and
    // giving it a look (which ends any glide).
    struct Stickers {
        std::function<StickerLook(int tag)> look;
        std::function<void(int tag, const StickerLook&)> apply;
    };

    // `canvas` is sized in points (`points`), its pixels at whatever scale it has.
    PaintHistory(engine::RenderTexture& canvas, engine::Size points, Stickers stickers);

    // ---- Recording one step ----
    // The step under way, opened by the first change and ended by `commit`.
    void willPaint(const engine::Rect& pointsBox);  // before stamps land inside the box
    void willPaintEverything();                     // before the whole canvas changes
    void willChangeSticker(int tag);                // before a sticker changes
    // Ends the step under way: kept when it changed anything, dropping what undo had taken
    // back (a new step cannot be redone over) and the oldest step beyond kSteps.
    void commit();
    bool recording() const { return open_; }

    // ---- Going back and forth ----
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    bool undo();  // false when there is nothing to undo
    bool redo();

    size_t steps() const { return steps_.size(); }
    size_t undoable() const { return done_; }
    // Memory held by the steps' pixels, in bytes.
    size_t bytes() const;

private:
    // A tile's pixels, row by row: empty = no paint at all; else raw, or runs of (count, pixel).
    struct Tile {
        int index = 0;
        bool runs = false;
        std::vector<uint32_t> pixels;
        bool operator==(const Tile&) const = default;
    };
    struct StickerChange {
        int tag = 0;
        StickerLook look;
    };
    struct Step {
        std::vector<Tile> tiles;
        std::vector<StickerChange> stickers;
    };

    void open();
    void saveTile(int index);
    // The tile `index` of the canvas as it is now, and put back.
    Tile readTile(int index) const;
    void writeTile(const Tile& tile);
    void swap(Step& step);
    void tileRange(const engine::Rect& pointsBox, int& c0, int& r0, int& c1, int& r1) const;

    engine::RenderTexture& canvas_;
    float scaleX_, scaleY_;  // pixels per point
    int columns_, rows_;
    Stickers stickers_;

    std::vector<Step> steps_;
    size_t done_ = 0;  // steps_[0, done_) are on the page; the rest can be redone
    bool open_ = false;
    Step pending_;
    std::vector<bool> saved_;  // tiles already in pending_
};
