// Audio on the real mixer with SDL's dummy driver (CI has no sound card), and the silent backend.

#include "engine/audio/Audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

using namespace vorn;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of `seconds` of a 440 Hz tone.
void writeWav(const fs::path& path, float seconds) {
    // The cast drops any fraction of a sample: 0.05 s at 22050 Hz is 1102.5, so blip.wav holds
    // 1102 samples, or 2204 bytes. song.wav holds 110250 samples.
    const uint32_t rate = 22050, samples = uint32_t(rate * seconds), bytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the host's byte order. WAV fields are little-endian, so the header is
    // valid only on a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples. The comma operator guarantees left-to-right
    // writes, so the fields land in file order.
    f.write("RIFF", 4), u32(36 + bytes), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate * 2), u16(2), u16(16), f.write("data", 4), u32(bytes);
    // The value goes through int16_t first because converting a negative floating-point number
    // straight to an unsigned type is undefined. The peak of 8000 stays well inside the 16-bit
    // range.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
}

// The sound files are written once for the whole suite, while the mixer is opened and closed
// around each test. Audio, the log and the search paths are reached through globals, so SetUp must
// put back whatever an earlier test may have changed.
class AudioTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time from deleting each other's
        // files.
        dir_ = fs::temp_directory_path() / ("vorn_audio_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        writeWav(dir_ / "blip.wav", 0.05f);
        writeWav(dir_ / "song.wav", 5.0f);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(dir_ / "broken.wav") << "not a sound at all";
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }
    void SetUp() override {
        setLogEcho(false);
        clearLogHistory();
        FileUtils::get().setSearchPaths({dir_.string()});
        audio().open(Audio::Backend::Dummy);
        audio().clearHistory();
        // Volumes outlast a reopen, so opening the mixer does not undo what a previous test set.
        audio().setEffectsVolume(1);
        audio().setMusicVolume(1);
    }
    void TearDown() override {
        audio().close();
        setLogEcho(true);
    }
    static Audio& audio() { return Audio::get(); }
    static fs::path dir_;
};
fs::path AudioTest::dir_;

TEST_F(AudioTest, EffectsPlayOnAChannelAndAreRemembered) {
    ASSERT_EQ(audio().backend(), Audio::Backend::Dummy);
    EXPECT_TRUE(audio().preloadEffect("blip.wav"));
    int a = audio().playEffect("blip.wav");
    int b = audio().playEffect("blip.wav");
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_NE(a, b) << "a second play overlaps the first on its own channel";
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    audio().unloadEffect("blip.wav");
    EXPECT_GE(audio().playEffect("blip.wav"), 0) << "unloaded effects load again on demand";
    // Three plays give three entries; preloading, pausing and unloading add none.
    std::deque<Audio::Played> want(3, {"blip.wav", Audio::Kind::Effect});
    EXPECT_EQ(audio().history(), want);
}

TEST_F(AudioTest, ABusyMixerDropsExtraEffectsAndSaysSoOnce) {
    // A crowded scene overlaps many effects; beyond the mixer's channels they are dropped quietly.
    std::set<int> channels;
    // song.wav lasts 5 s, so no channel should fall free during the loop: 40 plays on 32 channels
    // leave 8 dropped. The set also proves that no channel was handed out twice.
    int dropped = 0;
    for (int i = 0; i < 40; ++i) {
        int channel = audio().playEffect("song.wav");
        if (channel < 0)
            ++dropped;
        else
            channels.insert(channel);
    }
    EXPECT_EQ(channels.size(), 32u);
    EXPECT_EQ(dropped, 8);
    int lines = 0;
    for (const auto& line : logHistory()) lines += line.find("not played") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(audio().history().size(), 32u) << "only what was heard is remembered";
}

TEST_F(AudioTest, MusicFollowsPlayPauseResumeAndStop) {
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().playMusic("song.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().playMusic("song.wav", false);  // replacing the track keeps one playing
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    // Two playMusic calls make two entries; pause, resume and stop leave no trace.
    ASSERT_EQ(audio().history().size(), 2u);
    EXPECT_EQ(audio().history().back(), (Audio::Played{"song.wav", Audio::Kind::Music}));
}

TEST_F(AudioTest, MissingOrBrokenFilesAreLoggedAndPlayNothing) {
    struct Case {
        const char* name;
        const char* logged;
    } cases[] = {{"nowhere.wav", "\"nowhere.wav\" not found"},
                 {"broken.wav", "\"broken.wav\" cannot be decoded"},
                 {"../blip.wav", "nothing played"}};
    for (const Case& c : cases) {
        // Clearing here ties the logged text to this case's playEffect, which is checked before
        // the preload and music calls can log anything.
        clearLogHistory();
        EXPECT_EQ(audio().playEffect(c.name), -1) << c.name;
        EXPECT_TRUE(logContains(c.logged)) << c.name;
        EXPECT_FALSE(audio().preloadEffect(c.name)) << c.name;
        audio().playMusic(c.name, true);
        EXPECT_FALSE(audio().isMusicPlaying()) << c.name;
    }
    EXPECT_TRUE(audio().history().empty());
    // A failed track does not stop the one already playing.
    audio().playMusic("song.wav", true);
    audio().playMusic("nowhere.mp3", true);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(AudioTest, AnEffectThatCannotBePlayedIsLoggedOnlyTheFirstTime) {
    // A sound effect of the game plays again every few frames; its fault is said once per name.
    std::ofstream(dir_ / "broken_too.wav") << "no sound either";
    // No other test uses these names, so an earlier one cannot have used up their single message.
    for (const char* name : {"absent_effect.wav", "broken_too.wav"}) {
        clearLogHistory();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(audio().playEffect(name), -1);
        int lines = 0;
        for (const std::string& line : logHistory()) lines += line.find(name) != std::string::npos;
        EXPECT_EQ(lines, 1) << name;
    }
    clearLogHistory();
    audio().playEffect("other_absent_effect.wav");
    EXPECT_TRUE(logContains("\"other_absent_effect.wav\" not found")) << "each name is said";
    EXPECT_TRUE(audio().history().empty());
}

TEST_F(AudioTest, VolumesStayWithinZeroAndOneAndSurviveReopening) {
    // The wanted values are exact in binary, so plain equality works. NaN needs its own case
    // because every ordered comparison with it is false, which lets it slip through a simple
    // clamp.
    struct Case {
        float set, want;
    } cases[] = {{0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        audio().setEffectsVolume(c.set);
        audio().setMusicVolume(c.set);
        EXPECT_EQ(audio().effectsVolume(), c.want) << c.set;
        EXPECT_EQ(audio().musicVolume(), c.want) << c.set;
    }
    // Zero differs from the 1 set in SetUp, so a reopen that went back to full volume would show.
    audio().setEffectsVolume(0);
    audio().open(Audio::Backend::Dummy);
    EXPECT_EQ(audio().effectsVolume(), 0);
}

TEST_F(AudioTest, AnUnusableDeviceFallsBackToTheDummyDriver) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer getenv returned; afterwards the
    // pointer serves only to tell unset from set.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    audio().open(Audio::Backend::Device);
    // These checks are EXPECT rather than ASSERT so that a failure still reaches the code below
    // that restores the environment.
    EXPECT_EQ(audio().backend(), Audio::Backend::Dummy);
    EXPECT_GE(audio().playEffect("blip.wav"), 0);
    if (before) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioTest, TheSilentBackendPlaysNothingButKeepsTheHistory) {
    audio().open(Audio::Backend::Silent);
    EXPECT_EQ(audio().playEffect("blip.wav"), -1);
    EXPECT_EQ(audio().playEffect("nowhere.wav"), -1);
    audio().playMusic("song.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    // Both effects returned -1, yet only blip.wav is listed: a file that cannot be found stays out
    // of the history even when nothing is audible.
    std::deque<Audio::Played> want{{"blip.wav", Audio::Kind::Effect}, {"song.wav", Audio::Kind::Music}};
    EXPECT_EQ(audio().history(), want);
    // With the two entries already there, this goes 7 past the limit, so song.wav must have been
    // pushed out.
    for (size_t i = 0; i < Audio::kHistoryLength + 5; ++i) audio().playEffect("blip.wav");
    EXPECT_EQ(audio().history().size(), Audio::kHistoryLength) << "the oldest entries make room";
    EXPECT_EQ(audio().history().back().name, "blip.wav");
}

}  // namespace
