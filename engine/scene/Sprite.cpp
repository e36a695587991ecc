/*
 * Draws a rectangle of a texture as one quad. The texture, its rectangle and the content size are
 * separate state: setTextureRect() ties the last two together, and setTexture() changes the image
 * alone. draw() gathers them with colour, flips and blend into a QuadDraw for the canvas.
 */
#include "engine/scene/Sprite.h"

#include "engine/resources/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Canvas.h"

namespace engine {

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Sprite> s(new Sprite());
    if (!s->initWithTexture(TextureCache::instance().addImage(file))) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture2D> texture) {
    Ptr<Sprite> s(new Sprite());
    if (!s->initWithTexture(std::move(texture))) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::create() {
    Ptr<Sprite> s(new Sprite());
    if (!s->initWithTexture(nullptr)) return nullptr;
    return s;
}

bool Sprite::initWithTexture(Ptr<Texture2D> texture) {
    anchor_ = {0.5f, 0.5f};
    texture_ = std::move(texture);
    // Without a texture the sprite has zero size.
    Size sz = texture_ ? texture_->contentSize() : Size();
    setTextureRect(Rect(0, 0, sz.width, sz.height));
    return true;
}

std::string Sprite::imageName() const { return texture_ ? texture_->name() : std::string(); }

void Sprite::setTexture(Ptr<Texture2D> texture) { texture_ = std::move(texture); }

void Sprite::setDisplayFrame(Ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    Size sz = texture_ ? texture_->contentSize() : Size();
    setTextureRect(Rect(0, 0, sz.width, sz.height));
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Canvas& canvas, const AffineTransform& nodeToTarget) {
    // A fully transparent sprite is skipped whatever its blend mode.
    if (!texture_ || opacity_ == 0) return;
    QuadDraw q;
    q.texture = texture_.get();
    // The rect is in points; the rasterizer reads texels.
    const float s = texture_->contentScale();
    // At a content scale of 2, a rect at (10, 10) sized 20 x 20 reads texels from (20, 20), 40 x
    // 40. The quad's own size stays in points, because nodeToTarget does that scaling.
    q.textureRect = s == 1 ? textureRect_
                           : Rect(textureRect_.origin.x * s, textureRect_.origin.y * s,
                                  textureRect_.size.width * s, textureRect_.size.height * s);
    q.size = size_;
    q.toTarget = nodeToTarget;
    q.color = {color_.r, color_.g, color_.b, opacity_};
    q.blend = blend_;
    q.flipX = flipX_;
    q.flipY = flipY_;
    q.hardStamp = hardStamp_;
    canvas.drawQuad(q);
}

}  // namespace engine
