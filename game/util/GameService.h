#pragma once
// The online game service the game reports achievements and scores to. The game only calls; it never
// learns whether a report arrived. Reporting what the service already has must change nothing.

#include <string_view>

class GameService {
  public:
    virtual ~GameService() = default;
    virtual void reportAchievement(std::string_view identifier) = 0;
    // A best time in whole seconds: the service keeps the lowest.
    virtual void reportScore(std::string_view leaderboard, int score) = 0;
};
