/*
 * Turns mono float samples into a 16-bit PCM WAV file and parses such a file back into samples.
 * Writing builds the whole file in memory through little-endian put helpers and then saves it in
 * one go. Reading loads the whole file, checks the outer header, then walks the chunks up to the
 * first data chunk, which must come after a usable format chunk.
 */
#include "tools/assetgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace assetgen {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}
uint32_t get16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}
uint32_t get32(const uint8_t* p) {
    return get16(p) | (get16(p + 2) << 16);
}

}  // namespace

bool WavFile::write(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data header make 36, so 100 samples give 236 in a 244-byte file.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        // Both ends scale by 32767, so -1 becomes -32767 and -32768 never occurs; 0.5 gives
        // 16383.5, which rounds to 16384.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffff);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool WavFile::read(const std::string& path, WavInfo& info, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) || std::memcmp(data.data() + 8, "WAVE", 4)) {
        error = path + " is not a RIFF/WAVE file";
        return false;
    }
    if (get32(data.data() + 4) + 8 != data.size()) {
        error = path + ": RIFF size does not match the file size";
        return false;
    }
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= data.size();) {
        const uint8_t* chunk = data.data() + at;
        const uint32_t size = get32(chunk + 4);
        if (at + 8 + size > data.size()) {
            error = path + ": chunk runs past the end of the file";
            return false;
        }
        // A format chunk under 16 bytes is passed over like an unknown one and does not count as a
        // format.
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
            if (get16(chunk + 8) != 1) {
                error = path + ": not PCM";
                return false;
            }
            // These fields are set before the byte rate is checked, so a refused file can still
            // leave its values in `info`.
            info.channels = static_cast<int>(get16(chunk + 10));
            info.sampleRate = static_cast<int>(get32(chunk + 12));
            info.bitsPerSample = static_cast<int>(get16(chunk + 22));
            if (get32(chunk + 16) !=
                static_cast<uint32_t>(info.sampleRate * info.channels * info.bitsPerSample / 8)) {
                error = path + ": byte rate does not match the format";
                return false;
            }
            haveFormat = true;
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (!haveFormat || info.bitsPerSample != 16) {
                error = path + ": data before a 16-bit format chunk";
                return false;
            }
            // An odd last byte is dropped: size 5 gives 2 samples.
            info.samples.resize(size / 2);
            for (size_t i = 0; i < info.samples.size(); ++i)
                info.samples[i] = static_cast<int16_t>(get16(chunk + 8 + 2 * i));
            return true;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 advances
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    error = path + ": no data chunk";
    return false;
}

}  // namespace assetgen
