// The colour spray: strands and stubs under the probe take the picked colour, the strands in
// the straight or curly image set they show.
#include "PlayArea.h"
#include "StrandLookup.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Sprite.h"

void PlayArea::applyColour(engine::Sprite* probe) {
    // A colour with no images would leave the strands without a look: they keep theirs.
    if (!isColourIndex(pickedColour)) {
        engine::log(engine::kGameLogTag, "colour spray: no hair images for colour index %d, nothing sprayed",
                    pickedColour);
        return;
    }
    // One colour for the whole pass: each of its three images is looked up once, when first needed.
    engine::TextureCache& cache = engine::TextureCache::instance();
    engine::Ptr<engine::Texture2D> strandImages[2], stubImage;
    for (int i = 0; i < kStrandCount; ++i) {
        if (!touches(probe, hairStrands[i])) continue;
        strandColour[i] = pickedColour;
        const int curled = strandCurled[i] ? 1 : 0;
        if (!strandImages[curled]) strandImages[curled] = cache.addImage(*strandFrameImage(pickedColour, curled));
        if (!stubImage) stubImage = cache.addImage(indexedName(kStubImage, pickedColour));
        hairStrands[i]->setTexture(strandImages[curled]);
        hairStubs[i]->setTexture(stubImage);
    }
}
