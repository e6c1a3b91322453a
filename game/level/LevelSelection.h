#pragma once
// Which level to play straight away, from the runner's command line: "W_L" names a level of the
// asset pack; anything else is the path of a level file, played as the world and level its name gives
// ("2_14.vornlevel") or as a "W_L" given separately (fixtures have other names).

#include <string>

class LevelSelection {
  public:
    int world = 0;
    int level = 1;
    // Empty for the pack's own level file.
    std::string path;

    // `levelArgument` is "W_L" or a path; `asArgument` (may be empty) a "W_L" for a path. False with a
    // message for the user when either cannot be read.
    static bool parse(const std::string& levelArgument, const std::string& asArgument, LevelSelection& out,
                      std::string& error);
    // "W_L" with both numbers plain decimal integers.
    static bool parseWorldAndLevel(const std::string& text, int& world, int& level);

    // Makes it the current world and level, and the file the loading screen reads.
    void apply() const;
};
