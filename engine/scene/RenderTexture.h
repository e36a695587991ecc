#pragma once
// An off-screen picture that nodes are drawn into (paint strokes, snapshots of the screen),
// shown on screen as a node and saved as PNG. Sized in window points, origin bottom-left, with
// the frame's pixels per point, so a window-sized target drawn with the running scene holds
// exactly what the screen shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Transparent; null when a side is not positive or too large to hold.
    static Ptr<RenderTexture> create(int width, int height);
    bool init(int width, int height);
    using Node::init;

    std::string className() const override { return "RenderTexture"; }

    // Drawing keeps what is there; beginWithClear first clears to a straight colour (0..1).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // Visits `node` (and its subtree) into the picture, as if its parent were the window.
    void draw(Node* node);
    void clear(float r, float g, float b, float a);

    // Upright (the top of the picture is the first row), RGB when `keepAlpha` is off; written
    // to a temporary name and renamed into place. False, with a log line, when it fails.
    bool saveToFile(const std::string& fullPath, bool keepAlpha) const;
    // The same picture as PNG bytes; empty, with a log line, when it cannot be encoded.
    std::vector<uint8_t> toPng(bool keepAlpha) const;

    int pixelWidth() const { return canvas_->width(); }
    int pixelHeight() const { return canvas_->height(); }
    Canvas& canvas() { return *canvas_; }
    const Canvas& canvas() const { return *canvas_; }
    Texture2D* getTexture() const { return texture_.get(); }
    // The sprite that shows the picture: its blend, colour and opacity are how it is shown.
    Sprite* getSprite() const { return sprite_.get(); }

    // Shows the picture centred on the node's anchor (content size = picture size).
    void draw(Canvas& canvas, const AffineTransform& nodeToTarget) override;

protected:
    RenderTexture() = default;

private:
    Ptr<Texture2D> texture_;
    // Draws straight into the texture's pixels, so the screen shows each change next frame.
    std::unique_ptr<Canvas> canvas_;
    AffineTransform toPixels_;  // window points to its pixels
    Ptr<Sprite> sprite_;
    bool drawing_ = false;
};

}  // namespace engine
