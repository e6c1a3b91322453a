#pragma once
// Recorded play for the runner and the tests: plays an input script into the running game frame by
// frame, records live input in the same format, and writes one JSON line of the character's state per
// frame (the trace), so that a run can be replayed, inspected and checked without a person playing.

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/input/InputScript.h"

class GameLayer;

class ReplaySession {
  public:
    // The input to play back; false with the reason when the file cannot be used.
    bool loadScript(const std::string& path, std::string& error);
    void setScript(vorn::InputScript script) { script_ = std::move(script); }
    const vorn::InputScript& script() const { return script_; }

    // Live input goes to `path` as it happens, one flushed line per event, so that a run cut short
    // keeps what was played.
    bool startRecording(const std::string& path, std::string& error);
    bool isRecording() const { return recording_.is_open(); }
    // The trace's destination; none writes no trace.
    void setTraceOutput(std::FILE* out) { trace_ = out; }

    // Around each of the director's frames: the script's events due at it, then the trace line.
    void beforeFrame();
    void afterFrame();

    // Live input as the runner delivers it (touches in scene points), for the recording; it is written
    // for the frame that has not run yet, as a replay will deliver it.
    void record(const vorn::InputScript::Event& delivered);

    // The character has crossed the exit door's line during this session.
    bool exitReached() const { return exitReached_; }
    // The trace line of a frame: the character's position and contacts, speeds, damage, timer, camera,
    // and whether a trampoline's jump or a platform carries it.
    static std::string traceLine(unsigned long frame, const GameLayer& world);

  private:
    vorn::InputScript script_;
    std::ofstream recording_;
    std::FILE* trace_ = nullptr;
    bool exitReached_ = false;
};
