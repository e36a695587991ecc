#pragma once
// The draws of one frame, kept so that the frame can be drawn later, a band or a rectangle at
// a time, and compared with the next frame's to find the pixels that can have changed.
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Canvas.h"
#include "engine/render/PixelRect.h"

namespace engine {

class DrawList {
public:
    void clear();
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }

    // What a canvas of width x height would draw; the list holds on to the textures.
    void addQuad(const QuadDraw& quad, int width, int height);
    void addTriangles(const Texture2D* texture, const Vertex* vertices, size_t count, BlendFunc blend,
                      int width, int height);

    // One kept draw: a quad, or triangles (vertexCount > 0) with the quad's texture and blend.
    struct Entry {
        const QuadDraw& quad;
        const Vertex* vertices;
        uint32_t vertexCount;
        PixelRect box;
    };
    Entry at(size_t i) const {
        const Command& c = commands_[i];
        return {c.quad, vertices_.data() + c.firstVertex, c.vertexCount, c.box};
    }

    // Draws every kept draw that touches `clip` into `target`, clipped to it.
    void replay(Canvas& target, const PixelRect& clip) const;

    // Splits the rows from the top of `rects` to the bottom of the last into `count` bands of
    // about the same work, drawing these draws and clearing under them: `count` + 1 row
    // edges, the first the top and the last the bottom (a band may be empty). Work follows
    // the pixels each draw covers, not the rows, so rows under many draws get thinner bands.
    std::vector<int> bandEdges(const std::vector<PixelRect>& rects, int count) const;

    // The pixels whose colour can differ between drawing `before` and drawing `after` on the
    // same background: at most `maxRects` rectangles, none when the two draw the same.
    static std::vector<PixelRect> damage(const DrawList& before, const DrawList& after,
                                         size_t maxRects = 8);

private:
    struct Command {
        QuadDraw quad;  // for triangles: the texture and the blend only
        Ptr<Texture2D> keep;
        uint64_t textureVersion = 0;
        uint32_t firstVertex = 0, vertexCount = 0;  // triangles when vertexCount > 0
        PixelRect box;  // every pixel it may write lies inside
        // What drawing it costs on each row of its box, in about nanoseconds: a share of the
        // box's pixels covered, each at a price, and a price for each run.
        float coverage = 1, pixelCost = 1, runCost = 0;
    };
    static void setCosts(Command& c, double coveredArea, bool filtered);
    static bool sameDraw(const DrawList& a, const Command& x, const DrawList& b, const Command& y);

    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
