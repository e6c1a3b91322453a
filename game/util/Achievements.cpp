/*
 * Expands the achievement list into a constant table, which the lookups read, and builds
 * leaderboard names.
 */
#include "game/util/Achievements.h"

#include "game/util/Utilities.h"

namespace {

#define VORN_ACHIEVEMENT_ENTRY(name, identifier, title) Achievements::Entry{identifier, title},
constexpr Achievements::Entry kAll[] = {VORN_ACHIEVEMENTS(VORN_ACHIEVEMENT_ENTRY)};
#undef VORN_ACHIEVEMENT_ENTRY

}  // namespace

std::span<const Achievements::Entry> Achievements::all() {
    return kAll;
}

std::string_view Achievements::title(std::string_view identifier) {
    for (const Entry& entry : kAll)
        if (identifier == entry.identifier) return entry.title;
    // This view is of the caller's own text, so it lasts only as long as that text does.
    return identifier;
}

std::string Achievements::leaderboard(int world, int level) {
    return Utilities::append(Utilities::append("BEST_", world, "_"), level, "");
}
