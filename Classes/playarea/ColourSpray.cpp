// The colour spray: strands and stubs under the probe take the picked colour, the strands in
// the straight or curly image set they show.
#include "PlayArea.h"
#include "StrandLookup.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Sprite.h"

void PlayArea::applyColour(engine::Sprite* probe) {
    // A colour with no images would leave the strands without a look: they keep theirs.
    if (!isColourIndex(pickedColour)) {
        engine::log(engine::kGameLogTag, "colour spray: no hair images for colour index %d, nothing sprayed",
                    pickedColour);
        return;
    }
    engine::TextureCache& cache = engine::TextureCache::instance();
    for (int i = 0; i < kStrandCount; ++i) {
        if (!touches(probe, hairStrands[i])) continue;
        strandColour[i] = pickedColour;
        hairStrands[i]->setTexture(cache.addImage(*strandFrameImage(pickedColour, strandCurled[i])));
        hairStubs[i]->setTexture(cache.addImage(indexedName(kStubImage, pickedColour)));
    }
}
