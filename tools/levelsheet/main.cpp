// levelsheet: lays pictures out on one contact sheet.
//   levelsheet --out SHEET.png [--columns N] [--cell WxH] picture.png ...
#include <cstdio>
#include <string>
#include <vector>

#include "tools/levelsheet/ContactSheet.h"

// Turns the command line into a layout, an output path and a picture list, then makes one
// writeContactSheet call with them. Options and pictures may come in any order. It exits with 2
// for a bad command line and 1 when the sheet fails.
int main(int argc, char** argv) {
    levelsheet::SheetLayout layout;
    std::string out;
    std::vector<std::string> pictures;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--columns" && i + 1 < argc) {
            layout.columns = std::atoi(argv[++i]);
        } else if (arg == "--cell" && i + 1 < argc &&
                   std::sscanf(argv[++i], "%dx%d", &layout.cellWidth, &layout.cellHeight) == 2) {
        } else if (arg == "--help" || arg == "-h") {
            std::printf("usage: levelsheet --out SHEET.png [--columns N] [--cell WxH] picture.png ...\n");
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            // An option given last, without its value, falls through to here, as does --cell 640,
            // where sscanf fills one number instead of two.
            std::fprintf(stderr, "levelsheet: bad argument %s\n", arg.c_str());
            return 2;
        } else {
            // Keeps command-line order, which sets the cell order.
            pictures.push_back(arg);
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "levelsheet: --out SHEET.png is required\n");
        return 2;
    }
    std::string error;
    if (!levelsheet::writeContactSheet(pictures, layout, out, error)) {
        std::fprintf(stderr, "levelsheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
