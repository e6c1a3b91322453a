// The "music" generator: every "track" entry of audio.manifest becomes a seamless MP3 loop.
// Tracks are independent, so they are rendered on all cores; each result depends only on its entry.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Mp3Encoder.h"
#include "tools/assetgen/MusicScore.h"
#include "tools/assetgen/MusicSynth.h"
#include "tools/assetgen/RecipeLine.h"

namespace assetgen {
namespace {

constexpr int kBitRate = 112;

// The track is rendered and encoded in memory before the file is opened, so a failed encode leaves
// an earlier output file untouched.
bool writeTrack(const MusicTrack& track, const std::string& path, std::string& error) {
    std::vector<uint8_t> mp3;
    if (!Mp3Encoder::encode(MusicSynth::render(track), MusicSynth::kSampleRate, kBitRate, mp3, error))
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
    // This test also catches a path that could not be opened, since writing to such a stream
    // leaves it failed.
    if (!file) error = "cannot write " + path;
    return static_cast<bool>(file);
}

bool generateMusic(const Context& ctx) {
    std::vector<RecipeLine> lines;
    std::string error;
    if (!readRecipeFile(ctx.manifestDir + "/audio.manifest", lines, error)) {
        std::fprintf(stderr, "assetgen: music: %s\n", error.c_str());
        return false;
    }
    // A bad entry doesn't stop the run: the remaining tracks are still written, but the result is
    // false.
    bool ok = true;
    std::vector<MusicTrack> tracks;
    // Track names become output file names, so a duplicate would let two workers write the same
    // file at once.
    std::set<std::string> names;
    for (const auto& block : recipeBlocks(lines, "track")) {
        MusicTrack track;
        if (!MusicScore::parse(block, track)) {
            std::fprintf(stderr, "assetgen: music: %s: entry skipped\n", block.head->where().c_str());
            ok = false;
        } else if (!names.insert(track.name).second) {
            std::fprintf(stderr, "assetgen: music: %s: %s is listed twice, the later entry is skipped\n",
                         block.head->where().c_str(), track.name.c_str());
            ok = false;
        } else {
            tracks.push_back(std::move(track));
        }
    }
    if (tracks.empty()) {
        std::fprintf(stderr, "assetgen: music: audio.manifest has no track entries\n");
        return false;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> allWritten{true};
    std::mutex logLock;
    auto work = [&] {
        // The atomic increment hands each index to one worker. With 3 tracks and 2 workers, 0 to 2
        // are rendered, and drawing 3 and 4 ends the loops.
        for (size_t i; (i = next++) < tracks.size();) {
            std::string why;
            if (!writeTrack(tracks[i], ctx.outDir + "/" + tracks[i].name, why)) {
                std::lock_guard<std::mutex> hold(logLock);
                std::fprintf(stderr, "assetgen: music: %s: %s\n", tracks[i].name.c_str(), why.c_str());
                allWritten = false;
            }
        }
    };
    // The core count may be reported as 0, which the clamp raises to 1. The upper bound is at
    // least 1 because an empty list has already returned.
    const size_t workers =
        std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::min<size_t>(8, tracks.size()));
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 4 workers mean 3 new threads.
    for (size_t w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    // Joining comes before the result is read and before the locals that the threads use by
    // reference go away.
    for (auto& t : pool) t.join();
    return ok && allWritten;
}

const bool registered = registerGenerator("music", &generateMusic);

}  // namespace
}  // namespace assetgen
