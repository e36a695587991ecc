// What the grooming tools see of the salon: the touch as a stroke, and the effects they cause
// around the beard (the face, the tool sounds, the falling clippings, the oil's star).
#include "PlayArea.h"
#include "StrandLookup.h"
#include "Sounds.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kClippingLife = 2.0f;   // seconds a clipping falls before it leaves the scene
constexpr float kClippingSplitX = 462;  // strands left of this shed their clippings leftwards
constexpr int kClippingZ = 4;

}  // namespace

Stroke PlayArea::stroke() const {
    Stroke s;
    s.touchPoint = touchPoint;
    s.gesturePointA = gesturePointA;
    s.gesturePointB = gesturePointB;
    s.probeAt = touchProbe->getPosition();
    s.probe = LazyBox(touchProbe);
    s.largeProbeAt = touchProbeLarge->getPosition();
    s.largeProbe = LazyBox(touchProbeLarge);
    s.hairArea = LazyBox(hairArea);
    s.window = winSize;
    return s;
}

void PlayArea::Effects::face(FaceLook look) {
    switch (look) {
        case FaceLook::Sad: salon_.sad_animation(); break;
        case FaceLook::Happy: salon_.happy_animation(); break;
        case FaceLook::Smile: salon_.smile(); break;
        case FaceLook::Blow: salon_.blow_animation(); break;
    }
}

void PlayArea::Effects::cutSound(CutSound sound) {
    const bool scissors = sound == CutSound::Scissors;
    unsigned& id = scissors ? salon_.scissorsSoundId : salon_.electricRazorSoundId;
    id = playSound(toolRow(scissors ? Tool::Scissors : Tool::ElectricRazor).sound);
}

void PlayArea::Effects::pickUpClipping(int i) {
    if (auto file = strandFrameImage(salon_.beard.colours[i], salon_.beard.curled[i]))
        salon_.cutTexture = engine::TextureCache::instance().addImage(*file);
}

// One flake of snow carrying the strand's image, falling from the finger away from the chin's
// middle; it ends by itself and leaves the scene.
void PlayArea::Effects::dropClipping(int i, float scaleX, float scaleY) {
    if (!salon_.cutTexture) return;  // no image was found for any strand yet
    engine::Ptr<engine::ParticleSnow> piece = engine::ParticleSnow::createWithTotalParticles(1);
    piece->setTexture(salon_.cutTexture);
    piece->setPosition(salon_.touchProbe->getPosition());
    const engine::Vec2 root = salon_.beard.root(i);
    piece->setGravity(root.x < kClippingSplitX ? engine::Vec2(-root.x, -root.y) : engine::Vec2(root.x, -root.y));
    piece->setDuration(kClippingLife);
    piece->setLife(kClippingLife);
    piece->setLifeVar(0);
    piece->setScale(scaleX, scaleY);
    salon_.addChild(piece.get(), kClippingZ);
    // Only the remembered clipping carries the member's name; the earlier ones fall unnamed.
    if (salon_.cutParticles) salon_.cutParticles->setName("");
    piece->setName("cutParticles");
    salon_.cutParticles = piece;
}

void PlayArea::Effects::star(engine::Vec2 at) { salon_.Run_StarAnimation(at.x, at.y); }

void PlayArea::Effects::prepareStyles() {
    if (salon_.shapingToolPicked == 0) return;
    salon_.Curly_Stright_Blow_Animation();
    salon_.shapingToolPicked = 0;
}

engine::Ptr<engine::Texture2D> PlayArea::Effects::image(const std::string& file) {
    return engine::TextureCache::instance().addImage(file);
}
