// The pack's sounds, music, particle effects and fonts, generated from the real manifests into a
// temporary folder and checked the way the game and its engine will use them.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Mp3Encoder.h"
#include "tools/assetgen/MusicInstrument.h"
#include "tools/assetgen/MusicScore.h"
#include "tools/assetgen/MusicSynth.h"
#include "tools/assetgen/RecipeLine.h"
#include "tools/assetgen/SoundSynth.h"
#include "tools/assetgen/WavFile.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// VORN_TEST_SOURCE_DIR is a string literal macro naming the source tree, so the suite reads the
// committed manifests there instead of fixture copies.
const std::string kManifests = std::string(VORN_TEST_SOURCE_DIR) + "/content/assets";

// mkdtemp overwrites the six X's in place, so it needs the writable buffer of a local string. The
// path is copied into the returned string before that buffer goes away. The caller owns the folder
// and has to remove it.
std::string makeTempDir(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    return mkdtemp(pattern.data());
}

// Binary mode keeps the bytes exact for the comparisons between runs. A file that cannot be opened
// reads as an empty string, with no error of its own, so it shows up in what the caller checks
// about the contents.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a
// generator run on the next line sees the full text. An existing file is replaced, which lets a
// loop rewrite the same manifest for one case after another.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Looks the generator up by name and returns its own verdict. An unknown name is recorded as a
// failure as well as returning false, because many callers expect false: a misspelt name would
// otherwise pass for the refusal they are testing.
bool runGenerator(const std::string& name, const std::string& manifestDir, const std::string& outDir) {
    for (const auto& g : generators())
        if (name == g.name) return g.run(Context{manifestDir, outDir, false});
    ADD_FAILURE() << "no generator named " << name;
    return false;
}

std::vector<RecipeBlock> blocksOf(const std::string& path, const std::string& kind,
                                  std::vector<RecipeLine>& lines) {
    // A read error is recorded but does not stop the caller, which gets the blocks of whatever was
    // read. Callers therefore check the number of blocks or tracks themselves. The parsed lines go
    // into the caller's vector, which in each use here is declared first and outlives the blocks.
    std::string error;
    EXPECT_TRUE(readRecipeFile(path, lines, error)) << error;
    return recipeBlocks(lines, kind);
}

// The fundamental of a steady tone, by autocorrelation with parabolic refinement.
double fundamental(const std::vector<float>& s, size_t from, double lowHz, double highHz) {
    const double rate = 44100;
    // The sums read s from `from` up to from + 4095 + maxLag + 1 without a bounds check, so the
    // caller must pass a long enough tone. Starting at 2000 with a low limit of 700 Hz, maxLag is
    // 63 and the last sample read is 6159, well within 0.4 s (17640 samples).
    const size_t window = 4096;
    // Lag is the inverse of pitch, so the high limit gives the short lag and the low limit the
    // long one. A periodic signal also matches itself at twice its period, an octave down, so the
    // range must leave that out. The callers do this by searching from 0.7 to 1.4 times the
    // expected pitch.
    const size_t minLag = static_cast<size_t>(rate / highHz), maxLag = static_cast<size_t>(rate / lowHz);
    std::vector<double> score(maxLag + 2, 0);
    // One lag beyond the search range is scored too, so that the parabola below has a right-hand
    // neighbour even when the best lag is maxLag. The two spare elements of the vector make room
    // for it.
    for (size_t lag = minLag; lag <= maxLag + 1; ++lag)
        for (size_t i = from; i < from + window; ++i) score[lag] += s[i] * s[i + lag];
    size_t best = minLag;
    for (size_t lag = minLag; lag <= maxLag; ++lag)
        if (score[lag] > score[best]) best = lag;
    const double a = score[best - 1], b = score[best], c = score[best + 1];
    // Fits a parabola through the best score and its neighbours and takes its peak as a fractional
    // lag; three equal scores would divide by zero, so they give no shift. Whole lags are too
    // coarse: 523.25 Hz has a period of 84.28 samples, and lag 84 alone would read 525 Hz, almost
    // 6 of the 8 cents allowed.
    const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
    return rate / (static_cast<double>(best) + shift);
}

// Generates the pack once for the whole suite, since rendering the music is slow, and the tests
// then only read from the shared folder. A test that needs a second run writes it to a folder of
// its own, so the order of the tests does not matter.
class AudioPack : public ::testing::Test {
  protected:
    // Results are stored and not asserted here. The first test reports them by generator name, and
    // the others can still check whatever was written.
    static void SetUpTestSuite() {
        out_ = makeTempDir("vorn-audio-pack");
        for (const char* g : {"sounds", "music", "particles", "fonts"})
            ok_[g] = runGenerator(g, kManifests, out_);
        // The engine plays through SDL_mixer; with no sound card its dummy driver still decodes.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver must be chosen before SDL_Init, and the mixer opened after it. The format
        // matters beyond this line: the mixer converts what it loads to 44.1 kHz, 16-bit stereo,
        // and the music test counts frames and reads samples on that assumption.
        audio_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        // The mixer is closed before the audio subsystem it runs on. The subsystem is shut down
        // even if the mixer failed to open, because SDL_Init may have succeeded by then.
        if (audio_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        fs::remove_all(out_);
    }
    static std::string path(const std::string& name) { return out_ + "/" + name; }

    // googletest builds a new fixture object for each test, so what SetUpTestSuite produced has to
    // live in static members.
    static inline std::string out_;
    static inline std::map<std::string, bool> ok_;
    static inline bool audio_ = false;
};

TEST_F(AudioPack, EveryGeneratorSucceedsOnTheRealManifests) {
    for (const auto& [name, ok] : ok_) EXPECT_TRUE(ok) << name;
    EXPECT_TRUE(audio_) << "SDL audio with the dummy driver: " << SDL_GetError();
}

// Every effect the game plays, with the length a player expects of it: a footstep or a click must
// stay short, explosions and the intro's impacts may ring.
TEST_F(AudioPack, EveryCatalogueSoundIsAShortCleanMonoWav) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"jump_0.wav", 0.08, 0.4},
        {"jump_1.wav", 0.08, 0.4},
        {"jump_2.wav", 0.08, 0.4},
        {"throw_1.wav", 0.1, 0.4},
        {"turret_gun_0.wav", 0.15, 0.8},
        {"hurt_0.wav", 0.1, 0.5},
        {"star_hit_wall_0.wav", 0.08, 0.5},
        {"trampoline_0.wav", 0.2, 0.8},
        {"switch_press_0.wav", 0.05, 0.4},
        {"explosion_0.wav", 0.6, 2.0},
        {"explosion_1.wav", 0.6, 2.0},
        {"explosion_2.wav", 0.6, 2.0},
        {"teleport_0.wav", 0.3, 1.2},
        {"death_laser_0.wav", 0.4, 1.5},
        {"land_0.wav", 0.05, 0.3},
        {"death_saw_0.wav", 0.4, 1.5},
        {"blood_0.wav", 0.1, 0.5},
        {"step_0.wav", 0.02, 0.15},
        {"datapad_0.wav", 0.2, 1.2},
        {"death_1.wav", 0.4, 1.5},
        {"falling_object_1.wav", 0.3, 1.5},
        {"button.wav", 0.02, 0.2},
        {"hit1.wav", 0.3, 2.0},
        {"hit2.wav", 0.5, 2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WavInfo wav;
        std::string error;
        // Stops the test at the first unreadable file, as the checks below have nothing to look at
        // without its samples.
        ASSERT_TRUE(WavFile::read(path(c.name), wav, error)) << error;
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_GE(wav.seconds(), c.minSeconds);
        EXPECT_LE(wav.seconds(), c.maxSeconds);
        int peak = 0;
        // Widening to int first gives the most negative sample a magnitude of 32768, which fails
        // the clipping check just as 32767 does.
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Integer division makes the floor 4095, about 18 dB below full scale.
        EXPECT_GT(peak, 32767 / 8) << "too quiet to hear over the music";
        EXPECT_LT(peak, 32767) << "clipped";
        // Starting or stopping away from zero clicks audibly.
        EXPECT_LT(std::abs(wav.samples.front()), 400);
        EXPECT_LT(std::abs(wav.samples.back()), 400);
        // Loading through SDL_mixer shows that the library accepts the file too, and not just this
        // project's own reader. Without an open device the pointer stays null and the check fails.
        Mix_Chunk* chunk = audio_ ? Mix_LoadWAV(path(c.name).c_str()) : nullptr;
        EXPECT_NE(chunk, nullptr) << Mix_GetError();
        if (chunk) Mix_FreeChunk(chunk);
    }
}

// The variants of one sound must not be copies, or the random choice among them would be moot.
TEST_F(AudioPack, SoundVariantsDiffer) {
    for (const char* stem : {"jump_", "explosion_"}) {
        std::set<std::string> contents;
        // Identical files collapse into one element of the set, so two equal variants would leave
        // 2 entries where 3 are expected.
        for (int v = 0; v < 3; ++v) contents.insert(readFile(path(stem + std::to_string(v) + ".wav")));
        EXPECT_EQ(contents.size(), 3u) << stem;
    }
}

TEST_F(AudioPack, EveryMusicTrackIsACbrMp3ThatDecodesToExactlyItsLoop) {
    std::vector<RecipeLine> lines;
    std::map<std::string, double> loopSeconds;
    for (const auto& block : blocksOf(kManifests + "/audio.manifest", "track", lines)) {
        MusicTrack track;
        ASSERT_TRUE(MusicScore::parse(block, track));
        // The length computed from the score is the reference that the decoded file is measured
        // against below.
        loopSeconds[track.name] = track.seconds();
    }
    std::vector<std::string> expected = {"music_menu.mp3", "music_gameover.mp3"};
    for (int n = 1; n <= 12; ++n) expected.push_back("music_game_" + std::to_string(n) + ".mp3");
    // Together with the lookup of each expected name below, the equal count means that the
    // manifest lists exactly these 14 tracks: an extra one fails here, a missing one there.
    EXPECT_EQ(loopSeconds.size(), expected.size());

    ASSERT_TRUE(audio_);
    for (const auto& name : expected) {
        SCOPED_TRACE(name);
        // The name is checked before loopSeconds is indexed, because operator[] on a missing name
        // would insert a length of 0 and the comparison would then blame the audio.
        ASSERT_TRUE(loopSeconds.count(name)) << "no manifest entry";
        const std::string bytes = readFile(path(name));
        ASSERT_GT(bytes.size(), 1000u);
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
        // No ID3 tag: the stream opens with an MPEG-1 layer III frame at 112 kbps, 44.1 kHz, whose
        // body is the info frame that tells decoders to trim the encoder's delay.
        EXPECT_EQ(b[0], 0xFF);
        // The lowest bit only tells whether a checksum follows the header, so it is masked out and
        // both 0xFA and 0xFB pass.
        EXPECT_EQ(b[1] & 0xFE, 0xFA);
        EXPECT_EQ(b[2] >> 4, 8) << "bit-rate index of 112 kbps";
        EXPECT_EQ((b[2] >> 2) & 3, 0) << "44.1 kHz";
        // In an MPEG-1 stereo frame the tag follows 4 header bytes and 32 bytes of side
        // information, which puts it at byte 36. The limit of 64 makes sure that the match is the
        // tag of the first frame and not a chance run of letters in the music. Encoders write Info
        // for a constant bit rate and Xing for a variable one.
        EXPECT_NE(bytes.find("Info", 0), std::string::npos);
        EXPECT_LT(bytes.find("Info", 0), 64u);

        Mix_Music* music = Mix_LoadMUS(path(name).c_str());
        EXPECT_NE(music, nullptr) << Mix_GetError();
        if (music) Mix_FreeMusic(music);
        // Music opened with Mix_LoadMUS gives no access to its samples, so the file is decoded a
        // second time, whole, as a chunk that can be measured.
        Mix_Chunk* chunk = Mix_LoadWAV(path(name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        // A frame is 4 bytes: two channels of 16 bits, as the mixer was opened. Changing the
        // format there means changing this divisor and the sample indexing below.
        const size_t frames = chunk->alen / 4;
        const double seconds = frames / 44100.0;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 16.5);
        // Two samples are about 45 microseconds. An MP3 frame holds 1152 samples, so padding left
        // untrimmed by the decoder would miss this by a wide margin.
        EXPECT_NEAR(seconds, loopSeconds[name], 2.0 / 44100)
            << "the loop would gain or lose time at its seam";
        // Loud enough to be music, and the seam no rougher than the music itself.
        const auto* pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
        double energy = 0, roughness = 0;
        // Both figures come from the left channel, the even samples. The loop stops one frame
        // early because it also reads the next frame; the largest jump between neighbours becomes
        // the yardstick for the seam.
        for (size_t i = 0; i + 1 < frames; ++i) {
            energy += static_cast<double>(pcm[2 * i]) * pcm[2 * i];
            roughness = std::max(roughness, std::fabs(static_cast<double>(pcm[2 * i + 2]) - pcm[2 * i]));
        }
        // The root mean square must exceed about 1638, five percent of full scale.
        EXPECT_GT(std::sqrt(energy / frames), 32767 * 0.05);
        for (int ch = 0; ch < 2; ++ch) {
            // The jump from the last frame back to the first is what the listener hears at each
            // repeat.
            const double seam = std::fabs(static_cast<double>(pcm[ch]) - pcm[2 * (frames - 1) + ch]);
            EXPECT_LE(seam, roughness) << "channel " << ch;
        }
        Mix_FreeChunk(chunk);
    }
}

TEST_F(AudioPack, ParticleFilesHoldEveryKeyAndFitTheirUse) {
    const std::vector<std::string> keys = {"maxParticles",
                                           "duration",
                                           "emitterType",
                                           "gravityx",
                                           "gravityy",
                                           "speed",
                                           "speedVariance",
                                           "angle",
                                           "angleVariance",
                                           "particleLifespan",
                                           "particleLifespanVariance",
                                           "startParticleSize",
                                           "startParticleSizeVariance",
                                           "finishParticleSize",
                                           "finishParticleSizeVariance",
                                           "startColorRed",
                                           "startColorGreen",
                                           "startColorBlue",
                                           "startColorAlpha",
                                           "startColorVarianceRed",
                                           "startColorVarianceGreen",
                                           "startColorVarianceBlue",
                                           "startColorVarianceAlpha",
                                           "finishColorRed",
                                           "finishColorGreen",
                                           "finishColorBlue",
                                           "finishColorAlpha",
                                           "finishColorVarianceRed",
                                           "finishColorVarianceGreen",
                                           "finishColorVarianceBlue",
                                           "finishColorVarianceAlpha",
                                           "sourcePositionx",
                                           "sourcePositiony",
                                           "sourcePositionVariancex",
                                           "sourcePositionVariancey",
                                           "radialAcceleration",
                                           "radialAccelVariance",
                                           "tangentialAcceleration",
                                           "tangentialAccelVariance",
                                           "maxRadius",
                                           "maxRadiusVariance",
                                           "minRadius",
                                           "rotatePerSecond",
                                           "rotatePerSecondVariance",
                                           "rotationStart",
                                           "rotationStartVariance",
                                           "rotationEnd",
                                           "rotationEndVariance",
                                           "blendFuncSource",
                                           "blendFuncDestination",
                                           "textureFileName"};
    // Which way each effect throws its particles: the "L" files to the left, "R" to the right.
    const std::pair<const char*, int> effects[] = {
        {"bloodDrops.plist", 0},   {"bodyParts.plist", 0},  {"bodyParts2.plist", 0}, {"bodyPartsL.plist", -1},
        {"bodyPartsL2.plist", -1}, {"bodyPartsR.plist", 1}, {"bodyPartsR2.plist", 1}};
    for (const auto& [name, side] : effects) {
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path(name).c_str()));
        std::map<std::string, pugi::xml_node> values;
        // A property list holds its dictionary as a flat run of key, value, key, value. The value
        // is therefore the sibling right after a key, and asking for the next sibling named "key"
        // steps over it.
        for (auto key = doc.child("plist").child("dict").child("key"); key; key = key.next_sibling("key"))
            values[key.text().get()] = key.next_sibling();
        for (const auto& key : keys) EXPECT_TRUE(values.count(key)) << key;
        // The missing key has been reported just above, and the texture checks below depend on its
        // value.
        if (!values.count("textureFileName")) continue;
        // A key that is absent yields an empty node, which reads as 0.
        auto num = [&](const char* key) { return values[key].text().as_double(); };
        const std::string texture = values["textureFileName"].text().get();
        EXPECT_TRUE(fs::exists(path(texture))) << texture;
        EXPECT_STREQ(values["maxParticles"].name(), "integer");
        // A burst must end (a duration of -1 never does, and the effect is never removed) and must
        // emit something within it.
        EXPECT_GT(num("duration"), 0);
        // Taking maxParticles over particleLifespan as the emission rate, this is the number of
        // particles that a burst releases. For example, 0.1 s with 50 particles living 1 s would
        // give 5, the least allowed.
        EXPECT_GE(num("duration") * num("maxParticles") / num("particleLifespan"), 5);
        EXPECT_LT(num("gravityy"), 0) << "blood falls";
        EXPECT_EQ(num("emitterType"), 0);
        // The cosine is the sideways part of the launch direction. An angle of 90 degrees gives 0,
        // as side 0 requires. At 135 degrees it is -0.71, and multiplying by side -1 makes that
        // 0.71, so one comparison serves both left and right.
        const double dx = std::cos(num("angle") * M_PI / 180);
        if (side == 0)
            EXPECT_NEAR(dx, 0, 1e-6);
        else
            EXPECT_GT(dx * side, 0.3);
        // Effects tinted by their colours are blood-red; those that keep the texture's own colours are white.
        if (texture == "particle_blood.png") {
            EXPECT_GT(num("startColorRed"), 0.5);
            EXPECT_LT(num("startColorGreen"), 0.2);
        } else {
            EXPECT_EQ(num("startColorGreen"), 1);
        }
    }
}

TEST_F(AudioPack, FontsAreCopiedUnderTheGameNamesWithTheirLicences) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::string readme = readFile(path("FONTS-README.txt"));
    for (const char* name : {"Grudblitter.ttf", "addlg.ttf", "PressStart2P.ttf"}) {
        SCOPED_TRACE(name);
        TTF_Font* font = TTF_OpenFont(path(name).c_str(), 22);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, "Level 12 03:45", &w, &h), 0);
        // Opening a font does not show that it can set the game's text. The 14 characters at size
        // 22 must come out wider than 50 pixels, under 4 pixels each, which a font without usable
        // glyph widths would miss.
        EXPECT_GT(w, 50);
        TTF_CloseFont(font);
        EXPECT_NE(readme.find(name), std::string::npos);
    }
    EXPECT_NE(readme.find("OFL"), std::string::npos);
    // Licence files are named after the Debian package the font comes from, not after the name the
    // font has in the game.
    for (const char* package : {"fonts-bebas-neue", "fonts-inter", "fonts-sixtyfour"})
        EXPECT_NE(readFile(path(std::string("LICENSE-") + package + ".txt")).find("Open Font License"),
                  std::string::npos)
            << package;
    TTF_Quit();
}

// Two runs give the same bytes, so rebuilding the pack never looks like a change.
TEST_F(AudioPack, GenerationIsDeterministic) {
    const std::string again = makeTempDir("vorn-audio-again");
    for (const char* g : {"sounds", "particles", "fonts"})
        ASSERT_TRUE(runGenerator(g, kManifests, again)) << g;
    size_t compared = 0;
    // Walks the new folder, so files that exist only in the pack, such as the music, are not
    // compared here.
    for (const auto& entry : fs::directory_iterator(again)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(readFile(entry.path().string()), readFile(path(entry.path().filename().string())));
        ++compared;
    }
    // Guards against a run that wrote little or nothing and so had nothing to differ. The 24
    // sounds and 7 particle files named in the tests above already make 31.
    EXPECT_GT(compared, 30u);
    fs::remove_all(again);

    // Music is the slow part: one track, rendered and encoded on its own, against the pack's file.
    std::vector<RecipeLine> lines;
    auto blocks = blocksOf(kManifests + "/audio.manifest", "track", lines);
    ASSERT_FALSE(blocks.empty());
    MusicTrack track;
    ASSERT_TRUE(MusicScore::parse(blocks.front(), track));
    std::vector<uint8_t> mp3;
    std::string error;
    // The bit rate must be the one the pack was encoded with, 112 kbps as the header check above
    // expects, or the bytes could not match.
    ASSERT_TRUE(Mp3Encoder::encode(MusicSynth::render(track), MusicSynth::kSampleRate, 112, mp3, error))
        << error;
    EXPECT_EQ(std::string(mp3.begin(), mp3.end()), readFile(path(track.name)));
}

// A fixture manifest in a temporary folder, for the failure paths.
class BadManifest : public ::testing::Test {
  protected:
    // Unlike the pack above, these folders are made afresh for each test, because each test writes
    // its own manifests and checks which outputs exist.
    void SetUp() override {
        in_ = makeTempDir("vorn-audio-in");
        out_ = makeTempDir("vorn-audio-out");
    }
    void TearDown() override {
        // googletest also runs TearDown after a fatal assertion, so the folders are removed on
        // failure too.
        fs::remove_all(in_);
        fs::remove_all(out_);
    }
    std::string in_, out_;
};

TEST_F(BadManifest, MalformedEntriesAreReportedWithTheirLineAndSkipped) {
    struct Case {
        const char* generator;
        const char* entry;    // follows a good entry, so it starts on line 3
        const char* message;  // expected after the entry's file:line
    };
    const char* goodSound = "sound good.wav\n  tone wave=sine freq=440 len=0.1\n";
    const char* goodTrack = "track good.mp3 bpm=240 bars=1 chords=i\n  drums kick=X...X...X...X...\n";
    // The messages pin down the rule as well as the line. A layer at 4.9 s lasting 0.5 s would end
    // at 5.4 s, past the 5 s limit, and three chords cannot share the 16 beats of four bars
    // evenly.
    const Case cases[] = {
        {"sounds", "sound bad.wav\n  tone wave=sine freq=440 lenn=0.1\n", ":4: unknown setting lenn=0.1"},
        {"sounds", "sound bad.wav\n  tone wave=sine freq=abc len=0.1\n", ":4: freq=abc is not a number"},
        {"sounds", "sound bad.wav\n  tone wave=organ len=0.1\n", ":4: wave=organ is not one of"},
        {"sounds", "sound bad.wav\n  tone wave=sine len=0.1 fm=2:3 wave=saw\n",
         ":4: setting wave given twice"},
        {"sounds", "sound bad.wav\n  tone wave=saw fm=2:3 len=0.1\n", ":4: fm needs wave=sine"},
        {"sounds", "sound bad.wav\n  noise color=white at=4.9 len=0.5\n", ":4: a layer lies within 0 to 5 s"},
        {"sounds", "sound bad.wav\n  buzz len=0.1\n", ":4: unknown layer \"buzz\""},
        {"sounds", "sound bad.wav\n  noise color=white len=0.1 q=3\n", ":4: unknown setting q=3"},
        {"sounds", "sound bad.wav peak=\n  tone len=0.1\n", ":3: malformed setting \"peak=\""},
        {"sounds", "sound bad.wav\n", ":3: sound bad.wav has no layers"},
        {"music", "track bad.mp3 bpm=120 bars=4 chords=i,IX\n  drums kick=X...\n", ":3: chord \"IX\""},
        {"music", "track bad.mp3 bpm=120 bars=4 chords=i,V,iv\n  drums kick=X...\n",
         ":3: chords must be given and their beats must divide"},
        {"music", "track bad.mp3 bpm=120 bars=4 chords=i\n  drums kick=X...\n",
         ":4: kick must have a multiple of 16 steps"},
        {"music", "track bad.mp3 bpm=120 bars=4 chords=i\n  drums kick=X..............q\n",
         ":4: kick has 'q'"},
        {"music", "track bad.mp3 bpm=120 bars=4 chords=i\n  bass inst=tuba pattern=x...............\n",
         ":4: inst=tuba"},
        {"music", "track bad.mp3 bpm=120 bars=4 chords=i\n  lead inst=bell rhythm=x-x-x-x-x-x-x-x- form=AB\n",
         ":4: form letters"},
        {"music", "track bad.mp3 bpm=120 bars=4 key=H chords=i\n  pad inst=pad pattern=x---------------\n",
         ":3: key H"},
        {"music", "track bad.mp3 bpm=120 bars=4 chords=i\n  kazoo inst=pad\n", ":4: unknown part \"kazoo\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const bool sounds = std::string(c.generator) == "sounds";
        const std::string good = sounds ? "good.wav" : "good.mp3", bad = sounds ? "bad.wav" : "bad.mp3";
        writeFile(in_ + "/audio.manifest", std::string(sounds ? goodSound : goodTrack) + c.entry);
        // The output folder is shared by the cases, so the good file of the previous case has to
        // go first. Otherwise it would satisfy the check below even if this run had written
        // nothing.
        fs::remove(out_ + "/" + good);
        ::testing::internal::CaptureStderr();
        // The run as a whole reports failure even though the good entry is written.
        EXPECT_FALSE(runGenerator(c.generator, in_, out_));
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("audio.manifest" + std::string(c.message)), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(out_ + "/" + bad));
        EXPECT_TRUE(fs::exists(out_ + "/" + good)) << "one bad entry must not cost the others";
    }
}

TEST_F(BadManifest, AMissingSourceFontFailsNamingItsPackageAndTheOthersAreStillCopied) {
    // The missing font comes first, so finding ui.ttf afterwards shows that the generator carried
    // on past the failure. The second source is a real system font, which must be installed at
    // this path for the test to pass.
    writeFile(in_ + "/fonts.manifest",
              "font Gone.ttf source=/nonexistent/Gone.ttf package=fonts-gone licence=OFL-1.1\n"
              "font ui.ttf source=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf package=fonts-dejavu-core "
              "licence=bitstream-vera\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(runGenerator("fonts", in_, out_));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("/nonexistent/Gone.ttf is missing (install the Debian package fonts-gone)"),
              std::string::npos)
        << log;
    EXPECT_TRUE(fs::exists(out_ + "/ui.ttf"));
    EXPECT_FALSE(fs::exists(out_ + "/Gone.ttf"));
}

TEST_F(BadManifest, MissingManifestsFailEveryGeneratorWithTheirPath) {
    for (const char* g : {"sounds", "music", "particles", "fonts"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(runGenerator(g, in_, out_)) << g;
        // The input folder is empty here. Only the folder part of the path is matched because the
        // manifest's file name differs between generators. Fetching the captured text also ends
        // the capture, which must happen before the next round starts a new one.
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot read " + in_), std::string::npos)
            << g;
    }
}

// Out-of-tune instruments would make every chord sour; a wrong sweep would make every effect wrong.
TEST(Synthesis, InstrumentsAndTonesSoundAtTheirPitch) {
    struct Case {
        const char* instrument;
        double pitch;
    };
    const Case cases[] = {{"pluck", 69}, {"pluck", 81},  {"pulse", 69},   {"subbass", 45},
                          {"organ", 60}, {"epiano", 72}, {"strings", 64}, {"saw", 76}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.instrument) + " " + std::to_string(c.pitch));
        const std::vector<float> note = MusicInstrument::render(c.instrument, c.pitch, 0.6, 1, 0.5, 7);
        // Pitches are note numbers in equal temperament with 69 at 440 Hz, and 12 steps double the
        // frequency. Note 45 is 24 steps lower, which is 110 Hz.
        const double hz = 440 * std::pow(2, (c.pitch - 69) / 12);
        // Measuring from sample 8000, about 0.18 s in, leaves the attack out, where the pitch may
        // not have settled yet.
        const double found = fundamental(note, 8000, hz * 0.7, hz * 1.4);
        // Compares in cents, hundredths of a semitone, so that the tolerance is equally strict for
        // low and high notes. Eight cents at 440 Hz is about 2 Hz.
        EXPECT_NEAR(1200 * std::log2(found / hz), 0, 8) << found << " Hz for " << hz << " Hz (cents)";
    }
    SoundRecipe recipe;
    recipe.name = "tone.wav";
    SoundLayer layer;
    // Equal start and end frequencies make a tone without a sweep, which therefore has a single
    // pitch to measure.
    layer.freqFrom = layer.freqTo = 1000;
    layer.len = 0.4;
    recipe.layers = {layer};
    const std::vector<float> tone = SoundSynth::render(recipe);
    EXPECT_NEAR(fundamental(tone, 2000, 700, 1400), 1000, 3);
}

// A note held across the end of the loop must sound again at its start, or the loop would drop it
// at every repeat.
TEST(Synthesis, TailsPastTheLoopEndFoldOntoItsStart) {
    const std::string dir = makeTempDir("vorn-audio-fold");
    // At 120 bpm a bar lasts 2 s and a step 0.125 s. The first pad starts at step 16 and is held
    // to the very end of the 4 s loop, so its release has nowhere to go but round to the start.
    // The second is held for 8 steps, 1 s, and has long ended by then.
    writeFile(dir + "/audio.manifest",
              "track fold.mp3 bpm=120 bars=2 chords=i\n"
              "  pad inst=pad oct=4 pattern=................x---------------\n"
              "track plain.mp3 bpm=120 bars=2 chords=i\n"
              "  pad inst=pad oct=4 pattern=x-------........................\n");
    std::vector<RecipeLine> lines;
    auto blocks = blocksOf(dir + "/audio.manifest", "track", lines);
    ASSERT_EQ(blocks.size(), 2u);
    MusicTrack fold, plain;
    ASSERT_TRUE(MusicScore::parse(blocks[0], fold));
    ASSERT_TRUE(MusicScore::parse(blocks[1], plain));
    // Root mean square over interleaved samples: offsets and counts are in floats, two per frame,
    // so 4410 * 2 is a tenth of a second.
    auto level = [](const std::vector<float>& s, size_t from, size_t count) {
        double e = 0;
        for (size_t i = from; i < from + count; ++i) e += s[i] * s[i];
        return std::sqrt(e / count);
    };
    const std::vector<float> folded = MusicSynth::render(fold), unfolded = MusicSynth::render(plain);
    // Two bars of four beats at 0.5 s, 44100 frames a second, two channels: 352800 floats. The
    // exact size shows that the tail is not appended to the loop. It is asserted because the level
    // checks index into the buffer.
    ASSERT_EQ(folded.size(), static_cast<size_t>(2 * 4 * 0.5 * 44100 * 2));
    // The released pad rings into the first tenth of a second of the next repeat...
    EXPECT_GT(level(folded, 0, 4410 * 2), 0.01);
    // ...while a loop whose only note ends mid-way starts in silence.
    EXPECT_LT(level(unfolded, 0, 64), level(unfolded, 4410 * 2, 4410 * 2) * 0.2);
    fs::remove_all(dir);
}

}  // namespace
