/*
 * Keeps an off-screen picture in one texture's pixels, which a canvas writes to and a sprite
 * shows. init() makes the texture first because the other two are built on it. Visiting nodes with
 * draw(Node*) or calling clear() changes the pixels, and saveToFile() and toPng() read them back
 * through the canvas. These methods use canvas_ unchecked, so init() must have succeeded; create()
 * returns null when it has not.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Beyond this a side is surely a mistake (and its pixels would not fit in memory anyway).
constexpr int kMaxSide = 8192;

// Rounds to the nearest byte, so 0.5 becomes 127.5 and then 128. Clamping first keeps the cast
// from wrapping.
uint8_t unitToByte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    return uint8_t(std::lround(v * 255.0f));
}

}  // namespace

Ptr<RenderTexture> RenderTexture::create(int width, int height) {
    Ptr<RenderTexture> rt(new RenderTexture());
    if (!rt->init(width, height)) return nullptr;
    return rt;
}

bool RenderTexture::init(int width, int height) {
    // Sized in points; its pixels follow the content scale, as the frame's do.
    const float scale = services().getContentScaleFactor();
    // Held in 64 bits so that a huge size is compared with kMaxSide before it is narrowed to int.
    // At scale 2, 4096 points make 8192 pixels and pass, while 4097 make 8194 and fail.
    const int64_t pixelsWide = std::llround(double(width) * scale), pixelsHigh = std::llround(double(height) * scale);
    if (width <= 0 || height <= 0 || pixelsWide > kMaxSide || pixelsHigh > kMaxSide) {
        log("RenderTexture", "cannot create a render texture of %d x %d points", width, height);
        return false;
    }
    if (!Node::init()) return false;
    const int pw = int(pixelsWide), ph = int(pixelsHigh);
    texture_ = Texture2D::createWithPixels(pw, ph, std::vector<uint8_t>(size_t(pw) * ph * 4, 0));
    if (!texture_) return false;
    // Set before the sprite is made, because the sprite measures the texture as it is created.
    texture_->setContentScale(scale);
    toPixels_ = {scale, 0, 0, scale, 0, 0};
    canvas_ = std::make_unique<Canvas>(pw, ph, texture_->mutablePixels());
    canvas_->setChangedTexture(texture_.get());
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    setContentSize(Size(float(width), float(height)));
    setAnchorPoint({0.5f, 0.5f});
    sprite_->setAnchorPoint({0.5f, 0.5f});
    sprite_->setPosition(width / 2.0f, height / 2.0f);
    return true;
}

// Only sets the flag that isDrawing() reports; draw() and clear() do not look at it.
void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::draw(Node* node) {
    if (!node) return;
    node->visit(*canvas_, toPixels_);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    canvas_->clear({unitToByte(r), unitToByte(g), unitToByte(b), unitToByte(a)});
}

bool RenderTexture::saveToFile(const std::string& fullPath, bool keepAlpha) const {
    std::string error;
    if (writePng(fullPath, canvas_->width(), canvas_->height(), canvas_->pixels(), keepAlpha, &error))
        return true;
    log("RenderTexture", "cannot save \"%s\": %s", fullPath.c_str(), error.c_str());
    return false;
}

std::vector<uint8_t> RenderTexture::toPng(bool keepAlpha) const {
    std::string error;
    std::optional<std::vector<uint8_t>> png =
        encodePng(canvas_->width(), canvas_->height(), canvas_->pixels(), keepAlpha, &error);
    if (png) return std::move(*png);
    log("RenderTexture", "cannot encode the picture: %s", error.c_str());
    return {};
}

void RenderTexture::draw(Canvas& canvas, const AffineTransform& nodeToTarget) {
    // The sprite is not added as a child, so it is visited by hand, with this node's transform as
    // its parent's.
    sprite_->visit(canvas, nodeToTarget);
}

}  // namespace engine
