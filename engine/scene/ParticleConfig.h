#pragma once
// The settings of a particle emitter, as the common particle property-list format gives them.

#include <optional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace vorn {

struct ParticleConfig {
    enum class Emitter { Gravity = 0, Radius = 1 };
    // Far more than any effect needs (the pack's largest has 300); a file asking for more is clamped:
    // the game fires several bursts at once, and every particle is stepped and drawn each frame.
    static constexpr int kMaxParticles = 2000;

    int maxParticles = 0;
    float duration = -1;  // seconds; -1 emits for ever
    Emitter emitter = Emitter::Gravity;

    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from +x
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // -1 keeps the start size
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float rotationStart = 0, rotationStartVariance = 0;  // degrees
    float rotationEnd = 0, rotationEndVariance = 0;
    Vec2 sourcePositionVariance;

    // Gravity emitters.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius emitters: particles spiral from the maximum radius towards the minimum.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    int blendSource = 770, blendDestination = 771;  // the GL factor numbers the files carry
    std::string textureFileName;

    // Particles per second: a full set over one lifespan; none when the lifespan is not positive (a
    // particle that lives no time would be replaced every frame, for ever).
    float emissionRate() const;

    // The property list `name` of the asset pack; nothing (with a log line) when missing or malformed.
    static std::optional<ParticleConfig> load(const std::string& name);
    // The same from the file's text; `what` names it in log lines.
    static std::optional<ParticleConfig> parse(const std::string& xml, const std::string& what);
};

}  // namespace vorn
