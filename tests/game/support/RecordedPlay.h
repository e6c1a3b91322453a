#pragma once
// The runner's loop for scenario tests: a level through its loading screen (as the runner starts one given
// on its command line, without the story before it), then every frame with the session's recorded input
// before it and its trace after it.

#include <functional>
#include <string>
#include <vector>

class ReplaySession;

// Plays world `world` level `level` (the pack's file, or the level file at `path`) for `frames` frames
// and gives the trace lines. `died` tells whether the level was lost on the way; `live` delivers a
// player's input before each frame, as the runner's event pump does.
std::vector<std::string> playRecorded(ReplaySession& session, int world, int level, int frames,
                                      const std::string& path = "", bool* died = nullptr,
                                      const std::function<void()>& live = nullptr);
