/*
 * Runs particle emitters as scene nodes: emits, ages, moves and draws particles, and configures a
 * falling-snow preset. A system takes its settings from a cached definition or from setters, and
 * entering the scene schedules update. Each step seeds the generator if nothing has yet, emits
 * what is due, advances the living, erases the dead and may then remove the node. Emission and
 * ageing share one particle vector and the counters that stopSystem and resetSystem change.
 * Drawing turns that vector into one batch of triangles, shifting each particle by how far the
 * emitter has moved since emitting it.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include <pugixml.hpp>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {

uint32_t gDefaultSeed = 0x2545F491u;

uint32_t mix(uint32_t h, uint32_t v) {
    // One round of a 32-bit finaliser over h ^ v: spreads nearby inputs far apart.
    h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Copies the bits, so positions that differ only slightly still give different seeds; a numeric
// cast would drop the fraction.
uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamping first keeps the cast in range; halves round up, so 0.5 becomes 127.5 and then 128.
uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

}  // namespace

// ---- random numbers ----

void ParticleRandom::reseed(uint32_t seed) { state_ = seed ? seed : 0x9E3779B9u; }

// Xorshift maps zero to zero for ever, so the state must never be zero; reseed swaps a zero seed
// for a constant.
uint32_t ParticleRandom::next() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

// The top 24 bits fit a float exactly. Dividing by 2^23 gives 0 up to just under 2, so 0x800000
// yields 0 and the largest value falls just short of 1.
float ParticleRandom::minusOneToOne() { return float(next() >> 8) / float(1 << 23) - 1.0f; }

// Reaches only systems that have yet to be seeded; update mixes it in once, on a system's first
// step.
void ParticleSystem::setDefaultSeed(uint32_t seed) { gDefaultSeed = seed; }

void ParticleSystem::setSeed(uint32_t seed) {
    random_.reseed(seed);
    // Keeps the first update from replacing this seed.
    seeded_ = true;
}

// ---- creation ----

Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    Ptr<ParticleSystem> p(new ParticleSystem());
    if (!p->initWithFile(plistFile)) return nullptr;
    return p;
}

Ptr<ParticleSystem> ParticleSystem::createWithTotalParticles(unsigned total) {
    Ptr<ParticleSystem> p(new ParticleSystem());
    if (!p->initWithTotalParticles(total)) return nullptr;
    return p;
}

bool ParticleSystem::initWithTotalParticles(unsigned total) {
    if (!Node::init()) return false;
    setTotalParticles(std::min(total, kMaxParticlesLimit));
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::shared_ptr<const ParticleDefinition> def = ParticleCache::instance().definitionFor(plistFile);
    if (!def || !initWithTotalParticles(def->total)) return false;
    plistFile_ = plistFile;
    duration_ = def->duration;
    // A copy, so setters on this system leave the shared definition as it is.
    emitter_ = def->emitter;
    // The designer's source position is where the emitter stands until the game places it.
    setPosition(def->position);
    // Emits just fast enough to keep the system full: 200 particles living 4 s need 50 a second.
    // Later changes to life or total do not recompute it, and a life of zero gives a rate of zero,
    // which emits nothing.
    emissionRate_ = emitter_.life > 0 ? float(total_) / emitter_.life : 0;
    blend_ = def->blend;
    flipTextureY_ = def->flipTextureY;
    texture_ = def->texture;
    return true;
}

void ParticleSystem::setTotalParticles(unsigned total) {
    total_ = total;
    // The tail holds the newest particles, so shrinking drops those and keeps the oldest.
    if (particles_.size() > total_) particles_.resize(total_);
    particles_.reserve(std::min(total_, 4096u));
}

// ---- running ----

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule(ENGINE_SELECTOR(ParticleSystem, update), 0);
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// The random sequence carries on from where it was, so a restarted system does not replay its
// first run unless setSeed is called again.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    primed_ = true;
    particles_.clear();
}

Vec2 ParticleSystem::emitterOrigin() const {
    switch (emitter_.positionType) {
        case PositionType::Free: return nodeToWorldTransform().apply({0, 0});
        case PositionType::Relative: return nodeToParentTransform().apply({0, 0});
        case PositionType::Grouped: break;
    }
    // Grouped particles need no origin, since drawPosition ignores it for them.
    return {};
}

// The order of the random draws is part of the result: adding, removing or moving one changes
// every later value of a seeded system.
void ParticleSystem::emitParticle() {
    const EmitterSettings& e = emitter_;
    Particle p;
    auto r = [this] { return random_.minusOneToOne(); };
    p.timeToLive = std::max(0.0f, e.life + e.lifeVar * r());
    p.pos = {sourcePosition_.x + e.posVar.x * r(), sourcePosition_.y + e.posVar.y * r()};
    p.origin = emitterOrigin();

    float ttl = p.timeToLive;
    // Turns a whole-life change into a rate: alpha going from 1 to 0 over 4 s gives -0.25 a
    // second. A particle with no life gets 0 instead of a division by zero, and update erases it
    // in the same step.
    auto perSecond = [ttl](float change) { return ttl > 0 ? change / ttl : 0.0f; };

    Color4F start{clamp01(e.startColor.r + e.startColorVar.r * r()), clamp01(e.startColor.g + e.startColorVar.g * r()),
                  clamp01(e.startColor.b + e.startColorVar.b * r()), clamp01(e.startColor.a + e.startColorVar.a * r())};
    Color4F end{clamp01(e.endColor.r + e.endColorVar.r * r()), clamp01(e.endColor.g + e.endColorVar.g * r()),
                clamp01(e.endColor.b + e.endColorVar.b * r()), clamp01(e.endColor.a + e.endColorVar.a * r())};
    p.color = start;
    p.deltaColor = {perSecond(end.r - start.r), perSecond(end.g - start.g), perSecond(end.b - start.b),
                    perSecond(end.a - start.a)};

    p.size = std::max(0.0f, e.startSize + e.startSizeVar * r());
    // With the sentinel, deltaSize stays 0 and the particle keeps its start size.
    if (e.endSize != kParticleStartSizeEqualToEndSize) {
        float endSize = std::max(0.0f, e.endSize + e.endSizeVar * r());
        p.deltaSize = perSecond(endSize - p.size);
    }

    float startSpin = e.startSpin + e.startSpinVar * r();
    float endSpin = e.endSpin + e.endSpinVar * r();
    p.rotation = startSpin;
    p.deltaRotation = perSecond(endSpin - startSpin);

    float a = degreesToRadians(e.angle + e.angleVar * r());
    if (e.mode == EmitterMode::Gravity) {
        float speed = e.speed + e.speedVar * r();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = e.radialAccel + e.radialAccelVar * r();
        p.tangentialAccel = e.tangentialAccel + e.tangentialAccelVar * r();
    } else {
        p.center = p.pos;
        p.radius = e.startRadius + e.startRadiusVar * r();
        float endRadius = e.endRadius + e.endRadiusVar * r();
        p.deltaRadius = perSecond(endRadius - p.radius);
        p.angle = a;
        // Holds radians per second, whatever the field's name says; update adds it straight to the
        // angle, which is in radians too.
        p.degreesPerSecond = degreesToRadians(e.rotatePerSecond + e.rotatePerSecondVar * r());
        p.pos = p.center + Vec2(std::cos(a), std::sin(a)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!seeded_) {
        // Unseeded systems differ by frame and place yet repeat from run to run.
        Vec2 at = nodeToWorldTransform().apply({0, 0});
        // Must come before emission, which draws from the generator. The frame count is cut to its
        // low 32 bits.
        uint32_t s = mix(gDefaultSeed, uint32_t(services().frames()));
        s = mix(mix(s, floatBits(at.x)), floatBits(at.y));
        random_.reseed(s);
        seeded_ = true;
    }

    if (active_) {
        if (emissionRate_ > 0) {
            float interval = 1.0f / emissionRate_;
            // A full interval in hand makes the first step with a positive dt emit at once instead
            // of waiting one interval.
            if (primed_) emitCounter_ = interval;
            // Time does not build up while the system is full, so a freed slot is not followed by
            // a burst.
            if (particles_.size() < total_) emitCounter_ += dt;
            // One step may emit several, and the remainder carries over: at 200 a second, 0.016 s
            // from an empty counter emits three and keeps 0.001 s.
            while (particles_.size() < total_ && emitCounter_ > interval) {
                emitParticle();
                emitCounter_ -= interval;
            }
        }
        primed_ = false;
        elapsed_ += dt;
        // A negative duration never ends. The check follows emission, so even a duration of 0
        // emits on its first step.
        if (duration_ >= 0 && duration_ < elapsed_) stopSystem();
    }

    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (emitter_.mode == EmitterMode::Gravity) {
            Vec2 radial;
            float len = p.pos.length();
            // Measured from the emission point. A particle exactly there has no direction, so only
            // gravity acts on it.
            if (len > 0) radial = p.pos / len;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + emitter_.gravity;
            // Velocity is updated first and the new value moves the particle; swapping the two
            // lines changes every path.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = p.center + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // Erased after the loop, because removing elements inside it would invalidate the iteration.
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

    finishIfDone();  // last: it may release this system
}

void ParticleSystem::finishIfDone() {
    if (active_ || !particles_.empty() || !isAutoRemoveOnFinish() || !parent_) return;
    // Leaving the parent may drop the last other reference; this one keeps the object alive until
    // removeFromParent has returned.
    Ptr<Node> keep(this);
    removeFromParent(true);
}

// ---- drawing ----

Vec2 ParticleSystem::drawPosition(const Particle& p, const AffineTransform& toOriginSpace) const {
    // For the other types, an emitter that has moved from x 100 to 130 without turning or scaling
    // maps the old origin to -30, so the particle stays where it was.
    if (emitter_.positionType == PositionType::Grouped) return p.pos;
    // Where the emitter stood at emission, seen from where it stands now.
    return p.pos + toOriginSpace.apply(p.origin);
}

AffineTransform ParticleSystem::originToNodeSpace() const {
    if (emitter_.positionType == PositionType::Free) return worldToNodeTransform();
    if (emitter_.positionType == PositionType::Relative) return parentToNodeTransform();
    return AffineTransform::identity();  // grouped: drawn where they are
}

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
    return nodeToWorldTransform().apply(drawPosition(p, originToNodeSpace()));
}

void ParticleSystem::draw(Canvas& canvas, const AffineTransform& nodeToTarget) {
    if (particles_.empty()) return;
    const AffineTransform toOriginSpace = originToNodeSpace();

    float vTop = flipTextureY_ ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
    float opacity = opacity_ / 255.0f;
    vertices_.clear();
    vertices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        Vec2 c = drawPosition(p, toOriginSpace);
        float h = p.size / 2;
        // Spin is clockwise, as node rotation.
        float rad = degreesToRadians(p.rotation);
        float cs = std::cos(rad), sn = std::sin(rad);
        auto corner = [&](float x, float y) {
            // Clockwise turn with y up: at 90 degrees the top-left corner (-h, h) lands on (h, h),
            // the top right.
            return nodeToTarget.apply({c.x + x * cs + y * sn, c.y - x * sn + y * cs});
        };
        // Alpha is clamped before the node's opacity applies, so an overshoot to 1.2 at half
        // opacity gives 0.5, not 0.6.
        Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(clamp01(p.color.a) * opacity)};
        Vertex tl{corner(-h, h), {0, vTop}, color};
        Vertex tr{corner(h, h), {1, vTop}, color};
        Vertex bl{corner(-h, -h), {0, vBottom}, color};
        Vertex br{corner(h, -h), {1, vBottom}, color};
        // Two triangles sharing the bl-tr diagonal, six vertices a particle, which is what the
        // reserve above counts on.
        vertices_.insert(vertices_.end(), {tl, bl, tr, tr, bl, br});
    }
    canvas.drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), blend_);
}

// ---- snow ----

Ptr<ParticleSnow> ParticleSnow::create() { return createWithTotalParticles(200); }

Ptr<ParticleSnow> ParticleSnow::createWithTotalParticles(unsigned total) {
    Ptr<ParticleSnow> p(new ParticleSnow());
    // The init is not virtual; the ParticleSnow pointer type is what selects the preset's version.
    if (!p->initWithTotalParticles(total)) return nullptr;
    return p;
}

bool ParticleSnow::initWithTotalParticles(unsigned total) {
    if (!ParticleSystem::initWithTotalParticles(total)) return false;
    setDuration(kParticleDurationInfinity);
    setEmitterMode(EmitterMode::Gravity);
    setGravity({0, -1});
    setSpeed(40);
    setSpeedVar(10);
    setRadialAccelVar(1);
    setTangentialAccelVar(1);
    // Straight down, give or take 10 degrees. At 40 points a second for 3 s a flake falls roughly
    // 120 points, plus a little from gravity.
    setAngle(-90);
    setAngleVar(10);
    // Short enough that a falling piece leaves the scene soon after it has left the screen.
    setLife(3);
    setLifeVar(0.5f);
    setStartSize(12);
    setStartSizeVar(4);
    setEndSize(kParticleStartSizeEqualToEndSize);
    setStartSpinVar(30);
    setEndSpinVar(180);
    setStartColor({1, 1, 1, 1});
    // Still white, but with zero alpha, so flakes fade out rather than vanish.
    setEndColor({1, 1, 1, 0});
    // Set by hand, not derived from the total: 10 a second living about 3 s keeps some 30 flakes
    // alive, far below the default 200.
    setEmissionRate(10);
    setBlendFunc(kBlendNormal);
    return true;
}

}  // namespace engine
