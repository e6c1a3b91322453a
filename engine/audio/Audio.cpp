/*
 * Plays one music track and many overlapping effects through SDL_mixer, or only keeps track of
 * requests when no backend could be opened. Most calls open the audio on first use; the volume
 * setters merely store their value until then. Effects are loaded once into a cache that lasts
 * until they are unloaded or the audio is closed. File lookups and the history work in silent mode
 * too, so missing sounds are still reported there.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace vorn {

namespace {

constexpr int kEffectChannels = 32;

int mixerVolume(float v) {
    // Adding 0.5 rounds to the nearest step, which is right only for the non-negative values
    // clampVolume yields: with a maximum of 128, 0.3 gives 38.4 and so 38.
    return int(v * MIX_MAX_VOLUME + 0.5f);
}
float clampVolume(float v) {
    // std::clamp would hand a NaN back, and converting that to int is undefined.
    return v != v ? 0 : std::clamp(v, 0.0f, 1.0f);
}  // NaN counts as silence

const char* backendName(Audio::Backend b) {
    switch (b) {
        case Audio::Backend::Device:
            return "device";
        case Audio::Backend::Dummy:
            return "dummy driver";
        case Audio::Backend::Silent:
            break;
    }
    return "silent";
}

}  // namespace

Audio& Audio::get() {
    static Audio audio;
    return audio;
}

Audio::~Audio() {
    close();
}

void Audio::open(Backend preferred) {
    close();
    // Set even if everything below fails, so that ensureOpen does not try the devices again on
    // every call.
    opened_ = true;
    backend_ = Backend::Silent;
    // Falls back in order: a failed device leads to the dummy driver, and a failed dummy driver
    // leaves the backend silent.
    if (preferred == Backend::Device && tryOpen(nullptr)) {
        backend_ = Backend::Device;
    } else if (preferred != Backend::Silent && tryOpen("dummy")) {
        backend_ = Backend::Dummy;
    }
    if (backend_ != Backend::Silent) {
        Mix_AllocateChannels(32);
        // Volumes chosen before opening take effect here; channel -1 means all channels.
        Mix_Volume(-1, mixerVolume(effectsVolume_));
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    } else if (preferred != Backend::Silent) {
        log("audio: no audio device and no dummy driver; sounds are silent");
    }
    log("audio: %s backend", backendName(backend_));
}

bool Audio::tryOpen(const char* driver) {
    // An override, as SDL_AUDIODRIVER in the environment would otherwise win over a plain hint.
    if (driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    } else {
        // Drops the override that an earlier dummy opening may have left behind.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: cannot start %s audio: %s", driver ? driver : "the system's", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open %s audio: %s", driver ? driver : "the system's", Mix_GetError());
        // Balances the successful init above, so the next attempt can start with another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Mix_Init returns the decoders it has ready. A missing one is not a failure, as other formats
    // may still play.
    if ((Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG) & MIX_INIT_MP3) == 0) {
        log("audio: no MP3 decoder (%s); MP3 music will not play", Mix_GetError());
    }
    // The mixer's default 8 channels run out when footsteps, shots and explosions overlap.
    Mix_AllocateChannels(kEffectChannels);
    return true;
}

void Audio::close() {
    if (!opened_) return;
    opened_ = false;
    // Clearing reportedBusyChannels_ lets a refusal be logged again after reopening;
    // reportedUnusable_ is kept.
    musicActive_ = musicPaused_ = reportedBusyChannels_ = false;
    // A silent backend holds no mixer resources to release.
    if (backend_ == Backend::Silent) return;
    // Playback stops before the data it reads is freed, and all data is freed before the mixer
    // closes.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    backend_ = Backend::Silent;
}

void Audio::ensureOpen() {
    if (!opened_) open(Backend::Device);
}

Audio::Backend Audio::backend() {
    ensureOpen();
    return backend_;
}

std::string Audio::pathFor(const std::string& name, const char* what) {
    std::string path = FileUtils::get().fullPathFor(name);
    // A sound played every few frames would otherwise fill the log with the same line.
    if (path.empty() && reportedUnusable_.insert(name).second)
        log("audio: %s \"%s\" not found; nothing played (said once)", what, name.c_str());
    return path;
}

void Audio::record(const std::string& name, Kind kind) {
    history_.push_back({name, kind});
    // Drops the oldest entry, so the history never exceeds kHistoryLength.
    if (history_.size() > kHistoryLength) history_.pop_front();
}

void Audio::playMusic(const std::string& name, bool loop) {
    ensureOpen();
    std::string path = pathFor(name, "music");
    if (path.empty()) return;
    if (backend_ == Backend::Silent) {
        // Nothing here notices the end of a track, so in silent mode it counts as playing until it
        // is paused, stopped or closed.
        musicActive_ = true;
        musicPaused_ = false;
        record(name, Kind::Music);
        return;
    }
    // Loaded before the old track is touched, so a file that cannot be decoded leaves the current
    // music playing.
    Mix_Music* next = Mix_LoadMUS(path.c_str());
    if (!next) {
        log("audio: music \"%s\" cannot be decoded: %s", name.c_str(), Mix_GetError());
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = next;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // A loop count of -1 repeats without end.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("audio: music \"%s\" cannot be played: %s", name.c_str(), Mix_GetError());
        return;
    }
    record(name, Kind::Music);
}

void Audio::stopMusic() {
    ensureOpen();
    musicActive_ = musicPaused_ = false;
    if (backend_ != Backend::Silent) Mix_HaltMusic();
}

void Audio::pauseMusic() {
    ensureOpen();
    musicPaused_ = true;
    if (backend_ != Backend::Silent) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    ensureOpen();
    musicPaused_ = false;
    if (backend_ != Backend::Silent) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() {
    ensureOpen();
    if (backend_ == Backend::Silent) return musicActive_ && !musicPaused_;
    // Mix_PlayingMusic stays true for paused music, so the pause is tested separately.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    // Does not open the audio; open() applies the stored value later.
    if (opened_ && backend_ != Backend::Silent) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

Mix_Chunk* Audio::chunkFor(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    std::string path = pathFor(name, "effect");
    if (path.empty()) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        // Failures are not cached, so each later request tries the file again, without another log
        // line.
        if (reportedUnusable_.insert(name).second)
            log("audio: effect \"%s\" cannot be decoded: %s (said once)", name.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[name] = chunk;
    return chunk;
}

int Audio::playEffect(const std::string& name) {
    ensureOpen();
    if (backend_ == Backend::Silent) {
        // A found effect is recorded but still returns -1, as there is no channel to name.
        if (!pathFor(name, "effect").empty()) record(name, Kind::Effect);
        return -1;
    }
    Mix_Chunk* chunk = chunkFor(name);
    if (!chunk) return -1;
    // Channel -1 picks any free one, and 0 means no repeats. With every channel busy the call
    // fails and the effect is dropped.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        if (!reportedBusyChannels_)
            log("audio: effect \"%s\" not played: %s (further refusals are not logged)", name.c_str(),
                Mix_GetError());
        reportedBusyChannels_ = true;
        return -1;
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    record(name, Kind::Effect);
    return channel;
}

bool Audio::preloadEffect(const std::string& name) {
    ensureOpen();
    if (backend_ == Backend::Silent) return !pathFor(name, "effect").empty();
    return chunkFor(name) != nullptr;
}

void Audio::unloadEffect(const std::string& name) {
    auto it = chunks_.find(name);
    // When the audio is closed or silent the cache is empty, so no mixer call is reached.
    if (it == chunks_.end()) return;
    // A chunk still sounding must not be freed under the mixer.
    for (int c = 0, n = Mix_AllocateChannels(-1); c < n; ++c) {
        // Mix_GetChunk can still return the last chunk of a channel that has finished, so
        // Mix_Playing is asked first.
        if (Mix_Playing(c) && Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void Audio::pauseAllEffects() {
    ensureOpen();
    // Acts on all effect channels; music is paused separately.
    if (backend_ != Backend::Silent) Mix_Pause(-1);
}

void Audio::resumeAllEffects() {
    ensureOpen();
    if (backend_ != Backend::Silent) Mix_Resume(-1);
}

void Audio::stopAllEffects() {
    ensureOpen();
    if (backend_ != Backend::Silent) Mix_HaltChannel(-1);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    // Channel -1 changes effects already sounding as well.
    if (opened_ && backend_ != Backend::Silent) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

}  // namespace vorn
