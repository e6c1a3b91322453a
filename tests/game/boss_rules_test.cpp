// The rules every boss fight shares, on the real game headless: the star scan that spends every star
// striking a boss (several in a frame, none after the boss is done, safe while the world changes), the
// killing touch and what invulnerability makes of it, effect sprites that go when played, and the
// sprite a level leaves for a boss to show, which a restart hides again for good.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/bosses/BossRules.h"
#include "game/bosses/LethalContact.h"
#include "game/core/GameLayer.h"
#include "game/core/PhysicObject.h"
#include "game/core/Power.h"
#include "game/objects/Item.h"
#include "game/support/CharacterPlay.h"
#include "game/support/GameScenario.h"
#include "game/support/LevelObjects.h"
#include "game/support/Particles.h"
#include "game/support/Stars.h"

namespace {

const char* const kLevel = "fixture_flat.vornlevel";
const vorn::Vec2 kBossAt(900, 300);
constexpr float kReach = 100;

// A bare boss that only keeps a callback scheduled, to see whether a kill stops it.
class StandInBoss : public Item {
  public:
    static vorn::RefPtr<StandInBoss> create() { return Item::create<StandInBoss>("dragon_0_1.png"); }
    void onEnter() override {
        Item::onEnter();
        schedule(&StandInBoss::tick);
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

auto withinReach(vorn::Vec2 at) {
    return [at](const Bullet& star) { return star.position().distance(at) < kReach; };
}

bool inStars(const GameLayer& world, const Bullet* star) {
    for (const auto& node : world.stars)
        if (node.get() == star) return true;
    return false;
}

TEST(BossRulesTest, EveryStrikingStarIsSpentAndTakenOutWhateverTheirNumber) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    std::vector<Bullet*> striking;
    for (int i = 0; i < 3; ++i) striking.push_back(putStar(world, kBossAt + vorn::Vec2(float(i) * 10, 0)));
    Bullet* far = putStar(world, kBossAt + vorn::Vec2(kReach, 0));
    Bullet* justInside = putStar(world, kBossAt + vorn::Vec2(0, kReach - 0.1f));
    striking.push_back(justInside);
    // A struck star keeps alive only through the test's own hold, once it is out.
    std::vector<vorn::RefPtr<vorn::Node>> held(striking.begin(), striking.end());

    int hits = 0;
    const int used = BossRules::scanStars(world, withinReach(kBossAt), [&](Bullet&) {
        ++hits;
        return BossRules::StarHit::Spent;
    });

    EXPECT_EQ(used, 4);
    EXPECT_EQ(hits, 4);
    for (Bullet* star : striking) {
        EXPECT_FALSE(star->isVisible());
        EXPECT_EQ(star->numberOfRunningActions(), 0u);
        EXPECT_EQ(star->parent(), nullptr);
        EXPECT_FALSE(inStars(world, star));
    }
    // Exactly 100 points away is out of reach: it flies on.
    EXPECT_TRUE(far->isVisible());
    EXPECT_TRUE(inStars(world, far));
    EXPECT_EQ(world.stars.size(), 1u);
}

TEST(BossRulesTest, AfterTheLastCountingStarTheRestOfTheFrameCountsForNothing) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    std::vector<Bullet*> stars;
    for (int i = 0; i < 4; ++i) stars.push_back(putStar(world, kBossAt));
    Bullet* hiddenAlready = putStar(world, kBossAt);
    hiddenAlready->setVisible(false);

    int hits = 0;
    const int used = BossRules::scanStars(world, withinReach(kBossAt), [&](Bullet&) {
        return ++hits == 2 ? BossRules::StarHit::Last : BossRules::StarHit::Spent;
    });

    EXPECT_EQ(used, 2);
    EXPECT_EQ(hits, 2);
    EXPECT_FALSE(inStars(world, stars[0]));
    EXPECT_FALSE(inStars(world, stars[1]));
    for (int i = 2; i < 4; ++i) {
        EXPECT_TRUE(stars[size_t(i)]->isVisible());
        EXPECT_TRUE(inStars(world, stars[size_t(i)]));
    }
    // A hidden star strikes nothing; it goes with the spent ones.
    EXPECT_FALSE(inStars(world, hiddenAlready));
}

TEST(BossRulesTest, StarsThatPassFlyOnAndTheScanBearsAWorldChangingUnderIt) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    Bullet* passing = putStar(world, kBossAt);
    Bullet* spent = putStar(world, kBossAt);
    // Every hit throws new stars into the list (its storage moves) and takes the first star away.
    const int used = BossRules::scanStars(world, withinReach(kBossAt), [&](Bullet& star) {
        for (int i = 0; i < 40; ++i) putStar(world, kBossAt + vorn::Vec2(500, 0));
        if (&star == passing) return BossRules::StarHit::Passes;
        world.stars.erase(world.stars.begin());
        passing->removeFromParent(true);
        return BossRules::StarHit::Spent;
    });
    EXPECT_EQ(used, 1);
    EXPECT_FALSE(inStars(world, spent));
    EXPECT_EQ(world.stars.size(), 80u);
    play.step(1);
}

TEST(BossRulesTest, ABossTouchKillsAndFreezesTheBoss) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    play.step(40);  // past the half second after which stains are recorded
    auto boss = placeObject(world.objectBatch, StandInBoss::create(), kBossAt, 0, 0);
    play.step(2);
    ASSERT_GT(boss->ticks, 0);
    const int stainsBefore = world.bloodStainIndex;
    world.deathKind = PhysicObject::kDeathShot;

    LethalContact body;
    ASSERT_TRUE(body.kills(world, true));
    BossRules::killCharacter(world, *boss);

    EXPECT_EQ(world.damage, BossRules::kKillDamage);
    EXPECT_EQ(world.deathKind, PhysicObject::kDeathPlain);
    EXPECT_EQ(world.bloodStainIndex, stainsBefore + 1);
    const int ticks = boss->ticks;
    play.step(5);
    EXPECT_EQ(boss->ticks, ticks);
    EXPECT_FALSE(play.body().isVisible());
}

TEST(BossRulesTest, InvulnerableTheCharacterBleedsOncePerTouchAndNothingStops) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    world.powers[Power::Invulnerability] = true;
    play.step(40);
    const int stainsBefore = world.bloodStainIndex;
    auto bursts = [&] { return particlesAt(world, play.body().getMiddlePosition()).bursts; };

    LethalContact fire;
    int kills = 0;
    for (int frame = 0; frame < 30; ++frame) kills += fire.kills(world, true);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(bursts(), 1);
    EXPECT_FALSE(fire.kills(world, false));
    EXPECT_FALSE(fire.kills(world, true));
    EXPECT_EQ(bursts(), 2);
    fire.reset();
    EXPECT_FALSE(fire.kills(world, true));
    EXPECT_EQ(bursts(), 3);
    EXPECT_EQ(world.bloodStainIndex, stainsBefore);
    EXPECT_EQ(world.damage, 0);

    // Without the power every touching frame kills.
    world.powers[Power::Invulnerability] = false;
    EXPECT_TRUE(fire.kills(world, true));
    EXPECT_TRUE(fire.kills(world, true));
    EXPECT_FALSE(fire.kills(world, false));
}

TEST(BossRulesTest, EffectSpritesGoWhenPlayed) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    const size_t before = world.objectBatch->children().size();
    vorn::RefPtr<vorn::Node> effect(
        BossRules::addEffect(*world.objectBatch, "dragon_0_2.png", kBossAt, vorn::DelayTime::create(0.5f)));
    EXPECT_EQ(world.objectBatch->children().size(), before + 1);
    play.step(29);
    EXPECT_EQ(effect->parent(), world.objectBatch);
    play.step(2);
    EXPECT_EQ(effect->parent(), nullptr);
    EXPECT_EQ(world.objectBatch->children().size(), before);
}

TEST(BossRulesTest, ALeftSpriteShowsLaterUnlessTheRestartComesFirstAndAMissingOneIsSkipped) {
    GameScenario game;
    CharacterPlay play(game, kLevel);
    ASSERT_TRUE(play);
    GameLayer& world = *play.world();
    auto body = vorn::Sprite::create("dragon_body.png");
    body->setVisible(false);
    world.objectBatch->addChild(body.get());
    world.bossExtraSprite = body.get();

    BossRules::showLater(body.get(), 0.7f, "dragon body");
    play.step(43);
    EXPECT_TRUE(body->isVisible());

    world.restartLevel();
    EXPECT_FALSE(body->isVisible());
    BossRules::showLater(body.get(), 0.7f, "dragon body");
    play.step(20);
    world.restartLevel();
    play.step(60);
    EXPECT_FALSE(body->isVisible());

    BossRules::showLater(nullptr, 0.7f, "dragon body");
    EXPECT_TRUE(vorn::logContains("no dragon body"));
    world.bossExtraSprite = nullptr;
}

}  // namespace
