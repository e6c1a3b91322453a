/*
 * Sums the director's update and draw times frame by frame and, once a second has passed, logs
 * their averages and starts again. frameDrawn has to follow each drawn frame, since it reads the
 * times of the last one; finish logs whatever is left over.
 */
#include "engine/platform/FrameStats.h"

#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"

namespace vorn {

void FrameStats::frameDrawn() {
    const Clock::time_point now = Clock::now();
    // The second starts at its first frame, so a pause between two lines is not counted. Frames at
    // 0.00 s and 1.01 s make one line of two frames.
    if (frames_ == 0) since_ = now;
    const Director& director = Director::get();
    const Director::FrameTimes times = director.lastFrameTimes();
    update_ += times.update;
    draw_ += times.draw;
    drawCalls_ = director.renderer() ? director.renderer()->drawCalls() : 0;
    ++frames_;
    if (now - since_ >= std::chrono::seconds(1)) finish();
}

void FrameStats::finish() {
    if (frames_ == 0) return;
    log("%s", line().c_str());
    frames_ = 0;
    update_ = draw_ = 0;
}

std::string FrameStats::line() const {
    if (frames_ == 0) return {};
    constexpr double kMiB = 1024.0 * 1024.0;
    const TextureCache& textures = TextureCache::get();
    char text[256];
    // Times are summed in seconds: 0.12 s over 60 frames prints as 2.00 ms.
    std::snprintf(text, sizeof text,
                  "stats: %d frames, update %.2f ms, draw %.2f ms a frame; %d draw calls; %zu textures "
                  "%.1f MB; resident %.1f MB",
                  frames_, update_ * 1000 / frames_, draw_ * 1000 / frames_, drawCalls_,
                  textures.textureCount(), double(textures.textureBytes()) / kMiB,
                  double(residentBytes()) / kMiB);
    return text;
}

size_t FrameStats::residentBytes() {
    // The second field of statm is the resident set, in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    unsigned long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%lu %lu", &size, &resident) == 2;
    std::fclose(statm);
    // For example, 2560 pages of 4096 bytes are 10485760 bytes, printed as 10.0 MB.
    return read ? size_t(resident) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace vorn
