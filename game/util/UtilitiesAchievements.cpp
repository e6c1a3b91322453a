// The reports to the online service, and the progress rules that decide what the saved state earns.

#include "engine/store/Store.h"
#include "game/app/SavedKeys.h"
#include "game/util/Achievements.h"
#include "game/util/GameService.h"
#include "game/util/Utilities.h"

namespace {

// Null until setGameService installs one, and both report functions then drop what they are given,
// so the progress rules can run at any time without checking for it.
GameService* service = nullptr;

// What the progress rules need of worlds 1 to 3, in their order.
struct WorldRules {
    int world;
    const char* level15Done;
    const char* level15Fast;
    // Whole seconds, tested with a strict less-than: with 10, a best time of 9 earns the fast
    // achievement and a best time of 10 does not.
    int level15Under;
    const char* level30Done;
    const char* level30Fast;
    int level30Under;
    const char* allDatapads;
};

constexpr WorldRules kWorldRules[] = {
    {1, ACH_WORLD1_LEVEL15_DONE, ACH_WORLD1_LEVEL15_FAST, 10, ACH_WORLD1_LEVEL30_DONE,
     ACH_WORLD1_LEVEL30_FAST, 25, ACH_WORLD1_ALL_DATAPADS},
    {2, ACH_WORLD2_LEVEL15_DONE, ACH_WORLD2_LEVEL15_FAST, 35, ACH_WORLD2_LEVEL30_DONE,
     ACH_WORLD2_LEVEL30_FAST, 21, ACH_WORLD2_ALL_DATAPADS},
    {3, ACH_WORLD3_LEVEL15_DONE, ACH_WORLD3_LEVEL15_FAST, 37, ACH_WORLD3_LEVEL30_DONE,
     ACH_WORLD3_LEVEL30_FAST, 81, ACH_WORLD3_ALL_DATAPADS},
};

// Reported when the counted datapads are more than `above`.
struct DatapadRule {
    // One less than the wanted count because the test is strict: 4 means from the fifth datapad
    // on.
    int above;
    const char* achievement;
};
constexpr DatapadRule kDatapadRules[] = {
    {4, ACH_DATAPADS_5}, {9, ACH_DATAPADS_10}, {39, ACH_DATAPADS_40}, {89, ACH_DATAPADS_90}};

constexpr int kFirstLevel = 15;
// Doubles as the number of datapads in a full world, since one flag is read per level from 1 up to
// this.
constexpr int kLastLevel = 30;

}  // namespace

void Utilities::reportAchievement(std::string_view identifier) {
    if (service) service->reportAchievement(identifier);
}

void Utilities::reportScore(std::string_view leaderboard, int score) {
    if (service) service->reportScore(leaderboard, score);
}

void Utilities::setGameService(GameService* gameService) {
    service = gameService;
}

GameService* Utilities::gameService() {
    return service;
}

void Utilities::updateAchievementsAndLeaderboards() {
    const vorn::Store& store = vorn::Store::shared();
    // A saved time of 0 counts as a level without a best time, hence the tests against 0 below.
    auto time = [&](int w, int l) { return store.getInt(SavedKeys::timeLevel(w, l)); };

    int datapads = 0;
    for (const WorldRules& rules : kWorldRules) {
        const int w = rules.world;
        if (const int t = time(w, kFirstLevel); t != 0) {
            reportAchievement(rules.level15Done);
            reportScore(Achievements::leaderboard(w, kFirstLevel), t);
            if (t < rules.level15Under) reportAchievement(rules.level15Fast);
        }
        if (const int t = time(w, kLastLevel); t != 0) {
            reportAchievement(rules.level30Done);
            reportScore(Achievements::leaderboard(w, kLastLevel), t);
            if (t < rules.level30Under) reportAchievement(rules.level30Fast);
            // A world's datapads count only once its last level has a best time.
            int collected = 0;
            for (int l = 1; l <= kLastLevel; ++l) collected += store.getBool(SavedKeys::datapadLevel(w, l));
            datapads += collected;
            if (collected == kLastLevel) reportAchievement(rules.allDatapads);
        }
    }

    // The thresholds overlap: 40 datapads report the first three rules, since 40 exceeds 4, 9 and
    // 39 but not 89. Three worlds of 30 hold 90, so the last rule needs them all.
    for (const DatapadRule& rule : kDatapadRules)
        if (datapads > rule.above) reportAchievement(rule.achievement);

    bool allLevels = true;
    // The flag in the inner loop's condition keeps a later non-zero time from overwriting a false
    // result; once one level lacks a time, the remaining worlds are not read.
    for (const WorldRules& rules : kWorldRules)
        for (int l = 1; l <= kLastLevel && allLevels; ++l) allLevels = time(rules.world, l) != 0;
    if (allLevels) reportAchievement(ACH_ALL_LEVELS);
}
