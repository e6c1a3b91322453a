#pragma once
// The saved-state schema: every key and key family the game stores, and the level ranges the per-level
// families cover. Game code names keys only through this class.

#include <string>

#include "game/level/kinds/LevelFacts.h"

class SavedKeys {
  public:
    // ---- settings and bookkeeping (booleans unless marked) ----
    static constexpr const char* settings0 = "settings_0";  // the first-run defaults have been written
    static constexpr const char* settingsSound = "settings_sound";
    static constexpr const char* settingsMusic = "settings_music";
    static constexpr const char* settingsTips = "settings_tips";
    static constexpr const char* buttonSize = "button_size";  // integer 1 to 5
    // Desktop only: the on-screen controls hide while keys or a game controller are in use.
    static constexpr const char* settingsHideControls = "settings_hide_controls";
    static constexpr const char* isInGame = "is_in_game";
    // Written at first run only; nothing in the game reads them.
    static constexpr const char* quickLevel = "quick_level";                  // integer
    static constexpr const char* quickSublevel = "quick_sublevel";            // integer
    static constexpr const char* applicationVersion = "application_version";  // integer
    static constexpr const char* stopAskingFb = "stop_asking_fb";
    static constexpr const char* stopAskingRate = "stop_asking_rate";
    static constexpr const char* nbRowRate = "nbRowRate";              // integer
    static constexpr const char* dayLastRun = "day_last_run";          // integer
    static constexpr const char* numberSkips = "number_skips";         // integer
    static constexpr const char* numberSkipsDay = "number_skips_day";  // integer
    static constexpr const char* deathDialog1 = "death_dialog_1";
    static constexpr const char* deathDialog2 = "death_dialog_2";
    static constexpr const char* deathDialog3 = "death_dialog_3";

    // ---- progress ----
    static std::string unlockedLevel(int world, int level);
    static std::string datapadLevel(int world, int level);
    static std::string timeLevel(int world, int level);  // integer, whole seconds; 0: no recorded time
    static std::string activeMod(int power);             // power 0 to 17
    static std::string dialogDone(int dialog);           // dialog 0 to 29

    // ---- blood stains, a ring of 100 per level ----
    static std::string bloodPointer(int world, int level);  // integer 0 to 99: the next slot to overwrite
    static std::string bloodX(int world, int level, int stain);  // integer points
    static std::string bloodY(int world, int level, int stain);

    // ---- ranges ----
    static constexpr int kPowers = 18;
    static constexpr int kDialogs = 30;
    static constexpr int kStains = 100;
    // Every level (LevelFacts) in world then level order.
    template <typename F>
    static void forEachLevel(F visit) {
        for (int w = 0; w < LevelFacts::kWorlds; ++w)
            for (int l = 1; l <= LevelFacts::levelsInWorld(w); ++l) visit(w, l);
    }
    // The level that completing (world, level) unlocks: after world 0 level 5 comes world 1 level 1, a
    // level up to 29 unlocks the next one, level 30 the next world's first. False after world 3 level 30
    // and for a level that does not exist.
    static bool nextLevel(int world, int level, int& nextWorld, int& nextLevelNumber);
};
