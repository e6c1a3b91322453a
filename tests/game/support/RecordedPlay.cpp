/*
 * Runs a level for a fixed number of frames under a ReplaySession and hands back its trace. Within
 * a frame the order is live input, recorded input, the frame itself, then the trace.
 */
#include "game/support/RecordedPlay.h"

#include <cstdio>

#include "engine/director/Director.h"
#include "game/core/GameScene.h"
#include "game/core/ReplaySession.h"
#include "game/level/MenuLoading.h"
#include "game/menus/MenuLevel.h"
#include "game/menus/MenuSubLevel.h"

std::vector<std::string> playRecorded(ReplaySession& session, int world, int level, int frames,
                                      const std::string& path, bool* died,
                                      const std::function<void()>& live) {
    MenuLevel::level = world;
    MenuSubLevel::sublevel = level;
    MenuLoading::setLevelPath(path);
    // As the runner plays a level given on its command line: world 1 level 1 without its comic.
    MenuLoading::setShowsComic(false);
    std::FILE* trace = std::tmpfile();
    session.setTraceOutput(trace);
    vorn::Director& director = vorn::Director::get();
    director.runWithScene(MenuLoading::scene().get());
    bool over = false;
    for (int i = 0; i < frames; ++i) {
        if (live) live();
        session.beforeFrame();
        director.drawFrame();
        session.afterFrame();
        auto* scene = dynamic_cast<GameScene*>(director.runningScene());
        // Kept once set, so a loss still counts when another scene is running by the last frame.
        over |= scene && scene->levelOver;
    }
    // The switch is shared by the whole process, so it is turned back on for whatever loads next.
    MenuLoading::setShowsComic(true);
    if (died) *died = over;
    // The session outlives the temporary file and must not keep a pointer to it.
    session.setTraceOutput(nullptr);
    std::rewind(trace);
    std::vector<std::string> lines;
    // Lines keep their newline, and one longer than 2047 characters comes back as several entries.
    char buffer[2048];
    while (std::fgets(buffer, sizeof buffer, trace)) lines.emplace_back(buffer);
    std::fclose(trace);
    return lines;
}
