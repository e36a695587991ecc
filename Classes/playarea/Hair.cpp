// The beard: 106 long strands hanging from the hair points, each over a short stub.
#include "HairImages.h"
#include "HairPoints.h"
#include "Names.h"
#include "PlayArea.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kHangingDown = 180;  // degrees: the strand image hangs straight down

}  // namespace

void PlayArea::setCharacterShortHair() {
    const int colour = record_.naturalColour;
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Ptr<engine::Sprite> stub = engine::Sprite::create(indexedName(kStubImage, colour));
        stub->setName(memberAt("hairStubs", i));
        stub->setPosition(design(kHairPoints[i]));
        stub->setScale(scaleX, scaleY);
        addChild(stub.get());
        beard.plantStub(i, std::move(stub));
    }
}

void PlayArea::setCharacterHair() {
    const int colour = record_.naturalColour;
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Ptr<engine::Sprite> strand = engine::Sprite::create(indexedName(kStraightFrame1, colour));
        strand->setName(memberAt("hairStrands", i));
        // The root of the strand (its bottom centre) sits on the hair point.
        strand->setAnchorPoint({0.5f, 0});
        strand->setRotation(kHangingDown);
        strand->setFlipX(false);
        strand->setFlipY(false);
        strand->setPosition(design(kHairPoints[i]));
        strand->setScale(scaleX, scaleY);
        addChild(strand.get(), 1);
        beard.plantStrand(i, std::move(strand), colour);
    }
}
