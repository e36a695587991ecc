// Scissors, electric razor, razor and hair oil: the tools that change a strand's length. Every
// cut lets a clipping with the strand's image fall away.
#include "ClippingScaleTable.h"
#include "Tools.h"
#include "engine/base/DesignSpace.h"

namespace {

constexpr float kRazorClippingScaleX = 2.0f, kRazorClippingScaleY = 3.0f;
constexpr float kShavedLength = 0.1f;
constexpr float kOilStep = 0.1f;
constexpr float kOilLimit = 1.5f;  // times the window's scale Y
constexpr uint8_t kCutAwayStubOpacity = 200;
constexpr double kLongEnoughToCut = 0.2;

// Strand lengths are compared after widening to double, as the cut table's rows are written.
bool longerThan(float length, double threshold) { return double(length) > threshold; }

float clippingScale(float length) {
    for (const PieceScaleRow& row : kPieceScaleRows)
        if (longerThan(length, row.longerThan)) return row.scale;
    return kPieceScaleShortest;
}

// What a blade does to each strand under the probe; every blade shares the rest of the pass.
struct Blade {
    bool cutsToLength;       // the cut table decides what is left of a long enough strand
    bool dropsOnlyWhenLong;  // a strand already at its shortest sheds no clipping
    bool fixedClipping;      // the clipping has the blade's own scale, not the strand's
    void (*after)(Beard& beard, int strand);  // what the blade leaves behind, if anything
};

bool anyUnder(const Beard& beard, const Stroke& stroke) {
    bool any = false;
    beard.forEachUnder(stroke.probe.get(), [&](int) { any = true; });
    return any;
}

void cutUnderProbe(const Blade& blade, Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    beard.forEachUnder(stroke.probe.get(), [&](int i) {
        if (blade.cutsToLength && longerThan(beard.length(i), kLongEnoughToCut))
            beard.cutToLength(i, int(beard.root(i).distance(stroke.gesturePointA)));
        effects.pickUpClipping(i);
        if (beard.strand(i)->isVisible() &&
            (!blade.dropsOnlyWhenLong || longerThan(beard.length(i), kLongEnoughToCut))) {
            if (blade.fixedClipping) {
                effects.dropClipping(i, kRazorClippingScaleX, kRazorClippingScaleY);
            } else {
                const float scale = clippingScale(beard.length(i));
                effects.dropClipping(i, scale, scale);
            }
        }
        if (blade.after) blade.after(beard, i);
    });
}

constexpr Blade kScissors{true, true, false, nullptr};
// Cut down to the shortest length the strand goes, the stubble shows, dimmed.
constexpr Blade kElectricRazor{true, false, false, [](Beard& beard, int i) {
                                   if (!longerThan(beard.length(i), kLongEnoughToCut))
                                       beard.cutToStubble(i, kCutAwayStubOpacity);
                               }};
constexpr Blade kRazor{false, false, true, [](Beard& beard, int i) { beard.shave(i, kShavedLength); }};

}  // namespace

void scissorsMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    effects.face(FaceLook::Sad);
    if (anyUnder(beard, stroke)) effects.worked(Tool::Scissors);
    effects.toolSound(Tool::Scissors);
    cutUnderProbe(kScissors, beard, stroke, effects);
}

void electricRazorMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    // The motor is heard first: the snip of this move stays the last sound it started.
    if (anyUnder(beard, stroke)) effects.worked(Tool::ElectricRazor);
    effects.toolSound(Tool::ElectricRazor);
    effects.face(FaceLook::Sad);
    cutUnderProbe(kElectricRazor, beard, stroke, effects);
}

void razorMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    effects.face(FaceLook::Sad);
    if (anyUnder(beard, stroke)) effects.worked(Tool::Razor);
    cutUnderProbe(kRazor, beard, stroke, effects);
}

void oilMoved(Beard& beard, const Stroke& stroke, ToolEffects& effects) {
    effects.star(stroke.touchPoint);
    effects.face(FaceLook::Happy);
    // A strand grows up to one and a half times the length it grows in with.
    const float limit = engine::DesignSpace(stroke.window).scaleY() * kOilLimit;
    bool poured = false, grown = false;
    beard.forEachUnder(stroke.probe.get(), [&](int i) {
        poured = true;
        if (beard.length(i) < limit) {
            beard.grow(i, kOilStep);
            grown = true;
        }
    });
    if (poured) effects.worked(Tool::Oil);
    if (grown) effects.grew(Tool::Oil);
}
