// The beard: 106 long strands hanging from the hair points, each over a short stub.
#include "BeardStyles.h"
#include "HairImages.h"
#include "HairPoints.h"
#include "Names.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kHangingDown = 180;  // degrees: the strand image hangs straight down

}  // namespace

void plantBeard(const SalonContext& ctx, Beard& beard) {
    const int colour = ctx.record.naturalColour;
    // The stubs go in before the strands so that every stub lies beneath its strand.
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Ptr<engine::Sprite> stub = engine::Sprite::create(indexedName(kStubImage, colour));
        stub->setName(memberAt("hairStubs", i));
        stub->setPosition(ctx.design(kHairPoints[i]));
        stub->setScale(ctx.scaleX(), ctx.scaleY());
        ctx.layer.addChild(stub.get());
        beard.plantStub(i, std::move(stub));
    }
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Ptr<engine::Sprite> strand = engine::Sprite::create(indexedName(kStraightFrame1, colour));
        strand->setName(memberAt("hairStrands", i));
        // The root of the strand (its bottom centre) sits on the hair point.
        strand->setAnchorPoint({0.5f, 0});
        strand->setRotation(kHangingDown);
        strand->setFlipX(false);
        strand->setFlipY(false);
        strand->setPosition(ctx.design(kHairPoints[i]));
        strand->setScale(ctx.scaleX(), ctx.scaleY());
        ctx.layer.addChild(strand.get(), 1);
        beard.plantStrand(i, std::move(strand), colour);
    }
}
