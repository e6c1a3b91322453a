#pragma once
// A music track as notes: the audio manifest's "track" entry names a key, a scale, a tempo and a
// chord progression, and each part (bass, pad, arpeggio, lead, drums) a rhythm; the score turns that
// into timed notes. Lead melodies are composed from a fixed seed by simple voice rules: chord tones
// on strong steps, scale steps between, phrases repeated by the track's form.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/RecipeLine.h"

namespace assetgen {

struct MusicNote {
    int part = 0;
    double start = 0;   // seconds from the loop start
    double length = 0;  // seconds until note-off
    double pitch = 0;   // MIDI note number; drums ignore it
    double velocity = 1;
    double pan = 0;  // -1 left .. 1 right
};

struct MusicPart {
    std::string role;        // bass, pad, arp, lead, drums
    std::string instrument;  // a MusicInstrument name
    double gain = 0.5, pan = 0, echo = 0, verb = 0, bright = 0.5;
};

struct MusicTrack {
    std::string name;
    double bpm = 120;
    int bars = 8;
    int key = 0;  // semitones above C
    std::vector<int> scale;
    double swing = 0;
    std::vector<MusicPart> parts;
    std::vector<MusicNote> notes;

    double beatSeconds() const { return 60.0 / bpm; }
    double seconds() const { return bars * 4 * beatSeconds(); }
};

class MusicScore {
  public:
    // Reads a "track <name>.mp3" block and composes its notes; problems are reported on stderr
    // and give false.
    static bool parse(const RecipeBlock& block, MusicTrack& track);
};

}  // namespace assetgen
