#pragma once
// A premultiplied RGBA8 pixel target and the drawing calls the scene graph makes on it.
// Target space: pixels, origin bottom-left, y up (row 0 of `pixels()` is the top row).
// A pixel is covered when its centre lies inside the shape: left and top edges are inside,
// right and bottom edges outside, so shapes that share an edge never both cover a pixel.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Blend.h"
#include "engine/render/PixelRect.h"

namespace engine {

class Texture2D;
class DrawList;

struct QuadDraw {
    // Null draws the quad in solid `color`.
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
    // A stamp: each pixel takes the one texel nearest its centre instead of a filtered mix of
    // four, so a hard-edged image keeps hard edges at any sub-pixel offset; under the erasing
    // blend it clears every pixel it covers at all, however faint the texel.
    bool hardStamp = false;
};

struct Vertex {
    Vec2 position;   // target space
    Vec2 texCoord;   // 0..1, origin top-left of the texture
    Color4B color;   // straight tint with opacity in a
};

class Canvas {
public:
    Canvas(int width, int height);
    // Draws into memory owned elsewhere (width*height*4 bytes, top row first), such as the
    // pixels of a texture that is shown on screen while it is painted into.
    Canvas(int width, int height, uint8_t* externalPixels);
    // A canvas of that size that keeps what is drawn on it in `list` instead of drawing it.
    static Canvas recorder(int width, int height, DrawList& list);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t* pixels() { return external_ ? external_ : pixels_.data(); }
    const uint8_t* pixels() const { return external_ ? external_ : pixels_.data(); }

    // Only the pixels inside the clip are cleared or drawn; pixels inside come out exactly
    // as they would with no clip. The whole target by default.
    void setClip(const PixelRect& clip);
    const PixelRect& clip() const { return clip_; }
    PixelRect bounds() const { return {0, 0, width_, height_}; }

    // Called whenever the pixels are written, so that a texture painted through this canvas
    // can tell its viewers that it changed.
    void setChangedTexture(Texture2D* texture) { changed_ = texture; }

    // `color` is straight; it is stored premultiplied.
    void clear(Color4B color);
    void drawQuad(const QuadDraw& quad);
    // Triangles, three vertices each; a null texture draws solid vertex colour.
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count,
                       BlendFunc blend);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint8_t* external_ = nullptr;
    PixelRect clip_;
    DrawList* recording_ = nullptr;
    Texture2D* changed_ = nullptr;
};

}  // namespace engine
