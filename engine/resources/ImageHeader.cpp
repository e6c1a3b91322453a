/*
 * Recognises an image format by its first bytes and reads the width and height from where that
 * format stores them. PNG, GIF and BMP have them at fixed offsets within the first 26 bytes, while
 * JPEG needs a walk through its segments.
 */
#include "engine/resources/ImageHeader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vorn {

namespace {

uint32_t bigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

uint32_t littleEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

int saturated(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : int(v);
}

// A JPEG's size is in its first start-of-frame segment, after any number of other segments.
bool readJpeg(std::ifstream& in, ImageHeader& out) {
    // Skips the two-byte start-of-image marker, so the loop begins at the first segment.
    in.seekg(2);
    unsigned char marker[4];
    while (in.read(reinterpret_cast<char*>(marker), 4)) {
        if (marker[0] != 0xff) return false;
        const int type = marker[1];
        const uint32_t length = bigEndian(marker + 2, 2);
        // 0xc4, 0xc8 and 0xcc lie inside the start-of-frame range but mark other kinds of segment.
        const bool startOfFrame =
            type >= 0xc0 && type <= 0xcf && type != 0xc4 && type != 0xc8 && type != 0xcc;
        if (startOfFrame) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return false;
            // frame[0] is the sample precision, then come height and width: 08 04 38 07 80 gives
            // 1080 high and 1920 wide.
            out.height = int(bigEndian(frame + 1, 2));
            out.width = int(bigEndian(frame + 3, 2));
            return true;
        }
        // The length counts its own two bytes, already read, so 16 means 14 more to skip. Below 2
        // the unsigned subtraction would wrap.
        if (length < 2) return false;
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

}  // namespace

bool ImageHeader::read(const std::string& path, ImageHeader& out) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[26] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) {
        // Without clear(), the failed read would make the seek in readJpeg() fail too. It leaves
        // gcount() as it was, and bytes past the end of a short file stay zero in `h`.
        in.clear();
        if (in.gcount() < 4) return false;
    }
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, kPng, 8) == 0) {
        // The 8-byte signature and the first chunk's 4-byte length and 4-byte type put the width
        // at 16.
        out.width = saturated(bigEndian(h + 16, 4));
        out.height = saturated(bigEndian(h + 20, 4));
        return true;
    }
    if (std::memcmp(h, "GIF8", 4) == 0) {
        out.width = int(littleEndian(h + 6, 2));
        out.height = int(littleEndian(h + 8, 2));
        return true;
    }
    if (h[0] == 'B' && h[1] == 'M') {
        // Height is negative for rows stored top down.
        out.width = saturated(std::abs(int64_t(int32_t(littleEndian(h + 18, 4)))));
        // Widened before abs() because -2147483648 has no positive int32 counterpart; saturated()
        // then caps it at 2147483647.
        out.height = saturated(std::abs(int64_t(int32_t(littleEndian(h + 22, 4)))));
        return true;
    }
    if (h[0] == 0xff && h[1] == 0xd8) return readJpeg(in, out);
    return false;
}

}  // namespace vorn
