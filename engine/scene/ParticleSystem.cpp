#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

#include <pugixml.hpp>
#include <zlib.h>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ImageCodec.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/render/Canvas.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";
// A file asking for more is damaged; no effect in the game needs a fraction of this.
constexpr unsigned kMaxParticlesLimit = 100000;
// Embedded images are small; this bounds what a damaged or hostile file can make us inflate.
constexpr size_t kMaxInflatedBytes = 64u << 20;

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

uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }

// The <dict> of a plist as key -> value element.
using PlistDict = std::map<std::string, pugi::xml_node>;

bool readDict(const pugi::xml_document& doc, PlistDict& out) {
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) dict = doc.child("dict");
    if (!dict) return false;
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (std::strcmp(n.name(), "key") != 0) continue;
        pugi::xml_node value = n.next_sibling();
        if (!value) break;
        out[n.text().get()] = value;
        n = value;
    }
    return true;
}

float number(const PlistDict& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    const char* name = it->second.name();
    if (std::strcmp(name, "true") == 0) return 1;
    if (std::strcmp(name, "false") == 0) return 0;
    const char* text = it->second.text().get();
    char* end = nullptr;
    float v = std::strtof(text, &end);
    if (end == text || !std::isfinite(v)) return fallback;
    return v;
}

std::string string(const PlistDict& d, const char* key) {
    auto it = d.find(key);
    return it == d.end() ? std::string() : std::string(it->second.text().get());
}

std::vector<uint8_t> decodeBase64(const std::string& text) {
    static const auto table = [] {
        std::array<int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[uint8_t(alphabet[i])] = int8_t(i);
        return t;
    }();
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        int8_t v = table[uint8_t(ch)];
        if (v < 0) continue;  // whitespace, line breaks and padding
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
        }
    }
    return out;
}

// Gzip or zlib streams are inflated; anything else is taken as the image itself.
std::optional<std::vector<uint8_t>> inflateIfCompressed(const std::vector<uint8_t>& in) {
    bool gzip = in.size() >= 2 && in[0] == 0x1F && in[1] == 0x8B;
    bool zlib = in.size() >= 2 && (in[0] & 0x0F) == 8 && ((in[0] << 8) | in[1]) % 31 == 0;
    if (!gzip && !zlib) return in;
    z_stream s{};
    if (inflateInit2(&s, 15 + 32) != Z_OK) return std::nullopt;  // +32: gzip or zlib header
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = uInt(in.size());
    std::vector<uint8_t> out;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (out.size() >= kMaxInflatedBytes) break;
        size_t old = out.size();
        out.resize(old + 64 * 1024);
        s.next_out = out.data() + old;
        s.avail_out = uInt(out.size() - old);
        rc = inflate(&s, Z_NO_FLUSH);
        out.resize(out.size() - s.avail_out);
    }
    inflateEnd(&s);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Files are written for straight-alpha images; ours are premultiplied, in which the source
// colour already carries its alpha.
BlendFunc premultipliedBlend(BlendFunc b) {
    if (b.src == BlendFactor::SrcAlpha) b.src = BlendFactor::One;
    return b;
}

}  // namespace

// ---- random numbers ----

void ParticleRandom::reseed(uint32_t seed) { state_ = seed ? seed : 0x9E3779B9u; }

uint32_t ParticleRandom::next() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

float ParticleRandom::minusOneToOne() { return float(next() >> 8) / float(1 << 23) - 1.0f; }

void ParticleSystem::setDefaultSeed(uint32_t seed) { gDefaultSeed = seed; }
uint32_t ParticleSystem::defaultSeed() { return gDefaultSeed; }

void ParticleSystem::setSeed(uint32_t seed) {
    random_.reseed(seed);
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
    std::string path = FileUtils::instance().fullPathForFilename(plistFile);
    auto bytes = path.empty() ? std::nullopt : FileUtils::instance().readFile(path);
    if (!bytes) {
        log(kTag, "cannot read particle file \"%s\"", plistFile.c_str());
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes->data(), bytes->size());
    PlistDict d;
    if (!parsed || !readDict(doc, d)) {
        log(kTag, "particle file \"%s\" is not a plist: %s", plistFile.c_str(),
            parsed ? "no <dict>" : parsed.description());
        return false;
    }
    float maxParticles = number(d, "maxParticles", -1);
    if (maxParticles < 0 || maxParticles > float(kMaxParticlesLimit)) {
        log(kTag, "particle file \"%s\" has no usable maxParticles", plistFile.c_str());
        return false;
    }
    if (!initWithTotalParticles(unsigned(maxParticles))) return false;
    plistFile_ = plistFile;

    angle_ = number(d, "angle");
    angleVar_ = number(d, "angleVariance");
    duration_ = number(d, "duration", kParticleDurationInfinity);
    if (duration_ < 0) duration_ = kParticleDurationInfinity;
    mode_ = number(d, "emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    int positionType = int(number(d, "positionType"));
    positionType_ = positionType == 1   ? PositionType::Relative
                    : positionType == 2 ? PositionType::Grouped
                                        : PositionType::Free;

    gravity_ = {number(d, "gravityx"), number(d, "gravityy")};
    speed_ = number(d, "speed");
    speedVar_ = number(d, "speedVariance");
    radialAccel_ = number(d, "radialAcceleration");
    radialAccelVar_ = number(d, "radialAccelVariance");
    tangentialAccel_ = number(d, "tangentialAcceleration");
    tangentialAccelVar_ = number(d, "tangentialAccelVariance");

    startRadius_ = number(d, "maxRadius");
    startRadiusVar_ = number(d, "maxRadiusVariance");
    endRadius_ = number(d, "minRadius");
    endRadiusVar_ = number(d, "minRadiusVariance");
    rotatePerSecond_ = number(d, "rotatePerSecond");
    rotatePerSecondVar_ = number(d, "rotatePerSecondVariance");

    // The designer's source position is where the emitter stands until the game places it.
    setPosition(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    posVar_ = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};

    life_ = number(d, "particleLifespan");
    lifeVar_ = number(d, "particleLifespanVariance");
    emissionRate_ = life_ > 0 ? float(total_) / life_ : 0;

    startSize_ = number(d, "startParticleSize");
    startSizeVar_ = number(d, "startParticleSizeVariance");
    endSize_ = number(d, "finishParticleSize", kParticleStartSizeEqualToEndSize);
    endSizeVar_ = number(d, "finishParticleSizeVariance");

    auto color = [&](const char* prefix) {
        std::string p(prefix);
        return Color4F{number(d, (p + "Red").c_str()), number(d, (p + "Green").c_str()),
                       number(d, (p + "Blue").c_str()), number(d, (p + "Alpha").c_str())};
    };
    startColor_ = color("startColor");
    startColorVar_ = color("startColorVariance");
    endColor_ = color("finishColor");
    endColorVar_ = color("finishColorVariance");

    startSpin_ = number(d, "rotationStart");
    startSpinVar_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVar_ = number(d, "rotationEndVariance");

    BlendFunc blend = kBlendAlpha;
    auto src = blendFactorFromGL(int(number(d, "blendFuncSource", 0x302)));
    auto dst = blendFactorFromGL(int(number(d, "blendFuncDestination", 0x303)));
    if (src && dst) blend = {*src, *dst};
    else log(kTag, "particle file \"%s\": unknown blend function, using the normal one", plistFile.c_str());
    blend_ = premultipliedBlend(blend);
    flipTextureY_ = number(d, "yCoordFlipped", 1) == -1;

    // The image: an asset of that name (one texture with the sprites that use it), a file
    // beside the plist, else the embedded data.
    std::string textureName = string(d, "textureFileName");
    std::string beside = directoryOf(path) + textureName;
    std::string embedded = string(d, "textureImageData");
    if (!textureName.empty() && !FileUtils::instance().fullPathForFilename(textureName).empty()) {
        texture_ = TextureCache::instance().addImage(textureName);
    } else if (!textureName.empty() && FileUtils::instance().isFileExist(beside)) {
        texture_ = TextureCache::instance().addImage(beside);
    } else if (!embedded.empty()) {
        auto image = inflateIfCompressed(decodeBase64(embedded));
        std::string error = "damaged compressed data";
        std::optional<Image> decoded;
        if (image) decoded = decodeImage(*image, &error);
        if (decoded) {
            texture_ = Texture2D::createWithPixels(decoded->width, decoded->height,
                                                   std::move(decoded->rgba),
                                                   textureName.empty() ? plistFile : textureName);
        } else {
            log(kTag, "particle file \"%s\": cannot decode its embedded image: %s", plistFile.c_str(),
                error.c_str());
            texture_ = Texture2D::createPlaceholder(textureName.empty() ? plistFile : textureName);
        }
    } else if (!textureName.empty()) {
        texture_ = TextureCache::instance().addImage(textureName);  // placeholder and its log line
    } else {
        log(kTag, "particle file \"%s\" names no image", plistFile.c_str());
    }
    return true;
}

void ParticleSystem::setTotalParticles(unsigned total) {
    total_ = total;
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

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    primed_ = true;
    particles_.clear();
}

Vec2 ParticleSystem::emitterOrigin() const {
    switch (positionType_) {
        case PositionType::Free: return nodeToWorldTransform().apply({0, 0});
        case PositionType::Relative: return nodeToParentTransform().apply({0, 0});
        case PositionType::Grouped: break;
    }
    return {};
}

void ParticleSystem::emitParticle() {
    Particle p;
    auto r = [this] { return random_.minusOneToOne(); };
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * r());
    p.pos = {sourcePosition_.x + posVar_.x * r(), sourcePosition_.y + posVar_.y * r()};
    p.origin = emitterOrigin();

    float ttl = p.timeToLive;
    auto perSecond = [ttl](float change) { return ttl > 0 ? change / ttl : 0.0f; };

    Color4F start{clamp01(startColor_.r + startColorVar_.r * r()), clamp01(startColor_.g + startColorVar_.g * r()),
                  clamp01(startColor_.b + startColorVar_.b * r()), clamp01(startColor_.a + startColorVar_.a * r())};
    Color4F end{clamp01(endColor_.r + endColorVar_.r * r()), clamp01(endColor_.g + endColorVar_.g * r()),
                clamp01(endColor_.b + endColorVar_.b * r()), clamp01(endColor_.a + endColorVar_.a * r())};
    p.color = start;
    p.deltaColor = {perSecond(end.r - start.r), perSecond(end.g - start.g), perSecond(end.b - start.b),
                    perSecond(end.a - start.a)};

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * r());
    if (endSize_ != kParticleStartSizeEqualToEndSize) {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * r());
        p.deltaSize = perSecond(endSize - p.size);
    }

    float startSpin = startSpin_ + startSpinVar_ * r();
    float endSpin = endSpin_ + endSpinVar_ * r();
    p.rotation = startSpin;
    p.deltaRotation = perSecond(endSpin - startSpin);

    float a = degreesToRadians(angle_ + angleVar_ * r());
    if (mode_ == EmitterMode::Gravity) {
        float speed = speed_ + speedVar_ * r();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = radialAccel_ + radialAccelVar_ * r();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * r();
    } else {
        p.center = p.pos;
        p.radius = startRadius_ + startRadiusVar_ * r();
        float endRadius = endRadius_ + endRadiusVar_ * r();
        p.deltaRadius = perSecond(endRadius - p.radius);
        p.angle = a;
        p.degreesPerSecond = degreesToRadians(rotatePerSecond_ + rotatePerSecondVar_ * r());
        p.pos = p.center + Vec2(std::cos(a), std::sin(a)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (!seeded_) {
        // Unseeded systems differ by frame and place yet repeat from run to run.
        Vec2 at = nodeToWorldTransform().apply({0, 0});
        uint32_t s = mix(gDefaultSeed, uint32_t(Director::instance().frames()));
        s = mix(mix(s, floatBits(at.x)), floatBits(at.y));
        random_.reseed(s);
        seeded_ = true;
    }

    if (active_) {
        if (emissionRate_ > 0) {
            float interval = 1.0f / emissionRate_;
            if (primed_) emitCounter_ = interval;
            if (particles_.size() < total_) emitCounter_ += dt;
            while (particles_.size() < total_ && emitCounter_ > interval) {
                emitParticle();
                emitCounter_ -= interval;
            }
        }
        primed_ = false;
        elapsed_ += dt;
        if (duration_ >= 0 && duration_ < elapsed_) stopSystem();
    }

    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (mode_ == EmitterMode::Gravity) {
            Vec2 radial;
            float len = p.pos.length();
            if (len > 0) radial = p.pos / len;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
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
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });

    finishIfDone();  // last: it may release this system
}

void ParticleSystem::finishIfDone() {
    if (active_ || !particles_.empty() || !isAutoRemoveOnFinish() || !parent_) return;
    Ptr<Node> keep(this);
    removeFromParent(true);
}

// ---- drawing ----

Vec2 ParticleSystem::drawPosition(const Particle& p, const AffineTransform& toOriginSpace) const {
    if (positionType_ == PositionType::Grouped) return p.pos;
    // Where the emitter stood at emission, seen from where it stands now.
    return p.pos + toOriginSpace.apply(p.origin);
}

void ParticleSystem::draw(Canvas& canvas, const AffineTransform& nodeToTarget) {
    if (particles_.empty()) return;
    AffineTransform toOriginSpace;
    if (positionType_ == PositionType::Free) toOriginSpace = worldToNodeTransform();
    else if (positionType_ == PositionType::Relative) toOriginSpace = parentToNodeTransform();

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
            return nodeToTarget.apply({c.x + x * cs + y * sn, c.y - x * sn + y * cs});
        };
        Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(clamp01(p.color.a) * opacity)};
        Vertex tl{corner(-h, h), {0, vTop}, color};
        Vertex tr{corner(h, h), {1, vTop}, color};
        Vertex bl{corner(-h, -h), {0, vBottom}, color};
        Vertex br{corner(h, -h), {1, vBottom}, color};
        vertices_.insert(vertices_.end(), {tl, bl, tr, tr, bl, br});
    }
    canvas.drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), blend_);
}

// ---- snow ----

Ptr<ParticleSnow> ParticleSnow::create() { return createWithTotalParticles(200); }

Ptr<ParticleSnow> ParticleSnow::createWithTotalParticles(unsigned total) {
    Ptr<ParticleSnow> p(new ParticleSnow());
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
    setEndColor({1, 1, 1, 0});
    setEmissionRate(10);
    setBlendFunc(kBlendNormal);
    return true;
}

}  // namespace engine
