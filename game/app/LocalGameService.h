#pragma once
// The online game service as the desktop game has it: every achievement earned and every best time
// kept in the save, in tables of their own beside the game's keys. A first unlock is logged and shown
// in a toast; a report the save already holds changes nothing. Leaderboards rank lower times higher.

#include <string>
#include <string_view>

#include "game/util/GameService.h"

namespace vorn {
class Store;
}

class LocalGameService : public GameService {
  public:
    // Reports go to the game's store (vorn::Store::shared()) of the moment.
    void reportAchievement(std::string_view identifier) override;
    void reportScore(std::string_view leaderboard, int score) override;

    // What `store` holds, as `vorn --achievements` prints it: the unlocked achievements in the order
    // they were earned, then the best times.
    static std::string summary(vorn::Store& store);

    // Achievement identifier -> its place in the order of unlocking (1, 2, ...).
    static constexpr const char* kAchievementsTable = "achievements";
    // Leaderboard name -> best time in whole seconds.
    static constexpr const char* kLeaderboardsTable = "leaderboards";
};
