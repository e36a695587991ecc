#pragma once
// The long-hair model: 106 strands, each standing on its hair point over a short stub, with
// what every strand remembers (the angle it rests at, the angle the last touch gave it, its
// curl, its colour, whether the comb holds it) and the style animations built for it.
//
// The strands and stubs are sprites, because what the player sees of a strand (its box, its
// image, its length as the sprite's scale Y) is what the tools act on. The beard owns them;
// a play area adds them to its scene, and a test builds a beard of bare sprites with no scene
// running.
#include <array>
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"  // held by Ptr members: clang needs the whole type
#include "engine/scene/Sprite.h"

namespace engine {
class Animate;
class Animation;
class RepeatForever;
}  // namespace engine

inline constexpr int kStrandCount = 106;

// One style animation per strand (blow, straighten or curl), kept for the scene's life once
// built.
struct StrandStyle {
    StrandStyle();
    ~StrandStyle();
    std::array<engine::Ptr<engine::Animation>, kStrandCount> animations;
    std::array<engine::Ptr<engine::Animate>, kStrandCount> animates;
    std::array<engine::Ptr<engine::RepeatForever>, kStrandCount> repeats;
};

class Beard {
public:
    Beard();
    ~Beard();
    Beard(const Beard&) = delete;
    Beard& operator=(const Beard&) = delete;

    // Puts stub `i` in place, and strand `i` over it with colour index `colour`. The strand
    // rests, and remembers resting, at the rotation it was made with.
    void plantStub(int i, engine::Ptr<engine::Sprite> stub) { stubs_[i] = std::move(stub); }
    void plantStrand(int i, engine::Ptr<engine::Sprite> strand, int colour);

    engine::Sprite* strand(int i) const { return strands_[i].get(); }
    engine::Sprite* stub(int i) const { return stubs_[i].get(); }
    const std::array<engine::Ptr<engine::Sprite>, kStrandCount>& strands() const { return strands_; }
    // Where strand `i` grows from.
    engine::Vec2 root(int i) const { return strands_[i]->getPosition(); }
    // A strand's length is its scale Y: 1 is the length it grows in with at the scale 1.
    float length(int i) const { return strands_[i]->getScaleY(); }

    // Strands under a box ----------------------------------------------------------------
    bool isUnder(int i, const engine::Rect& box) const { return box.intersectsRect(strands_[i]->boundingBox()); }
    // Calls `f(i)` for every strand whose box meets `box`, in strand order.
    template <class F>
    void forEachUnder(const engine::Rect& box, F&& f) const {
        for (int i = 0; i < kStrandCount; ++i)
            if (isUnder(i, box)) f(i);
    }

    // Turning ---------------------------------------------------------------------------
    // Points strand `i` at `angle` (degrees, clockwise from straight up) and remembers it as
    // both its resting angle and the last touch's.
    void turnTo(int i, float angle);
    // The comb: the strand turns by how far `dragAngle` is from the angle it last rested at,
    // and rests there.
    void turnAlong(int i, double dragAngle);

    // Length ----------------------------------------------------------------------------
    // Cuts strand `i` to what the cut table leaves for a finger `distance` whole points from its
    // root; a distance between the table's rows, or a strand too short for its row, cuts
    // nothing. Returns whether the strand was cut.
    bool cutToLength(int i, int distance);
    // Shaves strand `i` to `shavedLength` and hides it and its stub.
    void shave(int i, float shavedLength);
    // Strand `i` is gone down to the stubble: hidden, its stub dimmed to `stubOpacity`.
    void cutToStubble(int i, uint8_t stubOpacity);
    // Strand `i` shows again with its stub and grows by `step`.
    void grow(int i, float step);

    // Style -----------------------------------------------------------------------------
    // Strand `i` starts playing `style` (when it was built) and counts as curled or not.
    void restyle(int i, const StrandStyle& style, bool curled);
    void curl(int i, const StrandStyle& curlStyle) { restyle(i, curlStyle, true); }
    void straighten(int i, const StrandStyle& straightenStyle) { restyle(i, straightenStyle, false); }
    // Every strand stops animating and keeps the frame it shows.
    void freeze();
    // Strand `i` and its stub take colour index `colour` and the given images.
    void colour(int i, int colour, engine::Ptr<engine::Texture2D> strandImage, engine::Ptr<engine::Texture2D> stubImage);

    // What every strand remembers, by strand number (the dump shows these arrays).
    std::array<float, kStrandCount> baseRotation{};
    std::array<float, kStrandCount> touchAngle{};
    std::array<int, kStrandCount> curled{};
    std::array<int, kStrandCount> colours{};
    std::array<int, kStrandCount> grabbed{};
    StrandStyle blow, straightening, curling;

private:
    std::array<engine::Ptr<engine::Sprite>, kStrandCount> strands_;
    std::array<engine::Ptr<engine::Sprite>, kStrandCount> stubs_;
};
