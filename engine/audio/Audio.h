#pragma once
// Background music and sound effects on SDL2_mixer. The device opens on first use: the system's audio
// device, else SDL's "dummy" driver (no sound card, CI), else a silent backend. Every backend keeps a
// short history of what was played, which tests read. Names are files of the asset pack; a missing or
// undecodable effect gives one log line, the first time, and plays nothing.

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace vorn {

class Audio {
  public:
    enum class Backend { Device, Dummy, Silent };
    enum class Kind { Music, Effect };
    struct Played {
        std::string name;
        Kind kind;
        bool operator==(const Played&) const = default;
    };
    static constexpr size_t kHistoryLength = 64;

    static Audio& get();

    // Opens audio now, trying `preferred` and then the quieter backends; closes what was open first.
    // Optional: the first call of any other function opens with Backend::Device.
    void open(Backend preferred = Backend::Device);
    // Frees every sound and closes the device (volumes and history stay).
    void close();
    Backend backend();

    // ---- music: one track at a time ----
    // Replaces the current track; `loop` repeats it without end, otherwise it plays once.
    void playMusic(const std::string& name, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // 0..1, values outside are clamped; kept across tracks.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    // A track started and neither stopped, paused nor finished.
    bool isMusicPlaying();

    // ---- effects ----
    // Plays once on a free channel: the channel, or -1 when nothing plays (missing file, no free
    // channel, or the silent backend).
    int playEffect(const std::string& name);
    // Decodes ahead of time so that the first play does not stall; false when the file is unusable.
    bool preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // What was played, oldest first, at most kHistoryLength entries.
    const std::deque<Played>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

  private:
    Audio() = default;
    ~Audio();
    void ensureOpen();
    bool tryOpen(const char* driver);
    std::string pathFor(const std::string& name, const char* what);
    Mix_Chunk* chunkFor(const std::string& name);
    void record(const std::string& name, Kind kind);

    bool opened_ = false;
    Backend backend_ = Backend::Silent;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    Mix_Music* music_ = nullptr;
    bool musicActive_ = false;  // the silent backend's idea of a playing track
    bool musicPaused_ = false;
    bool reportedBusyChannels_ = false;  // a busy mixer is normal in a busy scene: said once
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> reportedUnusable_;  // missing or undecodable: logged once each
    std::deque<Played> history_;
};

}  // namespace vorn
