#pragma once
// The pixel size an image file claims in its header (PNG, JPEG, GIF and BMP), read without decoding
// it, so that an image too large to take is refused before its pixels are.

#include <string>

namespace vorn {

struct ImageHeader {
    int width = 0;
    int height = 0;

    // False when the file cannot be read or is in none of the formats above (the decoder judges it).
    static bool read(const std::string& path, ImageHeader& out);
};

}  // namespace vorn
