// The colour spray: strands and stubs under the probe take the picked colour, the strands in
// the straight or curly image set they show.
#include "StrandLookup.h"
#include "Tools.h"

bool applyColour(Beard& beard, const engine::Rect& probe, int colour, ToolEffects& effects) {
    // A colour with no images would leave the strands without a look: they keep theirs.
    if (!isColourIndex(colour)) {
        engine::log(engine::kGameLogTag, "colour spray: no hair images for colour index %d, nothing sprayed", colour);
        return false;
    }
    // One colour for the whole pass: each of its three images is looked up once, when first needed.
    engine::Ptr<engine::Texture2D> strandImages[2], stubImage;
    bool coloured = false;
    beard.forEachUnder(probe, [&](int i) {
        coloured = true;
        const int curled = beard.curled[i] ? 1 : 0;
        if (!strandImages[curled]) strandImages[curled] = effects.image(*strandFrameImage(colour, curled));
        if (!stubImage) stubImage = effects.image(indexedName(kStubImage, colour));
        beard.colour(i, colour, strandImages[curled], stubImage);
    });
    return coloured;
}
