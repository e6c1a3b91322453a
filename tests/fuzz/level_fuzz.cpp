// Fuzzes the level reader and what an accepted level goes through: any bytes as a level file give
// either a refusal or a level whose every piece reads, which the builder then turns into a game scene
// that plays a few frames, never a crash, a leak or undefined behaviour. The default pack supplies the
// art, as it does for the game.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "game/core/GameScene.h"
#include "game/level/LevelFile.h"
#include "game/level/Piece.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"
#include "game/util/Utilities.h"

namespace {

// Enough for the scene to enter, the level to be built and the character to fall and land.
constexpr int kFramesPlayed = 4;

bool launch() {
    vorn::setLogEcho(false);
    vorn::Director::get().setWindowSize(vorn::Size(960, 640));
    vorn::FileUtils::get().setSearchPaths({VORN_FUZZ_ASSET_DIR});
    static vorn::Store store;  // in memory: stains of fuzzed levels go nowhere
    vorn::Store::setShared(&store);
    Utilities::initUtilities();
    MenuLevel::level = 1;
    MenuSubLevel::sublevel = 2;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool launched = launch();
    (void)launched;

    const std::string text(reinterpret_cast<const char*>(data), size);
    vorn::RefPtr<vorn::Value> level = LevelFile::parse(text, "fuzz.vornlevel");
    if (!level) return 0;
    const vorn::Value& pieces = level->get("pieces");
    Piece piece;
    std::string problem;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!Piece::read(pieces.at(i), piece, problem)) __builtin_trap();
    }
    vorn::Director& director = vorn::Director::get();
    director.replaceScene(GameScene::createWithDictionary(level.get()).get());
    director.step(kFramesPlayed);
    director.replaceScene(vorn::Scene::create().get());
    director.step(1);
    return 0;
}
