#pragma once
// The online achievements and leaderboards: each achievement's symbolic name with its identifier text
// (what the service knows it by) and the title a player reads, and the leaderboard names. The
// identifiers are the game's own choice; a service that knows them by other names maps them itself.

#include <span>
#include <string>
#include <string_view>

// X(symbolic name, identifier, title), in the order the game lists them to the player.
#define VORN_ACHIEVEMENTS(X)                                                          \
    X(ACH_WORLD1_LEVEL15_DONE, "world1_level15_done", "The machine stopped")          \
    X(ACH_WORLD1_LEVEL15_FAST, "world1_level15_fast", "World 1 level 15 under 10 s")  \
    X(ACH_WORLD1_LEVEL30_DONE, "world1_level30_done", "Out of the facility")          \
    X(ACH_WORLD1_LEVEL30_FAST, "world1_level30_fast", "World 1 level 30 under 25 s")  \
    X(ACH_WORLD1_ALL_DATAPADS, "world1_all_datapads", "Every datapad of world 1")     \
    X(ACH_WORLD2_LEVEL15_DONE, "world2_level15_done", "The fire lord falls")          \
    X(ACH_WORLD2_LEVEL15_FAST, "world2_level15_fast", "World 2 level 15 under 35 s")  \
    X(ACH_WORLD2_LEVEL30_DONE, "world2_level30_done", "Out of the underworld")        \
    X(ACH_WORLD2_LEVEL30_FAST, "world2_level30_fast", "World 2 level 30 under 21 s")  \
    X(ACH_WORLD2_ALL_DATAPADS, "world2_all_datapads", "Every datapad of world 2")     \
    X(ACH_WORLD3_LEVEL15_DONE, "world3_level15_done", "The tunnels are shut")         \
    X(ACH_WORLD3_LEVEL15_FAST, "world3_level15_fast", "World 3 level 15 under 37 s")  \
    X(ACH_WORLD3_LEVEL30_DONE, "world3_level30_done", "The clone is gone")            \
    X(ACH_WORLD3_LEVEL30_FAST, "world3_level30_fast", "World 3 level 30 under 81 s")  \
    X(ACH_WORLD3_ALL_DATAPADS, "world3_all_datapads", "Every datapad of world 3")     \
    X(ACH_DATAPADS_5, "datapads_5", "5 datapads")                                     \
    X(ACH_DATAPADS_10, "datapads_10", "10 datapads")                                  \
    X(ACH_DATAPADS_40, "datapads_40", "40 datapads")                                  \
    X(ACH_DATAPADS_90, "datapads_90", "90 datapads")                                  \
    X(ACH_ALL_LEVELS, "all_levels", "Every level of worlds 1 to 3")                   \
    X(ACH_LEVEL_WITH_POWER, "level_with_power", "A level finished with a power on")   \
    X(ACH_POWER_LOW_GRAVITY, "power_low_gravity", "Finished with low gravity")        \
    X(ACH_POWER_JETPACK, "power_jetpack", "Finished with the jetpack")                \
    X(ACH_POWER_FAST_TIME, "power_fast_time", "Finished in fast time")                \
    X(ACH_POWER_SWAPPED_ENDS, "power_swapped_ends", "Finished with the ends swapped") \
    X(ACH_POWER_DRAGON_FIRE, "power_dragon_fire", "Finished breathing dragon fire")   \
    X(ACH_POWER_SLOW_TIME, "power_slow_time", "Finished in slow time")                \
    X(ACH_CHANGE_BUTTON_SIZE, "change_button_size", "Controls resized")

#define VORN_ACHIEVEMENT_CONSTANT(name, identifier, title) inline constexpr const char* name = identifier;
VORN_ACHIEVEMENTS(VORN_ACHIEVEMENT_CONSTANT)
#undef VORN_ACHIEVEMENT_CONSTANT

class Achievements {
  public:
    struct Entry {
        const char* identifier;
        const char* title;
    };
    // Every achievement, in the order of VORN_ACHIEVEMENTS.
    static std::span<const Entry> all();
    // The title of the achievement with this identifier, or the identifier itself for one the game
    // does not know.
    static std::string_view title(std::string_view identifier);

    // "BEST_<w>_<l>": the best time of world w level l (15 or 30), in whole seconds; lower ranks higher.
    static std::string leaderboard(int world, int level);
};
