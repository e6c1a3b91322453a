#pragma once
// What every boss fight does the same way: spending the stars that strike a boss, killing the
// character by touch, the short-lived effect sprites of fly-offs and falls, the sprite a level leaves
// for a boss to show later, and shutting down the level's lasers.

#include <cstddef>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/core/GameLayer.h"
#include "game/objects/Bullet.h"

namespace vorn {
class Node;
class Sprite;
}  // namespace vorn

class Item;

class BossRules {
  public:
    // The damage of a boss's killing touch.
    static constexpr int kKillDamage = 2000;

    // What one star that reaches a boss does.
    enum class StarHit {
        Passes,  // flies on, untouched
        Spent,   // used up: hidden, stopped and taken out of the world after the scan
        Last,    // used up, and the boss is done with this frame (it died): later stars count for nothing
    };

    // Goes through the world's `stars` in list order. Each visible star for which `reaches(star)` holds
    // is handed to `hit(star)`, which answers what it did. Every star used up is hidden with its actions
    // stopped and, once the scan is over, taken out of `stars` and off its parent, all of them however
    // many struck in the frame; after a `Last` the scan stops. Answers how many stars were used up.
    // `hit` may change the world freely (a death builds sprites): the scan holds each star while it
    // looks at it and touches the list only after it.
    template <typename Reaches, typename Hit>
    static int scanStars(GameLayer& game, Reaches&& reaches, Hit&& hit) {
        int used = 0;
        for (size_t i = 0; i < game.stars.size(); ++i) {
            const vorn::RefPtr<vorn::Node> held = game.stars[i];
            auto* star = dynamic_cast<Bullet*>(held.get());
            if (!star || star->spent() || !reaches(static_cast<const Bullet&>(*star))) continue;
            const StarHit verdict = hit(*star);
            if (verdict == StarHit::Passes) continue;
            spendStar(*star);
            ++used;
            if (verdict == StarHit::Last) break;
        }
        if (used > 0) removeSpentStars(game);
        return used;
    }

    // A star used up on a boss: hidden and stopped, so that nothing else counts it.
    static void spendStar(Bullet& star);
    // Takes every spent (hidden) star out of `stars` and off its parent.
    static void removeSpentStars(GameLayer& game);

    // The kill by a boss's touch: the boss stops all its callbacks (it stays frozen until the restart),
    // the character takes `damage`, dies plainly, leaves a stain where it stands and bursts.
    static void killCharacter(GameLayer& game, Item& boss, int damage = kKillDamage);

    // A sprite of `frameName` at `at` in `parent` that plays `action` once and is then removed.
    static vorn::Sprite* addEffect(vorn::Node& parent, const char* frameName, vorn::Vec2 at,
                                   const vorn::RefPtr<vorn::FiniteTimeAction>& action, int z = 0);
    // `action`, then the target's removal from its parent.
    static vorn::RefPtr<vorn::FiniteTimeAction> thenRemove(
        const vorn::RefPtr<vorn::FiniteTimeAction>& action);

    // Shows `sprite` (a hidden sprite the level placed for the boss: a body, remains) after `delay`
    // seconds. A level without that sprite has none to show: one log line naming `what`, nothing else.
    static void showLater(vorn::Sprite* sprite, float delay, const char* what);

    // Every laser base of the level goes dark at its next update, until the restart.
    static void disableAllLasers(GameLayer& game);

    // A shake of the game scene that lasts until the restart stops the scene's actions: shakes of
    // `seconds` at `strength` one after another. Only a still scene starts it.
    static void startLastingShake(GameLayer& game, float seconds, float strength);
};
