// Scissors, electric razor, razor and hair oil: the tools that change a strand's length. Every
// cut lets a clipping with the strand's image fall away.
#include "ClippingScaleTable.h"
#include "CutTable.h"
#include "PlayArea.h"
#include "StrandLookup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kScissorSound = "scissor.mp3";
constexpr float kClippingLife = 2.0f;       // seconds a clipping falls before it leaves the scene
constexpr float kClippingSplitX = 462;      // strands left of this shed their clippings leftwards
constexpr int kClippingZ = 4;
constexpr float kRazorClippingScaleX = 2.0f, kRazorClippingScaleY = 3.0f;
constexpr float kShavedLength = 0.1f;
constexpr float kOilStep = 0.1f;
constexpr float kOilLimit = 1.5f;           // times scaleY
constexpr uint8_t kCutAwayStubOpacity = 200;

// Strand lengths are compared after widening to double, as the cut table's rows are written.
bool longerThan(float length, double threshold) { return double(length) > threshold; }

float clippingScale(float length) {
    for (const PieceScaleRow& row : kPieceScaleRows)
        if (longerThan(length, row.longerThan)) return row.scale;
    return kPieceScaleShortest;
}

}  // namespace

void PlayArea::cutToLength(int i) {
    engine::Sprite* strand = hairStrands[i];
    const double length = strand->getScaleY();
    const int n = int(strand->getPosition().distance(gesturePointA));
    for (const CutRow& row : kCutRows) {
        if (n >= row.nearest && n <= row.farthest && length >= row.minLength) {
            strand->setScaleY(row.newLength);
            return;
        }
    }
}

void PlayArea::lookUpStrandImage(int i) {
    if (auto image = strandFrameImage(strandColour[i], strandCurled[i]))
        cutTexture = engine::TextureCache::instance().addImage(*image);
}

// One flake of snow carrying the strand's image, falling from the finger away from the chin's
// middle; it ends by itself and leaves the scene.
void PlayArea::dropClipping(int i, float scaleX, float scaleY) {
    if (!cutTexture) return;  // no image was found for any strand yet
    engine::Ptr<engine::ParticleSnow> piece = engine::ParticleSnow::createWithTotalParticles(1);
    piece->setTexture(cutTexture);
    piece->setPosition(touchProbe->getPosition());
    const engine::Vec2 root = hairStrands[i]->getPosition();
    piece->setGravity(root.x < kClippingSplitX ? engine::Vec2(-root.x, -root.y) : engine::Vec2(root.x, -root.y));
    piece->setDuration(kClippingLife);
    piece->setLife(kClippingLife);
    piece->setLifeVar(0);
    piece->setScale(scaleX, scaleY);
    addChild(piece.get(), kClippingZ);
    // Only the remembered clipping carries the member's name; the earlier ones fall unnamed.
    if (cutParticles) cutParticles->setName("");
    piece->setName("cutParticles");
    cutParticles = piece;
}

void PlayArea::scissorsMoved() {
    paintItem->setVisible(false);
    backItem->setVisible(false);
    sad_animation();
    scissorsSoundId = engine::AudioEngine::instance().playEffect(kScissorSound, false);
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Sprite* strand = hairStrands[i];
        if (!touches(touchProbe, strand)) continue;
        if (longerThan(strand->getScaleY(), 0.2)) cutToLength(i);
        lookUpStrandImage(i);
        if (strand->isVisible() && longerThan(strand->getScaleY(), 0.2)) {
            const float scale = clippingScale(strand->getScaleY());
            dropClipping(i, scale, scale);
        }
    }
}

void PlayArea::electricRazorMoved() {
    paintItem->setVisible(false);
    backItem->setVisible(false);
    electricRazorSoundId = engine::AudioEngine::instance().playEffect(kScissorSound, false);
    sad_animation();
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Sprite* strand = hairStrands[i];
        if (!touches(touchProbe, strand)) continue;
        if (longerThan(strand->getScaleY(), 0.2)) cutToLength(i);
        lookUpStrandImage(i);
        if (strand->isVisible()) {
            const float scale = clippingScale(strand->getScaleY());
            dropClipping(i, scale, scale);
        }
        // Cut down to the shortest length the strand goes and the stubble shows, dimmed.
        if (!longerThan(strand->getScaleY(), 0.2)) {
            strand->setVisible(false);
            hairStubs[i]->setOpacity(kCutAwayStubOpacity);
        }
    }
}

void PlayArea::razorMoved() {
    paintItem->setVisible(false);
    backItem->setVisible(false);
    sad_animation();
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Sprite* strand = hairStrands[i];
        if (!touches(touchProbe, strand)) continue;
        lookUpStrandImage(i);
        if (strand->isVisible()) {
            dropClipping(i, kRazorClippingScaleX, kRazorClippingScaleY);
        }
        strand->setScaleY(kShavedLength);
        strand->setVisible(false);
        hairStubs[i]->setVisible(false);
    }
}

void PlayArea::oilMoved() {
    paintItem->setVisible(false);
    backItem->setVisible(false);
    Run_StarAnimation(touchPoint.x, touchPoint.y);
    happy_animation();
    for (int i = 0; i < kStrandCount; ++i) {
        engine::Sprite* strand = hairStrands[i];
        if (!touches(touchProbe, strand) || !(strand->getScaleY() < scaleY * kOilLimit)) continue;
        strand->setVisible(true);
        hairStubs[i]->setVisible(true);
        strand->setScaleY(strand->getScaleY() + kOilStep);
    }
}
