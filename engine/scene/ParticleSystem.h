#pragma once
// Particle emitters: systems loaded from particle-designer files (XML plist) and the snow
// preset. Particles move in gravity mode (gravity, speed, radial and tangential
// acceleration) or radius mode (spiralling from a start radius to an end radius); each has a
// life, colour, size and spin that run from their start to their end values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Blend.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleCache.h"

namespace engine {

class Texture2D;

// The engine's deterministic random numbers (xorshift), so headless runs repeat exactly.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { reseed(seed); }
    void reseed(uint32_t seed);
    uint32_t next();
    // Uniform in [-1, 1].
    float minusOneToOne();

private:
    uint32_t state_ = 1;
};

class ParticleSystem : public Node {
public:
    // From a particle-designer plist; null (with a log line naming the file) when the file is
    // missing or not a particle definition.
    static Ptr<ParticleSystem> create(const std::string& plistFile);
    // An empty system of `total` particles, for presets and code-built systems.
    static Ptr<ParticleSystem> createWithTotalParticles(unsigned total);
    bool initWithTotalParticles(unsigned total);

    std::string className() const override { return "ParticleSystem"; }
    std::string imageName() const override { return plistFile_; }

    // Emission
    void stopSystem();    // no new particles; the living ones finish their lives
    void resetSystem();   // kills every particle and starts emitting afresh
    bool isActive() const { return active_; }
    // One-shot systems (finite duration) leave their parent once their last particle has
    // died. On by default for those; a forever system stopped by hand stays.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_.value_or(duration_ >= 0); }

    unsigned getParticleCount() const { return unsigned(particles_.size()); }
    unsigned getTotalParticles() const { return total_; }
    void setTotalParticles(unsigned total);
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getElapsed() const { return elapsed_; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }

    EmitterMode getEmitterMode() const { return emitter_.mode; }
    void setEmitterMode(EmitterMode m) { emitter_.mode = m; }
    PositionType getPositionType() const { return emitter_.positionType; }
    void setPositionType(PositionType t) { emitter_.positionType = t; }
    Vec2 getPosVar() const { return emitter_.posVar; }

    // Gravity mode
    Vec2 getGravity() const { return emitter_.gravity; }
    void setGravity(Vec2 g) { emitter_.gravity = g; }
    float getSpeed() const { return emitter_.speed; }
    void setSpeed(float s) { emitter_.speed = s; }
    float getSpeedVar() const { return emitter_.speedVar; }
    void setSpeedVar(float v) { emitter_.speedVar = v; }
    void setRadialAccelVar(float v) { emitter_.radialAccelVar = v; }
    void setTangentialAccelVar(float v) { emitter_.tangentialAccelVar = v; }


    // Every particle
    float getAngle() const { return emitter_.angle; }
    void setAngle(float degrees) { emitter_.angle = degrees; }  // direction of emission, counterclockwise from +x
    void setAngleVar(float v) { emitter_.angleVar = v; }
    float getLife() const { return emitter_.life; }
    void setLife(float seconds) { emitter_.life = seconds; }
    void setLifeVar(float v) { emitter_.lifeVar = v; }
    float getStartSize() const { return emitter_.startSize; }
    void setStartSize(float s) { emitter_.startSize = s; }
    void setStartSizeVar(float v) { emitter_.startSizeVar = v; }
    float getEndSize() const { return emitter_.endSize; }
    void setEndSize(float s) { emitter_.endSize = s; }  // kParticleStartSizeEqualToEndSize keeps the start size
    Color4F getStartColor() const { return emitter_.startColor; }
    void setStartColor(Color4F c) { emitter_.startColor = c; }
    Color4F getEndColor() const { return emitter_.endColor; }
    void setEndColor(Color4F c) { emitter_.endColor = c; }
    void setStartSpinVar(float v) { emitter_.startSpinVar = v; }
    void setEndSpinVar(float v) { emitter_.endSpinVar = v; }

    // Look
    void setTexture(Ptr<Texture2D> texture) { texture_ = std::move(texture); }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    // Randomness: a system seeded by hand repeats exactly; otherwise the seed is drawn from
    // the default seed, the frame and the place the system first emits from.
    void setSeed(uint32_t seed);
    static void setDefaultSeed(uint32_t seed);

    // One step of `dt` seconds; the scheduler calls it every frame while the system runs.
    void update(float dt);

    void onEnter() override;
    void draw(Canvas& canvas, const AffineTransform& nodeToTarget) override;

    struct Particle {
        Vec2 pos;        // offset from the emitter, in the system's space
        Vec2 origin;     // where the emitter stood at emission (see PositionType)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode: pos = center + radius * (cos angle, sin angle)
        Vec2 center;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle of this system is drawn, in world space (its centre).
    Vec2 worldPosition(const Particle& p) const;

protected:
    ParticleSystem() = default;
    bool initWithFile(const std::string& plistFile);

private:
    void emitParticle();
    void finishIfDone();
    Vec2 emitterOrigin() const;
    // From the space the particles' emission points are kept in to this node's.
    AffineTransform originToNodeSpace() const;
    Vec2 drawPosition(const Particle& p, const AffineTransform& toOriginSpace) const;

    std::string plistFile_;
    std::vector<Particle> particles_;
    unsigned total_ = 0;
    bool active_ = true;
    std::optional<bool> autoRemove_;
    float duration_ = kParticleDurationInfinity;
    float elapsed_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;

    Vec2 sourcePosition_;
    EmitterSettings emitter_;

    Ptr<Texture2D> texture_;
    BlendFunc blend_ = kBlendNormal;
    bool flipTextureY_ = false;

    ParticleRandom random_;
    bool seeded_ = false;
    bool primed_ = true;  // a fresh start emits its first particle on the first step
    std::vector<Vertex> vertices_;  // reused between frames
};

// Slow white flakes drifting down from where the system stands, for ever; give it a texture,
// a spread (setPosVar) and a duration as needed.
class ParticleSnow : public ParticleSystem {
public:
    static Ptr<ParticleSnow> create();
    static Ptr<ParticleSnow> createWithTotalParticles(unsigned total);
    bool initWithTotalParticles(unsigned total);

protected:
    ParticleSnow() = default;
};

}  // namespace engine
