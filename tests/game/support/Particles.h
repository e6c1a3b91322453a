#pragma once
// The world layer's particle systems in scenario tests: the blood bursts standing at a point, told
// apart from the rest (body parts) by their configuration.

#include <optional>

#include "engine/base/Geometry.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSystem.h"
#include "game/core/GameLayer.h"

struct Particles {
    int bursts = 0;
    int others = 0;
};

// The particle systems of the world standing at `at`, or anywhere when `at` is none.
inline Particles particlesAt(const GameLayer& world, std::optional<vorn::Vec2> at) {
    static const auto drops = vorn::ParticleConfig::load("bloodDrops.plist");
    Particles found;
    for (const auto& child : world.children()) {
        const auto* system = dynamic_cast<const vorn::ParticleSystem*>(child.get());
        if (!system || (at && child->position() != *at)) continue;
        const bool burst = drops && system->config().textureFileName == drops->textureFileName &&
                           system->config().maxParticles == drops->maxParticles;
        ++(burst ? found.bursts : found.others);
    }
    return found;
}

// Every particle system of the world, wherever it stands.
inline Particles particlesIn(const GameLayer& world) {
    return particlesAt(world, std::nullopt);
}
