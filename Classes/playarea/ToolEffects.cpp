// What the grooming tools cause around the beard: the face, the cut sounds, the falling
// clippings, the oil's star and the style animations.
#include "BeardStyles.h"
#include "PlayArea.h"
#include "Sounds.h"
#include "StrandLookup.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/StateWriter.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kClippingLife = 2.0f;   // seconds a clipping falls before it leaves the scene
constexpr float kClippingSplitX = 462;  // strands left of this shed their clippings leftwards
constexpr int kClippingZ = 4;

}  // namespace

void PlayArea::Effects::face(FaceLook look) {
    switch (look) {
        case FaceLook::Sad: salon_.face_.sad(); break;
        case FaceLook::Happy: salon_.face_.happy(); break;
        case FaceLook::Smile: salon_.face_.smile(); break;
        case FaceLook::Blow: salon_.face_.blow(); break;
    }
}

void PlayArea::Effects::toolSound(Tool tool) { soundIds_[toolIndex(tool)] = playSound(toolRow(tool).sound); }

void PlayArea::Effects::worked(Tool tool) {
    const WorkSounds& working = toolRow(tool).working;
    if (working.loop != Sound::None) workLoops_[toolIndex(tool)].start(working.loop);
    steps_[toolIndex(tool)].play(working.step);
}

void PlayArea::Effects::grew(Tool tool) { growths_[toolIndex(tool)].play(toolRow(tool).working.grown); }

void PlayArea::Effects::sprayed() { sprayLoop_.start(kColourBottle.loop); }

void PlayArea::Effects::stopWorking() {
    for (sounds::HeldSound& loop : workLoops_) loop.stop();
    sprayLoop_.stop();
}

void PlayArea::Effects::pickUpClipping(int i) {
    if (auto file = strandFrameImage(salon_.beard_.colours[i], salon_.beard_.curled[i]))
        cutTexture_ = engine::TextureCache::instance().addImage(*file);
}

// One flake of snow carrying the strand's image, falling from the finger away from the chin's
// middle; it ends by itself and leaves the scene.
void PlayArea::Effects::dropClipping(int i, float scaleX, float scaleY) {
    if (!cutTexture_) return;  // no image was found for any strand yet
    engine::Ptr<engine::ParticleSnow> piece = engine::ParticleSnow::createWithTotalParticles(1);
    piece->setTexture(cutTexture_);
    piece->setPosition(salon_.probes_.at());
    const engine::Vec2 root = salon_.beard_.root(i);
    piece->setGravity(root.x < kClippingSplitX ? engine::Vec2(-root.x, -root.y) : engine::Vec2(root.x, -root.y));
    piece->setDuration(kClippingLife);
    piece->setLife(kClippingLife);
    piece->setLifeVar(0);
    piece->setScale(scaleX, scaleY);
    salon_.addChild(piece.get(), kClippingZ);
    // Only the remembered clipping carries the member's name; the earlier ones fall unnamed.
    if (cutParticles_) cutParticles_->setName("");
    piece->setName("cutParticles");
    cutParticles_ = piece;
}

void PlayArea::Effects::star(engine::Vec2 at) { salon_.face_.showStar(at); }

void PlayArea::Effects::prepareStyles() {
    if (salon_.selection_.takeShapingPick()) prepareStrandStyles(salon_.beard_, salon_.selection_);
}

engine::Ptr<engine::Texture2D> PlayArea::Effects::image(const std::string& file) {
    return engine::TextureCache::instance().addImage(file);
}

void PlayArea::Effects::describeState(engine::StateWriter& out) const {
    out.field("scissorsSoundId", soundIds_[toolIndex(Tool::Scissors)]);
    out.field("electricRazorSoundId", soundIds_[toolIndex(Tool::ElectricRazor)]);
}
