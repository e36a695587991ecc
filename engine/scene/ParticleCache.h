#pragma once
// Particle-designer files, read and parsed once: every system made from the same file shares
// one definition (and its image), so making another one reads no file.
#include <map>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Blend.h"
#include "engine/render/Canvas.h"

namespace engine {

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Where emitted particles live: `Free` leaves them where they were emitted when the system
// moves, `Relative` leaves them behind when the system moves within its parent but lets them
// follow the parent, `Grouped` moves them with the system.
enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

inline constexpr float kParticleDurationInfinity = -1;
inline constexpr float kParticleStartSizeEqualToEndSize = -1;
// A file asking for more is damaged; no effect in the game needs a fraction of this.
inline constexpr unsigned kMaxParticlesLimit = 100000;

// How a system emits and what its particles do: what a file sets, and what a system holds
// and lets the game change.
struct EmitterSettings {
    EmitterMode mode = EmitterMode::Gravity;
    PositionType positionType = PositionType::Free;
    Vec2 posVar;  // the spread around the source position
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
    float angle = 0, angleVar = 0;
    float life = 0, lifeVar = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = kParticleStartSizeEqualToEndSize, endSizeVar = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVar, endColor{1, 1, 1, 1}, endColorVar;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
};

// What one file says, in the units a system uses.
struct ParticleDefinition {
    unsigned total = 0;
    float duration = kParticleDurationInfinity;
    Vec2 position;  // the designer's source position
    EmitterSettings emitter;
    BlendFunc blend = kBlendNormal;
    bool flipTextureY = false;
    Ptr<Texture2D> texture;  // null when the file names no image
};

class ParticleCache {
public:
    static ParticleCache& instance();

    // The definition in `plistFile` (asset name or path), read on first use; null, with a log
    // line naming the file, when it is missing or not a particle definition. A file that
    // failed is tried again next time.
    std::shared_ptr<const ParticleDefinition> definitionFor(const std::string& plistFile);
    // Forgets every definition (systems made from them keep theirs).
    void removeAll() { definitions_.clear(); }
    size_t count() const { return definitions_.size(); }

private:
    std::map<std::string, std::shared_ptr<const ParticleDefinition>> definitions_;  // by the name given
};

}  // namespace engine
