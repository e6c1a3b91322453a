// The world layer's backgrounds: sky, clouds, houses, the ground strip and the
// far background, which differ by world and by the level's background variant.

#include "engine/director/Director.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "game/core/GameLayer.h"
#include "game/level/kinds/LevelFacts.h"
#include "game/util/Utilities.h"

namespace {

constexpr vorn::Color4B kSkyTop{147, 166, 182, 255};
constexpr vorn::Color4B kSkyBottom{201, 207, 212, 255};
constexpr int kCloudCount = 60;
// Houses stand at least 650 points apart, so 60 of them reach at least 39000 points past the
// start.
constexpr int kHouseCount = 60;
// Wide enough that no level reaches the end of a repeated strip.
constexpr float kStripWidth = 100000;

// A texture of the pack shown repeated across `width` by `height`.
vorn::RefPtr<vorn::Sprite> repeatedStrip(const std::string& name, float width, float height) {
    vorn::RefPtr<vorn::Texture> texture = vorn::TextureCache::get().addImage(name);
    // A missing picture gives an empty sprite, so callers can place the result without checking
    // it.
    if (!texture) return vorn::Sprite::create();
    texture->setFilter(vorn::TextureFilter::Linear);
    // The rectangle is larger than the picture; only a repeating texture fills the rest with
    // copies. The setting stays on the cached texture.
    texture->setRepeat(true);
    return vorn::Sprite::createWithTexture(texture.get(), vorn::Rect(0, 0, width, height));
}

// "<prefix><a><middle><b><suffix>", built the way every numbered asset name is.
std::string numberedName(const char* prefix, int a, const char* middle, int b, const char* suffix) {
    return Utilities::append(Utilities::append(prefix, a, middle), b, suffix);
}

std::string groundName(int world, int variant) {
    return numberedName("bg_", world, "_", variant, ".png");
}

// The far background is one repeated strip, or a row of tiles laid side by side kFarRepeats times.
constexpr float kFarTileWidth = 1024;
// Four tiles repeated 5 times cover 20480 points, three tiles 15360.
constexpr int kFarRepeats = 5;

bool hasFarStrip(int world, int variant) {
    return world == 1 || world == 2 || (world == 0 && variant == 2);
}

// Numbers start at 1: world 0 with variant 1 gives bgt_0_1_1.png to bgt_0_1_4.png. A world without
// tiles gives an empty list.
std::vector<std::string> farTileNames(int world, int variant) {
    const int count = world == 0 ? 4 : world == 3 ? 3 : 0;
    const std::string prefix = numberedName("bgt_", world, "_", variant, "_");
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(Utilities::append(prefix, k, ".png"));
    return names;
}

}  // namespace

// An unknown level gets 2. World 0 alternates, odd 1 and even 2; the others cycle through three,
// so level 4 is back at 1 and level 5 has 2.
int GameLayer::backgroundVariant(int world, int level) {
    if (!LevelFacts::isLevel(world, level)) return 2;
    return world == 0 ? (level % 2 == 1 ? 1 : 2) : (level - 1) % 3 + 1;
}

// startPosition must be set before this call, since the houses are laid out from it, and the layer
// needs its parent by then, or the sky is left out.
void GameLayer::buildBackgrounds(int world, int level) {
    const int variant = backgroundVariant(world, level);
    vorn::Node* scene = parent();

    auto addSky = [&] {
        // The sky hangs on the parent, so moving or scaling this layer leaves it in place.
        if (scene) scene->addChild(vorn::LayerGradient::create(kSkyTop, kSkyBottom).get(), -1);
    };
    auto addClouds = [&] {
        for (int i = 0; i < kCloudCount; ++i) {
            auto cloud = vorn::Sprite::create(Utilities::append("cloud_", Utilities::rdm(0, 4), ".png"));
            // Two statements fix the order of the random draws; as arguments of one call, x and y
            // could take them in either order.
            const int x = Utilities::rdm(0, 15000);
            const int y = Utilities::rdm(0, 1000);
            cloud->setPosition(float(x), float(y));
            cloudLayer->addChild(cloud.get());
        }
    };

    if (world == 3) {
        addSky();
        addClouds();
    }
    if (world == 0 && level % 2 != 0) {
        addSky();
        float x = startPosition.x;
        for (int i = 0; i < kHouseCount; ++i) {
            auto house = vorn::Sprite::create(Utilities::append("vill_", Utilities::rdm(0, 6), ".png"));
            house->setAnchorPoint(vorn::Vec2(0.5f, 0));
            x += 250 + Utilities::rdm(400, 800);
            house->setPosition(x, 60);
            villageLayer->addChild(house.get());
        }
        addClouds();
    }

    auto ground = repeatedStrip(groundName(world, variant), kStripWidth, 512);
    // Anchored by its top left corner, the strip hangs 512 points down from the ground line.
    ground->setAnchorPoint(vorn::Vec2(0, 1));
    ground->setPosition(0, float(LevelFacts::kGroundY));
    addChild(ground.get(), 202);

    auto addFar = [&](vorn::Sprite* sprite, float x) {
        sprite->setAnchorPoint(vorn::Vec2(0, 0));
        sprite->setPosition(x, 0);
        farBackground->addChild(sprite, -2);
    };
    if (hasFarStrip(world, variant)) {
        addFar(repeatedStrip(numberedName("bgt_", world, "_", variant, ".png"), kStripWidth, 4096).get(), 0);
        return;
    }
    const std::vector<std::string> tiles = farTileNames(world, variant);
    // The width of one full row: with four tiles it is 4096, so the third tile of the second row
    // stands at 4096 + 2048 = 6144.
    const float period = kFarTileWidth * float(tiles.size());
    for (int i = 0; i < kFarRepeats; ++i) {
        for (size_t k = 0; k < tiles.size(); ++k)
            addFar(vorn::Sprite::create(tiles[k]).get(), period * float(i) + kFarTileWidth * float(k));
    }
}

// Names the ground and far pictures that buildBackgrounds uses, through the same helpers, so a
// change to the choice belongs in those helpers. The randomly picked clouds and houses are not
// listed.
std::vector<std::string> GameLayer::backgroundImages(int world, int level) {
    const int variant = backgroundVariant(world, level);
    std::vector<std::string> names{groundName(world, variant)};
    if (hasFarStrip(world, variant)) {
        names.push_back(numberedName("bgt_", world, "_", variant, ".png"));
    } else {
        for (std::string& tile : farTileNames(world, variant)) names.push_back(std::move(tile));
    }
    return names;
}
