#pragma once
// A premultiplied RGBA8 pixel target and the drawing calls the scene graph makes on it.
// Target space: pixels, origin bottom-left, y up (row 0 of `pixels()` is the top row).
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Blend.h"

namespace engine {

class Texture2D;

struct QuadDraw {
    const Texture2D* texture = nullptr;
    // Region of the texture in texture pixels, origin top-left.
    Rect textureRect;
    // The quad covers (0,0)..(size) in node space; `toTarget` maps node space to target space.
    Size size;
    AffineTransform toTarget;
    // Straight (not premultiplied) tint; `a` is the opacity.
    Color4B color{255, 255, 255, 255};
    BlendFunc blend = kBlendNormal;
    bool flipX = false, flipY = false;
};

struct Vertex {
    Vec2 position;   // target space
    Vec2 texCoord;   // 0..1, origin top-left of the texture
    Color4B color;   // straight tint with opacity in a
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t* pixels() { return pixels_.data(); }
    const uint8_t* pixels() const { return pixels_.data(); }

    void clear(Color4B color);
    void drawQuad(const QuadDraw& quad);
    // Triangles, three vertices each; a null texture draws solid vertex colour.
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count,
                       BlendFunc blend);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
