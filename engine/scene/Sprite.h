#pragma once
// A textured quad. Its anchor is placed at its position; content size is the texture rect.
#include <string>

#include "engine/render/Blend.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    Sprite() = default;
    // From an asset name ("face.png") or a full path; a missing image gives the placeholder.
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> createWithTexture(Ptr<Texture2D> texture);
    static Ptr<Sprite> create();  // no texture, draws nothing
    bool initWithTexture(Ptr<Texture2D> texture);

    std::string className() const override { return "Sprite"; }
    std::string imageName() const override;

    // Swaps the image but keeps the texture rectangle and content size.
    void setTexture(Ptr<Texture2D> texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // Swaps the image and fits rectangle and content size to it (frame animation).
    void setDisplayFrame(Ptr<Texture2D> texture);
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    // A stamp (off by default): drawn texel for texel, unfiltered, so its hard edges cover
    // whole pixels wherever it lands; with the erasing blend it clears every pixel it covers,
    // its faint rim as fully as its middle.
    void setHardStamp(bool on) { hardStamp_ = on; }

    void draw(Canvas& canvas, const AffineTransform& nodeToTarget) override;

protected:

    Ptr<Texture2D> texture_;
    Rect textureRect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = kBlendNormal;
    bool hardStamp_ = false;
};

}  // namespace engine
