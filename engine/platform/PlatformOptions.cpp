/*
 * Reads the command-line words from left to right into the option fields and holds the usage text.
 * Parsing stops at the first bad word, with its message in `error`; fields set by earlier words
 * keep their new values, so a failed parse leaves the options partly filled. When an option is
 * repeated, the later value wins.
 */
#include "engine/platform/PlatformOptions.h"

#include <charconv>

namespace vorn {

namespace {

// The whole text must be one number: "60" passes, while "60fps" fails because the scan ends before
// the last character. Empty text and values too large for an int fail through the error code.
// `out` is written only on success, so a default survives a refused value.
bool toInt(const std::string& text, int& out, int min) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min) return false;
    out = v;
    return true;
}

}  // namespace

bool PlatformOptions::parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the value is consumed here and not read again as an
        // option. The next word is taken whatever it looks like: "--data --stats" makes "--stats"
        // the folder.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--draw") {
            draw = true;
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--data") {
            if (!value(dataDir)) return false;
        } else if (a == "--save") {
            if (!value(savePath)) return false;
        } else if (a == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (a == "--frames") {
            if (!value(text)) return false;
            if (!toInt(text, frames, 1)) {
                error = "--frames takes a whole number of at least 1, not \"" + text + "\"";
                return false;
            }
        } else if (a == "--size") {
            if (!value(text)) return false;
            // "800x600" splits at the first x into "800" and "600". A second x stays in the height
            // part, which toInt then refuses.
            size_t x = text.find('x');
            if (x == std::string::npos || !toInt(text.substr(0, x), width, 16) ||
                !toInt(text.substr(x + 1), height, 16)) {
                error = "--size takes WIDTHxHEIGHT (each at least 16), not \"" + text + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

std::string PlatformOptions::usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --data DIR         the asset pack folder\n"
           "  --save FILE        the save store (default: save.db in the user's data folder)\n"
           "  --size WxH         window size in points (default 960x640)\n"
           "  --headless         no window and no display; nothing is drawn unless asked\n"
           "  --draw             headless: draw every frame into memory all the same\n"
           "  --frames N         run N frames, then stop\n"
           "  --stats            once a second: frame time (update, draw), draw calls, textures,\n"
           "                     resident memory\n"
           "  --screenshot FILE  write the last frame as a PNG when the run ends (headless: draws)\n"
           "  --help             this text\n";
}

}  // namespace vorn
