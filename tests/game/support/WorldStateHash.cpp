/*
 * Boils the state of a running world down to one 64-bit number, so that two runs can be compared.
 * The character and the world's own fields go in first, then the children of the object and
 * terrain batches, then the random generator. Each value is folded into the result so far, so
 * adding, removing or reordering fields changes the hashes, and stored ones stop matching.
 */
#include "game/support/WorldStateHash.h"

#include <cstring>
#include <string>
#include <typeinfo>

#include "engine/scene/SpriteBatchNode.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/PhysicObject.h"
#include "game/objects/Item.h"
#include "game/objects/Platform.h"
#include "game/objects/Teleporter.h"
#include "game/objects/Trampoline.h"
#include "game/util/Utilities.h"

namespace {

// FNV-1a, 64 bits: small, and the same on every platform.
class Digest {
  public:
    void bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
    }
    // Hashes the raw bytes, so floats must agree bit for bit: 0.0 and -0.0 differ. Types with
    // padding or pointers do not belong here; a std::string picks the overload below.
    template <typename T>
    void add(T v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& text) { bytes(text.data(), text.size()); }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

void addNode(Digest& d, const vorn::Node& node) {
    // The class by name rather than by address, so that the digest is the same in every build.
    d.add(std::string(typeid(node).name()));
    d.add(node.position().x);
    d.add(node.position().y);
    d.add(node.rotation());
    d.add(node.scaleX());
    d.add(node.scaleY());
    d.add(node.isVisible());
    d.add(node.zOrder());
    d.add(node.tag());
    d.add(node.numberOfRunningActions());
    // These checks are independent of each other, and a node of none of these classes adds just
    // the common fields above.
    if (const auto* item = dynamic_cast<const Item*>(&node)) {
        d.add(item->armed);
        d.add(item->hitPoints);
    }
    if (const auto* platform = dynamic_cast<const Platform*>(&node)) d.add(platform->movingPositive);
    if (const auto* trampoline = dynamic_cast<const Trampoline*>(&node)) d.add(trampoline->active);
    if (const auto* teleporter = dynamic_cast<const Teleporter*>(&node)) d.add(teleporter->ready);
}

}  // namespace

uint64_t worldStateHash(const GameLayer& world) {
    Digest d;
    const PhysicObject& body = *world.character;
    // A braced list must hold a single type to compile, which is why floats, ints and bools have a
    // loop each. A new field goes into the list of its type.
    for (float v :
         {body.position().x, body.position().y, body.collisionRect.origin.x, body.collisionRect.origin.y,
          world.velocity.x, world.velocity.y, world.jumpPower, world.fallSpeed, world.gravity,
          world.levelTime, world.timeSinceDamage, world.facingScale, world.position().x, world.position().y})
        d.add(v);
    for (int v : {body.state, world.horizontalSpeed, world.damage, world.deathKind, world.cameraOffsetX})
        d.add(v);
    // The platform enters only as present or absent, because its address would differ between
    // runs.
    for (bool v : {body.onGround, body.againstLeftWall, body.againstRightWall, body.againstCeiling,
                   body.inWater, body.isVisible(), world.jumpHeld, world.leftHeld, world.rightHeld,
                   world.canWallJump, world.wasOnGround, world.starReady, world.levelFinished,
                   world.trampolineBounce, world.platform != nullptr})
        d.add(v);
    const auto* scene = dynamic_cast<const GameScene*>(world.parent());
    // A world whose parent is not a GameScene hashes as not over.
    d.add(scene && scene->levelOver);
    // Children are taken in the batch's order, so the same objects in another order give another
    // hash.
    for (const vorn::Node* batch : {static_cast<const vorn::Node*>(world.objectBatch),
                                    static_cast<const vorn::Node*>(world.terrainBatch)})
        for (const auto& child : batch->children()) addNode(d, *child);
    // Two worlds that look alike still differ here if their generators have reached different
    // states, which shows a divergence before it becomes visible.
    d.add(Utilities::randomState());
    return d.value();
}
