// Entering a level through the loading screen, with a backend that decodes images: the backgrounds the next
// level shows are not decoded again when an earlier level left them decoded, and the purge still frees the
// ones it does not show.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/core/GameLayer.h"
#include "game/support/GameScenario.h"

namespace {

// A texture that the cache still serves under `image` carries the mark given it earlier; one decoded
// again does not.
const std::string kMark = "#from an earlier level";

void mark(const std::string& image) {
    vorn::RefPtr<vorn::Texture> texture = vorn::TextureCache::get().textureForKey(image);
    ASSERT_TRUE(texture) << image;
    texture->setPath(texture->path() + kMark);
}

// The level is left for another scene, as for the menus, which let the level's scene go before the
// loading screen comes.
void leaveLevel(GameScenario& game) {
    vorn::Director::get().replaceScene(vorn::Scene::create().get());
    game.step(2);
}

enum class Cached { No, Marked, Fresh };

Cached cached(const std::string& image) {
    vorn::RefPtr<vorn::Texture> texture = vorn::TextureCache::get().textureForKey(image);
    if (!texture) return Cached::No;
    return texture->path().ends_with(kMark) ? Cached::Marked : Cached::Fresh;
}

TEST(LevelEntryTest, BackgroundsTheNextLevelShowsSurviveThePurgeAndOthersGo) {
    vorn::HeadlessRenderer renderer(960, 640);
    GameScenario game;
    ASSERT_TRUE(renderer.isReady());
    vorn::Director::get().setRenderer(&renderer);
    const std::string level = GameScenario::fixture("fixture_flat.vornlevel");

    // World 0 alternates its two backgrounds: levels 1, 3 and 5 show the first, level 2 the second.
    ASSERT_TRUE(game.startLevel(level, 0, 1));
    const std::vector<std::string> first = GameLayer::backgroundImages(0, 1);
    ASSERT_EQ(first, (std::vector<std::string>{"bg_0_1.png", "bgt_0_1_1.png", "bgt_0_1_2.png",
                                               "bgt_0_1_3.png", "bgt_0_1_4.png"}));
    for (const std::string& image : first) mark(image);
    EXPECT_EQ(cached("loading.png"), Cached::No) << "the loading image goes with its screen";

    leaveLevel(game);
    ASSERT_TRUE(game.startLevel(level, 0, 3));
    for (const std::string& image : first) EXPECT_EQ(cached(image), Cached::Marked) << image << " kept";

    leaveLevel(game);
    ASSERT_TRUE(game.startLevel(level, 0, 2));
    for (const std::string& image : first) EXPECT_EQ(cached(image), Cached::No) << image << " freed";
    for (const std::string& image : GameLayer::backgroundImages(0, 2))
        EXPECT_EQ(cached(image), Cached::Fresh) << image;

    leaveLevel(game);
    ASSERT_TRUE(game.startLevel(level, 0, 5));
    for (const std::string& image : first)
        EXPECT_EQ(cached(image), Cached::Fresh) << image << " decoded again";
}

// Every world's backgrounds name images of the pack.
TEST(LevelEntryTest, BackgroundImagesOfEveryWorldAreInThePack) {
    GameScenario game;
    for (int world = 0; world <= 3; ++world) {
        for (int level = 1; level <= 3; ++level) {
            for (const std::string& image : GameLayer::backgroundImages(world, level))
                EXPECT_TRUE(vorn::TextureCache::get().addImage(image)) << image;
        }
    }
}

// Images without alpha are known to be opaque, which lets the backend copy them; the rest are not.
TEST(LevelEntryTest, ImagesWithoutAlphaAreOpaque) {
    vorn::HeadlessRenderer renderer(960, 640);
    GameScenario game;
    vorn::Director::get().setRenderer(&renderer);
    for (const char* image : {"loading.png", "bg_1_2.png", "bgt_1_2.png"}) {
        vorn::RefPtr<vorn::Texture> texture = vorn::TextureCache::get().addImage(image);
        ASSERT_TRUE(texture) << image;
        EXPECT_TRUE(texture->isOpaque()) << image;
    }
    for (const char* image : {"blocks01.png", "bgt_0_1_1.png"}) {
        vorn::RefPtr<vorn::Texture> texture = vorn::TextureCache::get().addImage(image);
        ASSERT_TRUE(texture) << image;
        EXPECT_FALSE(texture->isOpaque()) << image;
    }
}

}  // namespace
