/*
 * Emits, moves and draws the particles of one emitter as textured quads. create() fetches the
 * shared settings and picks a texture; each system then works on its own copy of the settings.
 * Once on stage, update() emits what the elapsed time calls for, then ages and steps the live
 * particles, and draw() sends them all to the renderer in one call. Particles live in the node's
 * space, or in its parent's when the position type is Free, and emit(), step() and draw() must
 * agree on that.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ParticleConfigCache.h"
#include "engine/scene/Sprite.h"

namespace vorn {

namespace {

constexpr float kRadians = float(M_PI) / 180;

// Reduces a factor pair to one of three renderer modes. A destination of 1 is additive whatever
// the source; 0 with 771 erases; the default pair 770 and 771, like any other, blends by alpha.
BlendMode blendFor(int source, int destination) {
    constexpr int kZero = 0, kOne = 1, kOneMinusSrcAlpha = 771;
    if (destination == kOne) return BlendMode::Additive;
    if (source == kZero && destination == kOneMinusSrcAlpha) return BlendMode::Erase;
    return BlendMode::Alpha;
}

// The seeds of new systems come from one generator of the particle module: fixed, so that a run looks
// the same at every launch, and apart from the game's lrand48, whose sequence play depends on.
unsigned nextSeed() {
    static std::mt19937 seeds(0x5eed);
    return unsigned(seeds());
}

Color4F clamped(Color4F c) {
    auto q = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(nextSeed()) {}

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
    const ParticleConfig* config = ParticleConfigCache::get().configFor(plistName);
    if (!config) {
        auto empty = make<ParticleSystem>();
        // The default settings allow 0 particles, so nothing is emitted; a duration of 0 lets the
        // first update stop the system if it is active.
        empty->config_.duration = 0;
        return empty;
    }
    // The texture: a sprite frame of that name, else an image beside the particle file, else anywhere.
    const std::string& name = config->textureFileName;
    if (SpriteFrame* frame = name.empty() ? nullptr : SpriteFrameCache::get().spriteFrameByName(name)) {
        RefPtr<ParticleSystem> system = createWithConfig(*config, nullptr);
        system->setSpriteFrame(frame);
        return system;
    }
    RefPtr<Texture> texture;
    if (!name.empty()) {
        std::string beside = FileUtils::directoryOf(plistName) + name;
        texture = TextureCache::get().addImage(FileUtils::get().exists(beside) ? beside : name);
    }
    if (!texture)
        log("particles: \"%s\" has no usable texture; its particles are not drawn", plistName.c_str());
    return createWithConfig(*config, texture.get());
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    auto system = make<ParticleSystem>();
    system->config_ = config;
    system->texture_ = texture;
    // Without a positive rate the system starts inactive, so update() can remove it at once if
    // automatic removal is on.
    system->active_ = config.emissionRate() > 0;
    system->particles_.reserve(size_t(config.maxParticles));
    return system;
}

void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture;
    // Corners run counter-clockwise from the lower left, the order draw() uses for the box; v is 1
    // at the bottom edge.
    uv_[0] = {0, 1}, uv_[1] = {1, 1}, uv_[2] = {1, 0}, uv_[3] = {0, 0};
    box_ = {-1, -1, 2, 2};
}

void ParticleSystem::setSpriteFrame(SpriteFrame* frame) {
    setTexture(frame ? frame->texture() : nullptr);
    // Leaves the whole-texture mapping that setTexture() has just set.
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;
    Sprite::textureCorners(*frame, uv_);
    // The untrimmed image fills the square; the kept part sits in it as a sprite places it.
    Size full = frame->originalSize();
    Size kept = frame->rect().size;
    if (full.width <= 0 || full.height <= 0) return;
    // The box spans -1 to 1 for the untrimmed image. With a full size of 100x100, a kept part of
    // 60x40 and offset (10,0), it starts at (-0.4,-0.4) and measures 1.2 by 0.8.
    box_ = {((full.width - kept.width) / 2 + frame->offset().x) / full.width * 2 - 1,
            ((full.height - kept.height) / 2 + frame->offset().y) / full.height * 2 - 1,
            kept.width / full.width * 2, kept.height / full.height * 2};
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled on every entry, because removal with clean-up drops the callback and a system
    // added again would otherwise stand still.
    scheduleUpdate();
}

// Ends emission only; live particles play out their time in update().
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = config_.emissionRate() > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// A factor from -1 to 1 for each variance: 10 with variance 3 gives 7 to 13. The system's own
// generator supplies it, so adding or moving a call changes all later particles of that system.
float ParticleSystem::spread() {
    return std::uniform_real_distribution<float>(-1, 1)(random_);
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * spread());
    // Keeps the divisions below finite when the lifetime is 0; update() drops such a particle in
    // the same pass.
    float life = std::max(p.timeToLive, 1e-6f);
    p.position = Vec2(c.sourcePositionVariance.x * spread(), c.sourcePositionVariance.y * spread());
    // Fixes the particle in the parent's space, so moving the node later does not drag it along.
    if (positionType_ == PositionType::Free) p.position += position();

    auto vary = [this](Color4F base, Color4F var) {
        return clamped({base.r + var.r * spread(), base.g + var.g * spread(), base.b + var.b * spread(),
                        base.a + var.a * spread()});
    };
    Color4F start = vary(c.startColor, c.startColorVariance);
    Color4F end = vary(c.finishColor, c.finishColorVariance);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    float endSize =
        c.finishSize < 0 ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
    // Change per second, reaching the end value as the life runs out: size 32 to 8 over 2 seconds
    // gives -12. Colour, rotation and radius work the same way.
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = c.rotationStart + c.rotationStartVariance * spread();
    p.deltaRotation = (c.rotationEnd + c.rotationEndVariance * spread() - p.rotation) / life;

    float angle = (c.angle + c.angleVariance * spread()) * kRadians;
    if (c.emitter == ParticleConfig::Emitter::Gravity) {
        float speed = c.speed + c.speedVariance * spread();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
        p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();
    } else {
        p.radius = c.maxRadius + c.maxRadiusVariance * spread();
        p.deltaRadius = (c.minRadius + c.minRadiusVariance * spread() - p.radius) / life;
        p.angle = angle;
        // Holds radians per second in spite of its name, since step() adds it to an angle in
        // radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kRadians;
    }
    particles_.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    if (config_.emitter == ParticleConfig::Emitter::Gravity) {
        // Radial and tangential acceleration act about the emission point.
        Vec2 origin = positionType_ == PositionType::Free ? position() : Vec2();
        Vec2 offset = p.position - origin;
        float length = offset.length();
        // A particle exactly on the emission point has no direction outwards; the zero vector
        // avoids dividing by 0 and leaves gravity alone to act.
        Vec2 radial = length > 0 ? offset / length : Vec2();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration =
            radial * p.radialAcceleration + tangential * p.tangentialAcceleration + config_.gravity;
        // Velocity changes before position, so the new velocity already counts in this step.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        Vec2 origin = positionType_ == PositionType::Free ? position() : Vec2();
        // The position is rebuilt from angle and radius each step, not accumulated. Angle 0 lies
        // to the left: radius 50 puts the particle at (-50,0) from the origin.
        p.position = origin + Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = clamped({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                       p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        float rate = config_.emissionRate();
        if (rate > 0) {
            float interval = 1 / rate;
            if (particleCount() < config_.maxParticles) emitCounter_ += dt;
            // The remainder carries over to the next frame: at 50 per second the interval is 0.02,
            // so a step of 0.05 emits two and keeps 0.01.
            while (particleCount() < config_.maxParticles && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
            // A full set drops the time saved up, so no burst follows when places become free.
            if (particleCount() >= config_.maxParticles) emitCounter_ = 0;
        }
        elapsed_ += dt;
        // A negative duration never gets here and emits for ever.
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            step(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, and i stays put so that it is aged too. This is
            // cheap but does not keep the drawing order.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
    // Removal waits for the last particle. It stays the final statement, since detaching also
    // cleans up the node and unschedules this very update.
    if (!active_ && particles_.empty() && autoRemove_ && parent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || particles_.empty()) return;
    vertices_.clear();
    // Free particles are kept in the parent's space; the node's transform adds its own position back.
    Vec2 shift = positionType_ == PositionType::Free ? -position() : Vec2();
    // In units of half the particle's size, in the same corner order as uv_.
    const Vec2 corners[4] = {{box_.minX(), box_.minY()},
                             {box_.maxX(), box_.minY()},
                             {box_.maxX(), box_.maxY()},
                             {box_.minX(), box_.maxY()}};
    for (const Particle& p : particles_) {
        float half = p.size / 2;
        float a = -p.rotation * kRadians;  // rotation is clockwise on screen
        float cs = std::cos(a) * half, sn = std::sin(a) * half;
        Vec2 centre = p.position + shift;
        Color4B color = p.color.toBytes();
        for (int k = 0; k < 4; ++k) {
            // Scales and turns the corner about the particle's centre; cs and sn already include
            // the half size.
            Vec2 local(centre.x + corners[k].x * cs - corners[k].y * sn,
                       centre.y + corners[k].x * sn + corners[k].y * cs);
            Vec2 w = nodeToWorld.apply(local);
            vertices_.push_back({w.x, w.y, uv_[k].x, uv_[k].y, color});
        }
    }
    int quads = int(particles_.size());
    // All quads share one texture and blend mode, so one call suffices: four vertices and six
    // indices each.
    renderer.drawTriangles(texture_.get(), vertices_.data(), quads * 4, Sprite::quadIndices(quads), quads * 6,
                           blendFor(config_.blendSource, config_.blendDestination));
}

}  // namespace vorn
