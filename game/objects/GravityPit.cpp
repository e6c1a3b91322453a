#include "game/objects/GravityPit.h"

#include "game/core/GameLayer.h"
#include "game/objects/Bullet.h"

vorn::RefPtr<GravityPit> GravityPit::createGravityPit(const char* frameName) {
    return create<GravityPit>(frameName);
}

void GravityPit::onEnter() {
    Item::onEnter();
    schedule(&GravityPit::updateGravityPit);
}

void GravityPit::updateGravityPit(float dt) {
    const GameLayer* game = world();
    if (!game) return;
    const vorn::Vec2 centre = position();
    const float radius = contentSize().width / 2;
    for (const auto& node : game->stars) {
        const vorn::Vec2 at = node->position();
        const float gap = at.distance(centre) - radius;
        // Out of reach, however far: whole points from kReach on pull nothing (and are never converted).
        if (gap >= float(kReach)) continue;
        // Whole points from the pit's edge, towards zero: inside the edge by less than one is still 0.
        const int d = int(gap);
        // Swallowed; the world's star check takes it out of the flight.
        if (d < 0) node->setVisible(false);
        const int pull = kReach - d;
        auto* star = dynamic_cast<Bullet*>(node.get());
        if (!star) continue;
        // Counter-clockwise below the pit, clockwise above it: a star thrown across it curls in.
        star->angle += (at.y < centre.y ? 1.0f : -1.0f) * float(pull) * dt;
    }
}
