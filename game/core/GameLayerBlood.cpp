// The world layer's blood: bursts of drops, body parts, red water and the lasting stains painted onto the
// terrain, whose ring of positions is kept for the level.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/actions/Animate.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TweenActions.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/resources/AnimationCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/util/Utilities.h"

using vorn::Vec2;

namespace {

// Stains of the first half second of an attempt are shown but not kept:
// restored stains come back at levelTime 0 and must not be recorded a second
// time.
constexpr float kRecordAfter = 0.5f;

constexpr int kParticleZ = 500;
constexpr int kStainZ = 300;
constexpr int kBloodsplosionZ = 255;

// ---- stains ----
constexpr int kCanvasSize = 256;
constexpr int kCell = 36;
// The canvas is covered by 10 x 10 cells, from 5 cells left of (below) the stain's cell to 4 right
// (above).
constexpr int kCellsBefore = 5;
constexpr int kCells = 10;
constexpr int kTileReach = 180;
// No stain shows within the bottom of the level; the erasers there sit a little lower.
constexpr int kBareBottom = 72;
constexpr int kBottomEraserDrop = 4;
constexpr float kGrowSeconds = 0.15f;
constexpr float kCrowdDistance = 50;
constexpr int kMostCrowded = 6;
constexpr int kSplatVariants = 4;
constexpr int kSplatTurns = 360;
constexpr const char* kEraserFrame = "gr_1_1_0.png";

// ---- body parts ----
constexpr float kPullSeconds = 0.2f;
struct BodyPartFiles {
    const char* first;
    const char* second;
};
constexpr BodyPartFiles kThrownLeft{"bodyPartsL2.plist", "bodyPartsL.plist"};  // moving right
constexpr BodyPartFiles kThrownRight{"bodyPartsR2.plist", "bodyPartsR.plist"};
constexpr BodyPartFiles kThrownUp{"bodyParts2.plist", "bodyParts.plist"};

// ---- water ----
constexpr int kSampleRows = 15;
constexpr int kSamples = kSampleRows * kSampleRows;
constexpr float kSampleReach = 252;
constexpr float kSampleStep = 36;
constexpr float kStrongestRed = 225;
constexpr float kRedFade = 1.45f;
constexpr float kRedSpeed = 800;
constexpr float kRedHold = 5.0f;
constexpr float kRedBack = 12.0f;

struct Cell {
    int x = 0, y = 0;
};

// The centre of the grid cell holding `p`, from its whole points truncated towards zero.
Cell cellCentre(Vec2 p) {
    const int x = GameLayer::stainCoordinate(p.x), y = GameLayer::stainCoordinate(p.y);
    return {x / kCell * kCell + kCell / 2, y / kCell * kCell + kCell / 2};
}

void addParticles(GameLayer& world, const char* file, Vec2 at) {
    auto burst = vorn::ParticleSystem::create(file);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(at);
    world.addChild(burst.get(), kParticleZ);
}

// Paints the splat into `canvas` and clears it over every cell of the 10 x 10 around `q` that holds
// no terrain tile, and over every cell too near the bottom.
void paintStain(vorn::RenderTexture& canvas, const NodeList& terrainTiles, Cell q) {
    const Vec2 centre(kCanvasSize / 2, kCanvasSize / 2);
    auto splat =
        vorn::Sprite::create(Utilities::append("blood_move_", Utilities::rdm(1, kSplatVariants), ".png"));
    splat->setPosition(centre);
    splat->setRotation(float(Utilities::rdm(0, kSplatTurns)));
    if (Utilities::rdm(1, 2) == 1) splat->setFlipX(true);
    if (Utilities::rdm(1, 2) == 1) splat->setFlipY(true);
    // Without pixels to show (logic tests, headless runs that draw nothing) the canvas stays empty; the
    // draws above are taken all the same, so that such runs play as drawn ones do.
    const vorn::Renderer* renderer = vorn::Director::get().renderer();
    if (!renderer || !renderer->drawsPixels()) return;

    // Every centre is 18 more than a multiple of 36, so a tile within reach lies a whole number of cells
    // (fewer than five) away and its flag is inside the grid.
    std::array<std::array<bool, kCells>, kCells> occupied{};
    for (const auto& tile : terrainTiles) {
        const Cell t = cellCentre(tile->position());
        const int64_t dx = int64_t(t.x) - q.x, dy = int64_t(t.y) - q.y;
        if (dx * dx + dy * dy >= int64_t(kTileReach) * kTileReach) continue;
        occupied[size_t(dx / kCell + kCellsBefore)][size_t(dy / kCell + kCellsBefore)] = true;
    }

    auto eraser = vorn::Sprite::create(kEraserFrame);
    eraser->setBlendMode(vorn::BlendMode::Erase);
    canvas.begin();
    canvas.drawNode(*splat);
    for (int i = 0; i < kCells; ++i) {
        for (int k = 0; k < kCells; ++k) {
            const Vec2 offset(float(kCell * (i - kCellsBefore)), float(kCell * (k - kCellsBefore)));
            const bool bottom = q.y + offset.y < kBareBottom;
            if (!bottom && occupied[size_t(i)][size_t(k)]) continue;
            eraser->setPosition(offset + centre);
            canvas.drawNode(*eraser);
            // The lowered eraser alone would leave a strip at the top of the bottom band over open
            // air and lava; erasing the cell itself as well keeps the whole band bare.
            if (!bottom) continue;
            eraser->setPosition(offset + centre - Vec2(0, kBottomEraserDrop));
            canvas.drawNode(*eraser);
        }
    }
    canvas.end();
}

}  // namespace

int GameLayer::stainCoordinate(float v) {
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -kStainCoordinateLimit, kStainCoordinateLimit));
}

void GameLayer::bleedCharacter() {
    GameScene* scene = gameScene();
    if (scene && scene->levelOver) return;
    addParticles(*this, "bloodDrops.plist", character->getMiddlePosition());
}

void GameLayer::bleedAtPosition(Vec2 p) {
    addParticles(*this, "bloodDrops.plist", p);
}

void GameLayer::splashBloodAt(Vec2 p) {
    // Whatever a level or a store holds, what is kept can be written back as whole points.
    p = Vec2(float(stainCoordinate(p.x)), float(stainCoordinate(p.y)));
    if (levelTime > kRecordAfter) {
        bloodStains[size_t(bloodStainIndex)] = p;
        bloodStainIndex = (bloodStainIndex + 1) % int(bloodStains.size());
    }

    const Cell q = cellCentre(p);
    auto stain = vorn::RenderTexture::create(kCanvasSize, kCanvasSize);
    paintStain(*stain, terrainTiles, q);
    const Vec2 at(float(q.x), float(q.y));
    stain->setPosition(at);
    stain->setScale(0);
    if (levelTime == 0) {
        stain->setScale(1);
    } else {
        stain->runAction(vorn::ScaleTo::create(kGrowSeconds, 1.0f).get());
    }
    addChild(stain.get(), kStainZ);

    // At most seven stains lie on one spot: the oldest of them goes.
    int near = 0;
    auto oldest = bloodSprites.end();
    for (auto it = bloodSprites.begin(); it != bloodSprites.end(); ++it) {
        if ((*it)->position().distance(at) >= kCrowdDistance) continue;
        if (near++ == 0) oldest = it;
    }
    if (near > kMostCrowded) {
        (*oldest)->removeFromParent(true);
        bloodSprites.erase(oldest);
    }
    bloodSprites.push_back(stain);
}

vorn::Sprite* GameLayer::addBloodsplosion(vorn::Node& parent, Vec2 at) {
    auto burst = vorn::Sprite::create("bloodsplosion_0.png");
    burst->setPosition(at);
    parent.addChild(burst.get(), kBloodsplosionZ);
    // Removed, not only hidden, when it has played: in lava a body bursts every step.
    burst->runAction(vorn::Sequence::create(vorn::Animate::create(vorn::AnimationCache::get().animationByName(
                                                "korvath_explodes")),
                                            vorn::CallFunc::create(&GameLayer::removeSpriteFromParent))
                         .get());
    return burst.get();
}

void GameLayer::explodeBodyParts(vorn::Node* killer) {
    const Vec2 at = character->position();
    if (vorn::Node* parentNode = character->parent()) {
        vorn::Sprite* burst = addBloodsplosion(*parentNode, at);
        if (killer) burst->runAction(vorn::MoveTo::create(kPullSeconds, killer->position()).get());
    }
    // The parts fly away from the way the character was going.
    const BodyPartFiles& files = velocity.x > 0 ? kThrownLeft : velocity.x < 0 ? kThrownRight : kThrownUp;
    addParticles(*this, files.first, at);
    addParticles(*this, files.second, at);
}

bool GameLayer::bleedInWaterAtPosition(Vec2 middle) {
    bool inWater = false;
    for (const auto& tile : waterTiles) {
        if (tile->boundingBox().containsPoint(middle)) {
            inWater = true;
            break;
        }
    }
    if (!inWater) return false;

    // Each tile goes to the first sample point it holds; a later tile on the same point takes it over.
    const float left = float(stainCoordinate(middle.x - kSampleReach));
    const float top = float(stainCoordinate(middle.y + kSampleReach));
    std::array<vorn::Node*, kSamples> sampled{};
    for (const auto& tile : waterTiles) {
        const vorn::Rect box = tile->boundingBox();
        for (int s = 0; s < kSamples; ++s) {
            const Vec2 point(left + kSampleStep * float(s % kSampleRows),
                             top - kSampleStep * float(s / kSampleRows));
            if (!box.containsPoint(point)) continue;
            sampled[size_t(s)] = tile.get();
            break;
        }
    }

    // Strongest next to the character, spreading outwards at 800 points a second.
    for (vorn::Node* tile : sampled) {
        if (!tile) continue;
        const float d = tile->position().distance(middle);
        tile->stopAllActions();
        const float s = std::max(0.0f, kStrongestRed - d / kRedFade);
        const auto fade = uint8_t(int(255 - s));
        tile->runAction(
            vorn::Sequence::create(vorn::TintTo::create(d / kRedSpeed, vorn::Color3B{255, fade, fade}),
                                   vorn::DelayTime::create(kRedHold),
                                   vorn::TintTo::create(kRedBack, vorn::Color3B::white()))
                .get());
    }
    return true;
}
