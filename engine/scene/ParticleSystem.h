#pragma once
// A particle emitter loaded from a particle property list. It emits maxParticles / lifespan particles
// per second for its duration (or for ever), moves them by gravity and radial / tangential acceleration
// or along a shrinking spiral, and draws them as textured, coloured, rotated squares in one submission.
//
// Particles live in the parent's space: once emitted they stay where they are when the emitter moves,
// so blood stays in the world while the camera pans. Grouped particles move with the emitter instead.

#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleConfig.h"

namespace vorn {

class ParticleSystem : public Node {
  public:
    enum class PositionType { Free, Grouped };

    // A missing or malformed file, or a missing texture, gives a log line and a system that emits or
    // draws nothing (and, when asked to, removes itself at its first update).
    static RefPtr<ParticleSystem> create(const std::string& plistName);
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config, Texture* texture);

    const ParticleConfig& config() const { return config_; }
    Texture* texture() const { return texture_.get(); }
    // Each particle shows the whole texture.
    void setTexture(Texture* texture);
    // Each particle shows `frame` of an atlas: its region, turned back when the atlas stores it
    // rotated, and for a trimmed frame only the kept part, where the trim left it in the square.
    void setSpriteFrame(SpriteFrame* frame);

    // Removed from the parent once emission has ended and the last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType positionType() const { return positionType_; }

    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Starts again from the beginning with no particles.
    void resetSystem();
    bool isActive() const { return active_; }
    int particleCount() const { return int(particles_.size()); }
    // Every system has a random source of its own (never the game's), seeded differently from every
    // other system made before it, so bursts fired together differ; setSeed replays a chosen sequence.
    void setSeed(unsigned seed) { random_.seed(seed); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ParticleSystem();

  private:
    struct Particle {
        Vec2 position;  // in the parent's space (Free) or the emitter's (Grouped)
        Vec2 direction;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    void emit();
    void step(Particle& p, float dt) const;
    float spread();  // uniform in -1..1

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    // What a particle's square shows: texture coordinates of its corners (bottom-left, bottom-right,
    // top-right, top-left) and the part of the square they cover, -1..1 on each axis when untrimmed.
    Vec2 uv_[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Rect box_{-1, -1, 2, 2};
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::mt19937 random_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = false;
    bool autoRemove_ = false;
    PositionType positionType_ = PositionType::Free;
};

}  // namespace vorn
