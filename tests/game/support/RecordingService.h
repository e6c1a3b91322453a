#pragma once
// An online service for tests: records every report in order, and is the game's service while it
// lives.

#include <string>
#include <utility>
#include <vector>

#include "game/util/GameService.h"
#include "game/util/Utilities.h"

class RecordingService : public GameService {
  public:
    RecordingService() { Utilities::setGameService(this); }
    ~RecordingService() override { Utilities::setGameService(nullptr); }
    RecordingService(const RecordingService&) = delete;
    RecordingService& operator=(const RecordingService&) = delete;

    void reportAchievement(std::string_view identifier) override { achievements.emplace_back(identifier); }
    void reportScore(std::string_view leaderboard, int score) override {
        scores.emplace_back(std::string(leaderboard), score);
    }
    void clear() {
        achievements.clear();
        scores.clear();
    }

    std::vector<std::string> achievements;
    std::vector<std::pair<std::string, int>> scores;
};
