/*
 * Works out from two command-line strings which world and level to play and from which file. parse
 * tries the argument as a number pair first and takes anything else that is not empty as a path,
 * without checking that the file exists. apply then writes the static fields that MenuLoading
 * reads, so it has to run before that screen is entered.
 */
#include "game/level/LevelSelection.h"

#include <charconv>
#include <filesystem>

#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"

namespace {

// The whole text must be one number that fits an int: "14" passes, while "14x", "+1" and " 1" do
// not.
bool parseNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [last, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && last == end;
}

constexpr std::string_view kLevelExtension = ".vornlevel";

}  // namespace

// Splits at the first underscore, so "1_2_3" fails on "2_3". The outputs are written only once
// both halves are read; parse relies on this to keep its defaults when the argument turns out to
// be a path.
bool LevelSelection::parseWorldAndLevel(const std::string& text, int& world, int& level) {
    const size_t split = text.find('_');
    if (split == std::string::npos) return false;
    int w = 0;
    int l = 0;
    if (!parseNumber(std::string_view(text).substr(0, split), w) ||
        !parseNumber(std::string_view(text).substr(split + 1), l)) {
        return false;
    }
    world = w;
    level = l;
    return true;
}

bool LevelSelection::parse(const std::string& levelArgument, const std::string& asArgument,
                           LevelSelection& out, std::string& error) {
    out = LevelSelection();
    if (parseWorldAndLevel(levelArgument, out.world, out.level)) {
        if (!asArgument.empty()) {
            error = "--as goes with a level file path, not with a level number";
            return false;
        }
        return true;
    }
    if (levelArgument.empty()) {
        error = "--level needs a level (W_L) or the path of a level file";
        return false;
    }
    out.path = levelArgument;
    if (!asArgument.empty()) {
        if (!parseWorldAndLevel(asArgument, out.world, out.level)) {
            error = "--as needs a world and level as W_L, not \"" + asArgument + "\"";
            return false;
        }
        return true;
    }
    // A file named as the pack names its levels plays as that level; any other as world 0 level 1.
    std::string stem = std::filesystem::path(levelArgument).filename().string();
    // The strict comparison leaves at least one character for the stem and keeps the unsigned
    // subtraction from wrapping. "2_14.vornlevel" has 14 characters, 10 of them the extension,
    // which leaves "2_14": world 2, level 14.
    if (stem.size() > kLevelExtension.size() &&
        stem.compare(stem.size() - kLevelExtension.size(), kLevelExtension.size(), kLevelExtension) == 0) {
        stem.resize(stem.size() - kLevelExtension.size());
        int w = 0;
        int l = 0;
        if (parseWorldAndLevel(stem, w, l)) {
            out.world = w;
            out.level = l;
        }
    }
    return true;
}

// The path is passed on even when empty, which clears one set by an earlier selection.
void LevelSelection::apply() const {
    MenuLevel::level = world;
    MenuSubLevel::sublevel = level;
    MenuLoading::setLevelPath(path);
}
