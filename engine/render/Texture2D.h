#pragma once
// An image in memory: premultiplied RGBA8, rows top to bottom.
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // `pixels` holds width*height*4 premultiplied bytes, top row first.
    static Ptr<Texture2D> createWithPixels(int width, int height, std::vector<uint8_t> pixels,
                                           std::string name = "");
    // The visible stand-in for an image that could not be read.
    static Ptr<Texture2D> createPlaceholder(std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    // The size in points: pixels over the content scale the image was made for.
    Size contentSize() const { return Size(float(width_) / contentScale_, float(height_) / contentScale_); }
    float contentScale() const { return contentScale_; }
    void setContentScale(float pixelsPerPoint) { contentScale_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1; }
    const uint8_t* pixels() const { return pixels_.data(); }
    // Marks the pixels as changing from now on: see rowCoverage().
    uint8_t* mutablePixels() {
        mutable_ = true;
        return pixels_.data();
    }
    // The file (asset name or path) the texture came from; empty for generated ones.
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    // True when every pixel has alpha 255 (lets the rasterizer copy instead of blend).
    bool isOpaque() const { return opaque_; }

    // Columns [begin, end) of one row outside which every texel is zero; {width, 0} when the
    // whole row is.
    struct RowSpan {
        int32_t begin, end;
    };
    // The clear margins of the rows, so that the rasterizer can skip them: the union of the
    // spans of any range of rows in constant time.
    struct RowCoverage {
        // levels[k * height + y]: the union over rows y .. y + 2^k - 1.
        std::vector<RowSpan> levels;
        // Per row, its longest stretch of opaque texels (begin >= end when it has none).
        std::vector<RowSpan> opaque;
        int height = 0;
        // Rows first..last, first <= last.
        RowSpan rows(int first, int last) const {
            int k = std::bit_width(unsigned(last - first + 1)) - 1;
            const RowSpan& a = levels[size_t(k) * size_t(height) + size_t(first)];
            const RowSpan& b = levels[size_t(k) * size_t(height) + size_t(last - (1 << k) + 1)];
            return {a.begin < b.begin ? a.begin : b.begin, a.end > b.end ? a.end : b.end};
        }
    };
    // Worked out on first use. Null once mutablePixels() has been called: pixels painted into
    // afterwards would not be in it.
    const RowCoverage* rowCoverage() const;

    // Moves on whenever pixels painted after creation change, so that a frame showing the
    // texture knows it has to be drawn again.
    uint64_t version() const { return version_.load(std::memory_order_relaxed); }
    void markChanged() { version_.fetch_add(1, std::memory_order_relaxed); }

    // How many times, since launch, a texture has come down to a single holder. A cache
    // that holds textures can have something to drop only when this has moved.
    static uint64_t lastHolderEvents() { return lastHolderEvents_.load(std::memory_order_relaxed); }

private:
    Texture2D() { watchLastHolder(); }
    void lastHolderLeft() const override { lastHolderEvents_.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> lastHolderEvents_{0};

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string name_;
    float contentScale_ = 1;
    bool placeholder_ = false;
    bool opaque_ = false;
    bool mutable_ = false;
    std::atomic<uint64_t> version_{0};
    mutable std::once_flag coverageOnce_;
    mutable RowCoverage coverage_;
};

}  // namespace engine
