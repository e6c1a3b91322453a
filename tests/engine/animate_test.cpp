#include "engine/actions/Animate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/resources/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "support/StageTest.h"

using namespace vorn;

namespace {

class AnimateTest : public vorn::testing::StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        AnimationCache::get().removeAllAnimations();
        texture = make<Texture>(64, 16);
        for (int i = 0; i < 4; ++i) {
            auto f = make<SpriteFrame>(texture, Rect(16.0f * i, 0, 16, 16), false, Vec2(), Size(16, 16));
            f->setName("f" + std::to_string(i));
            frame.push_back(f);
        }
    }
    void TearDown() override {
        AnimationCache::get().removeAllAnimations();
        StageTest::TearDown();
    }

    // The name of the frame a sprite shows ("none" when empty).
    static std::string shown(const Sprite& s) { return s.spriteFrame() ? s.spriteFrame()->name() : "none"; }

    RefPtr<Texture> texture;
    std::vector<RefPtr<SpriteFrame>> frame;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLast) {
    auto animation = Animation::create();
    animation->addFrame(frame[0], 0.1f);
    animation->addFrame(frame[1], 0.05f);
    animation->addFrame(frame[2], 0.1f);
    EXPECT_FLOAT_EQ(animation->duration(), 0.25f);
    auto sprite = onStage<Sprite>();
    sprite->runAction(Animate::create(animation.get()));
    EXPECT_EQ(shown(*sprite), "none");  // nothing before the first step

    // frame -> what shows after it (f1 from 0.1 s, f2 from 0.15 s)
    const std::vector<std::pair<int, std::string>> timeline = {{1, "f0"}, {5, "f0"}, {6, "f1"},
                                                               {8, "f1"}, {9, "f2"}, {14, "f2"}};
    int at = 0;
    for (const auto& [when, name] : timeline) {
        frames(when - at);
        at = when;
        EXPECT_EQ(shown(*sprite), name) << "after frame " << when;
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
    frames(10);
    EXPECT_EQ(shown(*sprite), "f2");
}

TEST_F(AnimateTest, LoopingStartsOverInTheStepTheRoundEnds) {
    auto animation = Animation::create({frame[0], frame[1], frame[2]}, 0.1f);
    auto sprite = onStage<Sprite>();
    sprite->runAction(RepeatForever::create(Animate::create(animation.get())));
    frames(17);
    EXPECT_EQ(shown(*sprite), "f2");
    frames(1);
    EXPECT_EQ(shown(*sprite), "f0");
    frames(6);
    EXPECT_EQ(shown(*sprite), "f1");
}

TEST_F(AnimateTest, RepeatedFramesAndSinglePrecisionDelays) {
    // 51 frames of 0.1 s last 5.1 s; a frame may repeat.
    std::vector<RefPtr<SpriteFrame>> idle;
    for (int i = 0; i < 51; ++i) idle.push_back(frame[i % 2 ? 1 : 3]);
    auto animation = Animation::create(idle, 0.1f);
    EXPECT_NEAR(animation->duration(), 5.1f, 1e-5);
    // Thirty frames of 1/30 s last one second at 60 frames per second.
    auto fast = Animation::create(std::vector<RefPtr<SpriteFrame>>(30, frame[0]), 1.0f / 30);
    auto sprite = onStage<Sprite>();
    sprite->runAction(Animate::create(fast.get()));
    frames(59);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
}

TEST_F(AnimateTest, MissingFrameKeepsItsTimeAndShowsNothingNew) {
    setLogEcho(false);
    auto animation = Animation::create({frame[0], nullptr, frame[2]}, 0.1f);
    setLogEcho(true);
    EXPECT_TRUE(logContains("frame 1 is missing"));
    EXPECT_FLOAT_EQ(animation->duration(), 0.3f);
    auto sprite = onStage<Sprite>();
    sprite->runAction(Animate::create(animation.get()));
    frames(9);
    EXPECT_EQ(shown(*sprite), "f0");
    frames(3);
    EXPECT_EQ(shown(*sprite), "f2");
}

TEST_F(AnimateTest, CacheReplacesByNameAndAnswersNullForAnUnknownOne) {
    AnimationCache& cache = AnimationCache::get();
    auto first = Animation::create({frame[0]}, 0.1f);
    auto second = Animation::create({frame[1], frame[2]}, 1.0f / 30);
    cache.addAnimation(first, "explode");
    cache.addAnimation(second, "explode");
    EXPECT_EQ(cache.animationByName("explode"), second.get());
    EXPECT_EQ(cache.animationCount(), 1u);

    setLogEcho(false);
    EXPECT_EQ(cache.animationByName("nowhere"), nullptr);
    setLogEcho(true);
    EXPECT_TRUE(logContains("no animation named \"nowhere\""));

    // Played by name without a check, an unknown animation does nothing and ends at once.
    auto sprite = onStage<Sprite>();
    sprite->setSpriteFrame(frame[3].get());
    setLogEcho(false);
    sprite->runAction(Animate::create(cache.animationByName("nowhere")));
    setLogEcho(true);
    frames(1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0);
    EXPECT_EQ(shown(*sprite), "f3");
}

TEST_F(AnimateTest, AnimationOnAPlainNodeLogsAndRuns) {
    auto node = onStage<Node>();
    auto animation = Animation::create({frame[0], frame[1]}, 0.1f);
    setLogEcho(false);
    node->runAction(Animate::create(animation.get()));
    frames(12);
    setLogEcho(true);
    EXPECT_TRUE(logContains("not a sprite"));
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

// Rewinding a running animation gives, frame by frame, what stopping it and running a fresh one of the
// same animation gives: the same frames shown and the same end.
TEST_F(AnimateTest, RestartIsStoppingAndRunningAFreshOne) {
    auto animation = Animation::create({frame[0], frame[1], frame[2]}, 0.1f);
    auto rewound = onStage<Sprite>();
    auto replaced = onStage<Sprite>();
    RefPtr<Animate> running = Animate::create(animation.get());
    rewound->runAction(running);
    replaced->runAction(Animate::create(animation.get()));
    // Restarted late in its first frame, in its last frame, on consecutive frames, then left to end.
    const std::vector<int> restartAfter = {5, 14, 15, 16, 17};
    for (int f = 1; f <= 40; ++f) {
        frames(1);
        ASSERT_EQ(shown(*rewound), shown(*replaced)) << "after frame " << f;
        ASSERT_EQ(rewound->numberOfRunningActions(), replaced->numberOfRunningActions())
            << "after frame " << f;
        if (std::find(restartAfter.begin(), restartAfter.end(), f) != restartAfter.end()) {
            running->restart();
            replaced->stopAllActions();
            replaced->runAction(Animate::create(animation.get()));
        }
    }
    EXPECT_EQ(rewound->numberOfRunningActions(), 0) << "it ends 0.3 s after the last restart";
    EXPECT_EQ(shown(*rewound), "f2");

    // Once it has ended it is no longer running: a restart does nothing.
    rewound->setSpriteFrame(frame[3].get());
    running->restart();
    frames(3);
    EXPECT_EQ(shown(*rewound), "f3");
    EXPECT_EQ(rewound->numberOfRunningActions(), 0);
}

TEST_F(AnimateTest, PlaysAlongsideAMoveAndAfterASequence) {
    // A fireball flies while it animates; an explosion removes itself when its animation ends.
    auto animation = Animation::create({frame[0], frame[1]}, 0.1f);
    auto ball = onStage<Sprite>();
    ball->runAction(MoveBy::create(1, 60, 0));
    ball->runAction(RepeatForever::create(Animate::create(animation.get())));
    Sprite* boom = onStage<Sprite>().get();
    boom->runAction(Sequence::create(Animate::create(animation.get()),
                                     CallFunc::create([](Node* n) { n->removeFromParent(); })));
    frames(30);
    EXPECT_NEAR(ball->position().x, 30, 1e-3);
    EXPECT_EQ(shown(*ball), "f1");
    EXPECT_EQ(scene->children().size(), 1u);
}

}  // namespace
