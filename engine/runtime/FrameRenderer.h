#pragma once
// Draws the running scene into a frame that lives from one frame to the next. The scene is
// first kept as a draw list; a frame that draws exactly what the last one drew is left as it
// is, and otherwise only the rectangles under the draws that changed are drawn again, split
// into horizontal bands drawn on several threads. Every way gives the same pixels as drawing
// the whole frame on one thread.
#include <memory>
#include <vector>

#include "engine/render/BandWorkers.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelRect.h"

namespace engine {

class FrameRenderer {
public:
    struct Options {
        int threads = 0;           // 0: one per core, up to BandWorkers::kMaxThreads
        bool onlyChanges = true;   // false: every frame is drawn whole
        // Changes smaller than this many pixels are drawn on one thread: waking the others
        // would cost more than it saves.
        int64_t bandMinimumPixels = 64 * 1024;
    };
    FrameRenderer(int width, int height);
    FrameRenderer(int width, int height, Options options);

    // Draws the running scene. Returns the part of the frame that changed; empty when
    // nothing did.
    PixelRect render();
    // The next render draws the whole frame.
    void invalidate() { valid_ = false; }

    const Canvas& frame() const { return frame_; }
    int width() const { return frame_.width(); }
    int height() const { return frame_.height(); }
    int threads() const { return workers_.threads(); }
    // The draw list of the last render, and the rectangles it drew again.
    const DrawList& drawList() const { return current_; }
    const std::vector<PixelRect>& lastDamage() const { return damage_; }

private:
    void draw(const std::vector<PixelRect>& rects);

    Options options_;
    Canvas frame_;
    DrawList current_, previous_;
    BandWorkers workers_;
    std::vector<PixelRect> damage_;
    bool valid_ = false;
};

}  // namespace engine
