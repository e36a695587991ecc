#include "engine/runtime/FrameRenderer.h"

#include <algorithm>

#include "engine/runtime/Director.h"

namespace engine {

namespace {
constexpr Color4B kBackground{0, 0, 0, 255};
}

FrameRenderer::FrameRenderer(int width, int height) : FrameRenderer(width, height, Options()) {}

FrameRenderer::FrameRenderer(int width, int height, Options options)
    : options_(options), frame_(width, height), workers_(options.threads) {}

PixelRect FrameRenderer::render() {
    std::swap(current_, previous_);
    current_.clear();
    Canvas recorder = Canvas::recorder(frame_.width(), frame_.height(), current_);
    Director::instance().drawScene(recorder);

    if (!valid_ || !options_.onlyChanges)
        damage_.assign(1, frame_.bounds());
    else
        damage_ = DrawList::damage(previous_, current_);
    valid_ = true;
    // The textures of the last frame are no longer needed once the changes are known.
    previous_.clear();
    PixelRect changed;
    for (const PixelRect& r : damage_) changed = changed.unite(r);
    if (!changed.empty()) draw(damage_);
    return changed;
}

// The rows from the top of the first rectangle to the bottom of the last are split into a few
// bands per thread, each about the same work (DrawList::bandEdges); each band clears and draws
// the parts of the rectangles in its rows.
void FrameRenderer::draw(const std::vector<PixelRect>& rects) {
    int64_t pixels = 0;
    for (const PixelRect& r : rects) pixels += r.area();
    const int bands = pixels >= options_.bandMinimumPixels ? workers_.bands() : 1;
    const std::vector<int> edges = bands > 1 ? current_.bandEdges(rects, bands)
                                             : std::vector<int>{0, frame_.height()};
    uint8_t* target = frame_.pixels();
    const int w = frame_.width(), h = frame_.height();
    workers_.run(bands, [&](int band) {
        const PixelRect rowsOfBand{0, edges[size_t(band)], w, edges[size_t(band) + 1]};
        if (rowsOfBand.empty()) return;
        Canvas canvas(w, h, target);
        for (const PixelRect& r : rects) {
            const PixelRect part = r.intersect(rowsOfBand);
            if (part.empty()) continue;
            canvas.setClip(part);
            canvas.clear(kBackground);
            current_.replay(canvas, part);
        }
    });
}

}  // namespace engine
