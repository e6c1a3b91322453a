#pragma once
// The runner's command line.

#include <string>
#include <vector>

namespace vorn {

struct PlatformOptions {
    std::string dataDir;            // the asset pack
    std::string savePath;           // the store file; empty: the user's data folder
    bool headless = false;          // no window, no display
    bool draw = false;              // headless: draw every frame into memory (a screenshot implies it)
    int frames = 0;                 // how many frames to run (0: until the game ends or the window closes)
    std::string screenshot;         // a PNG of the last frame, written when the run ends
    bool stats = false;             // a line of frame costs and memory once a second
    int width = 960, height = 640;  // the window (or headless surface) in points
    bool help = false;

    // Parses argv[1..]; on a bad command line returns false with `error` set.
    bool parse(const std::vector<std::string>& args, std::string& error);
    // Headless runs that ask for no picture skip drawing, which costs far more than the game's logic.
    bool drawsHeadless() const { return draw || !screenshot.empty(); }
    static std::string usage(const std::string& program);
};

}  // namespace vorn
