/*
 * Composes the names of the numbered key families and works out which level follows another. The
 * names are what the save is looked up by, so a changed prefix, separator or suffix would make
 * existing saves read as if the value were missing.
 */
#include "game/app/SavedKeys.h"

#include "game/util/Utilities.h"

namespace {

// "<prefix><w>_<l><suffix>"
std::string levelKey(const char* prefix, int world, int level, const char* suffix) {
    // The inner call adds the world and the outer one the level: "blood_", 1, 2 and "_pointer"
    // give "blood_1_", then "blood_1_2_pointer".
    return Utilities::append(Utilities::append(prefix, world, "_"), level, suffix);
}

// "blood_<w>_<l>_<k><suffix>"
std::string stainKey(int world, int level, int stain, const char* suffix) {
    // Stain 7 of world 1 level 2 with "_X" gives "blood_1_2_7_X".
    return Utilities::append(levelKey("blood_", world, level, "_"), stain, suffix);
}

}  // namespace

std::string SavedKeys::unlockedLevel(int world, int level) {
    return levelKey("unlocked_level_", world, level, "");
}

std::string SavedKeys::datapadLevel(int world, int level) {
    return levelKey("datapad_level_", world, level, "");
}

std::string SavedKeys::timeLevel(int world, int level) {
    return levelKey("time_level_", world, level, "");
}

std::string SavedKeys::activeMod(int power) {
    return Utilities::append("active_mod_", power, "");
}

std::string SavedKeys::dialogDone(int dialog) {
    return Utilities::append("dialog_done_", dialog, "");
}

std::string SavedKeys::bloodPointer(int world, int level) {
    return levelKey("blood_", world, level, "_pointer");
}

std::string SavedKeys::bloodX(int world, int level, int stain) {
    return stainKey(world, level, stain, "_X");
}

std::string SavedKeys::bloodY(int world, int level, int stain) {
    return stainKey(world, level, stain, "_Y");
}

// Worlds count from 0 and levels from 1. On false both outputs are left untouched, so the caller
// must test the result before using them.
bool SavedKeys::nextLevel(int world, int level, int& nextWorld, int& nextLevelNumber) {
    if (!LevelFacts::isLevel(world, level)) return false;
    if (level < LevelFacts::levelsInWorld(world)) {
        nextWorld = world;
        nextLevelNumber = level + 1;
        return true;
    }
    if (world + 1 >= LevelFacts::kWorlds) return false;
    nextWorld = world + 1;
    nextLevelNumber = 1;
    return true;
}
