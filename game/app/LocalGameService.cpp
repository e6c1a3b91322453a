/*
 * Keeps achievements and best times in two store tables and turns them into a printable summary.
 * Both reports follow one path: fetch the table, drop a report that brings nothing new, set the
 * row, flush, then log. Only an achievement also raises a toast.
 */
#include "game/app/LocalGameService.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoreTable.h"
#include "game/app/AchievementToast.h"
#include "game/util/Achievements.h"
#include "game/util/Utilities.h"

void LocalGameService::reportAchievement(std::string_view identifier) {
    vorn::Store& store = vorn::Store::shared();
    vorn::StoreTable* unlocked = store.table(kAchievementsTable);
    // The check for an existing row keeps the first place in the order and stops a repeated report
    // from showing a second toast.
    if (!unlocked || identifier.empty() || unlocked->contains(identifier)) return;
    // The size is read before the row goes in: with four rows stored, the new one gets 5. Rows are
    // not removed here, so the places stay distinct.
    unlocked->set(identifier, int(unlocked->size()) + 1);
    // set() changes memory only; the flush writes the unlock at once instead of leaving it to a
    // later save.
    store.flush();
    const std::string_view title = Achievements::title(identifier);
    vorn::log("achievement unlocked: %.*s (%.*s)", int(title.size()), title.data(), int(identifier.size()),
              identifier.data());
    AchievementToast::show(title);
}

void LocalGameService::reportScore(std::string_view leaderboard, int score) {
    vorn::Store& store = vorn::Store::shared();
    vorn::StoreTable* best = store.table(kLeaderboardsTable);
    // A time of 0 is no time.
    if (!best || leaderboard.empty() || score <= 0) return;
    // contains() must be asked first: a missing row reads as 0, which is below every valid score,
    // so without it no first time would ever be recorded. An equal time changes nothing.
    if (best->contains(leaderboard) && best->get(leaderboard) <= score) return;
    best->set(leaderboard, score);
    store.flush();
    const std::string shown = Utilities::timeString(score);
    vorn::log("leaderboard %.*s: new best time %s", int(leaderboard.size()), leaderboard.data(),
              shown.c_str());
}

std::string LocalGameService::summary(vorn::Store& store) {
    auto rowsOf = [&](const char* name) {
        vorn::StoreTable* table = store.table(name);
        return table ? table->rows() : std::vector<std::pair<std::string, int>>{};
    };
    std::string out;
    auto unlocked = rowsOf(kAchievementsTable);
    // rows() comes sorted by key; sorting by the stored number restores the order of unlocking.
    std::sort(unlocked.begin(), unlocked.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    out += "Achievements unlocked: " + std::to_string(unlocked.size()) + " of " +
           std::to_string(Achievements::all().size()) + "\n";
    for (const auto& [identifier, order] : unlocked)
        out += "  " + std::string(Achievements::title(identifier)) + " (" + identifier + ")\n";
    const auto best = rowsOf(kLeaderboardsTable);
    out += "Best times:" + std::string(best.empty() ? " none\n" : "\n");
    for (const auto& [leaderboard, seconds] : best)
        out += "  " + leaderboard + "  " + Utilities::timeString(seconds) + "\n";
    return out;
}
