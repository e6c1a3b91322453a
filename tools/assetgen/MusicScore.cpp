/*
 * Turns one recipe block into a MusicTrack: parts with their mix settings and a list of notes
 * sorted by start time. The header (tempo, key, scale, seed, chords) is read first, and a fault
 * there ends the parse. Then each body line's pattern is expanded over the whole loop and composed
 * into notes, with harmony worked out in scale degrees and converted to MIDI pitch late.
 * Randomness is seeded from the recipe and the track name, and the body lines share one stream, so
 * their order can affect the result.
 */
#include "tools/assetgen/MusicScore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <sstream>

#include "tools/assetgen/MusicInstrument.h"
#include "tools/assetgen/SynthRandom.h"

namespace assetgen {
namespace {

constexpr int kStepsPerBar = 16;

// Semitones above the key. Lookups wrap degrees modulo 7, so a scale needs exactly seven entries,
// in rising order.
const std::map<std::string, std::vector<int>> kScales = {
    {"major", {0, 2, 4, 5, 7, 9, 11}},    {"minor", {0, 2, 3, 5, 7, 8, 10}},
    {"dorian", {0, 2, 3, 5, 7, 9, 10}},   {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    {"harmonic", {0, 2, 3, 5, 7, 8, 11}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
    {"lydian", {0, 2, 4, 6, 7, 9, 11}},
};
const std::map<std::string, int> kKeys = {
    {"C", 0},  {"C#", 1}, {"Db", 1}, {"D", 2},  {"D#", 3}, {"Eb", 3},  {"E", 4},   {"F", 5},  {"F#", 6},
    {"Gb", 6}, {"G", 7},  {"G#", 8}, {"Ab", 8}, {"A", 9},  {"A#", 10}, {"Bb", 10}, {"B", 11},
};
const std::map<std::string, int> kNumerals = {{"i", 0}, {"ii", 1}, {"iii", 2}, {"iv", 3},
                                              {"v", 4}, {"vi", 5}, {"vii", 6}};
// Each name serves both as recipe key and as instrument name, so it must also stand in
// MusicInstrument's table. The pans below run parallel by index.
const char* const kDrumVoices[] = {"kick", "snare", "clap", "hat", "ohat", "tom", "crash"};
const double kDrumPans[] = {0, 0.05, -0.1, 0.3, 0.25, -0.3, -0.2};

// Rounds towards minus infinity for positive b, where plain division rounds towards zero: -1 by 7
// gives -1 and -8 gives -2. Degrees below the root depend on it.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int mod7(int d) {
    return d - 7 * floorDiv(d, 7);
}

struct Chord {
    int root = 0;  // scale degree 0..6
    bool seventh = false;
    int start = 0, steps = 16;
    // Compares modulo 7, so a chord tone counts in whichever octave it lies. Root 4 holds degrees
    // 4, 6 and 1, since 1 - 4 wraps to 4.
    bool holds(int degree) const {
        int rel = mod7(degree - root);
        return rel == 0 || rel == 2 || rel == 4 || (seventh && rel == 6);
    }
};

struct Event {
    int step, length;
    char mark;
};

// Appends notes to a track held by reference, which must outlive it. Part numbers index the
// track's parts, so a part has to be pushed before its notes are composed. The chord list must not
// be empty; a successful readChords sees to that and fills the loop.
class Composer {
  public:
    Composer(MusicTrack& track, std::vector<Chord> chords) : track_(track), chords_(std::move(chords)) {}

    int totalSteps() const { return track_.bars * kStepsPerBar; }
    const Chord& chordAt(int step) const {
        for (const auto& c : chords_)
            if (step >= c.start && step < c.start + c.steps) return c;
        return chords_.back();
    }
    // The modulo makes the first chord follow the last, as the loop plays round.
    const Chord& chordAfter(const Chord& c) const { return chordAt((c.start + c.steps) % totalSteps()); }
    // Degrees run on through the octaves in both directions. In C major at octave 4, degree 0 is
    // 60, degree 9 is 60 + 4 + 12 = 76, and degree -1 is 60 + 11 - 12 = 59.
    int pitchOf(int degree, int octave) const {
        return 12 * (octave + 1) + track_.key + track_.scale[mod7(degree)] + 12 * floorDiv(degree, 7);
    }
    // Roots high in the scale drop an octave so that the bass stays in one register.
    int bassPitch(int root, int octave) const {
        // In C major at octave 2, V stays at 43 while vi goes from 45 to 33.
        int p = pitchOf(root, octave);
        return track_.scale[mod7(root)] > 7 ? p - 12 : p;
    }
    void add(int part, const Event& e, double pitch, double velocity, double pan, double gate = 0.92) {
        const double step = track_.beatSeconds() / 4;
        // Swing delays odd steps: with a step of 0.125 s and swing 0.6, by 0.0375 s. Both ends of
        // a note go through this, so its length stretches or shrinks with the grid.
        auto at = [&](int s) { return s * step + (s % 2 ? track_.swing * step * 0.5 : 0.0); };
        MusicNote n;
        n.part = part;
        n.start = at(e.step);
        n.length = (at(e.step + e.length) - n.start) * gate;
        n.pitch = pitch;
        n.velocity = velocity;
        n.pan = pan;
        track_.notes.push_back(n);
    }

    void bass(int part, int octave, const std::vector<Event>& events) {
        for (const auto& e : events) {
            const Chord& c = chordAt(e.step);
            int root = bassPitch(c.root, octave);
            int p = root;
            switch (e.mark) {
                case 'o':
                    p = root + 12;
                    break;
                case '5':
                    // The interval is measured at octave 4 and added to the bass root, so a root
                    // dropped an octave takes its fifth along. It follows the scale: on vii in
                    // major it is 6 semitones, not 7.
                    p = root + pitchOf(c.root + 4, 4) - pitchOf(c.root, 4);
                    break;
                case '3':
                    p = root + pitchOf(c.root + 2, 4) - pitchOf(c.root, 4);
                    break;
                case 'n':
                    p = bassPitch(chordAfter(c).root, octave);
                    break;
                default:
                    break;
            }
            add(part, e, p, e.mark == 'X' ? 1.0 : 0.82, track_.parts[part].pan);
        }
    }

    // Each chord tone goes to the octave nearest the part's centre, which keeps voicings close.
    std::vector<int> voicing(const Chord& c, int octave) const {
        const int centre = 12 * (octave + 1) + track_.key + 7;
        std::vector<int> notes;
        for (int k = 0; k < (c.seventh ? 4 : 3); ++k) {
            int p = pitchOf(c.root + 2 * k, octave);
            while (p >= centre + 6) p -= 12;
            while (p < centre - 6) p += 12;
            notes.push_back(p);
        }
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    void pad(int part, int octave, const std::vector<Event>& events) {
        for (const auto& e : events) {
            auto notes = voicing(chordAt(e.step), octave);
            for (size_t k = 0; k < notes.size(); ++k) {
                double spread = (static_cast<double>(k) - (notes.size() - 1) / 2.0) * 0.35;
                add(part, e, notes[k], e.mark == 'X' ? 0.9 : 0.7, track_.parts[part].pan + spread, 0.98);
            }
        }
    }

    void arp(int part, int octave, int span, const std::string& order, SynthRandom& random,
             const std::vector<Event>& events) {
        int bar = -1, index = 0;
        for (const auto& e : events) {
            // The figure restarts in each bar. The index counts events, not steps, so rests do not
            // skip tones.
            if (e.step / kStepsPerBar != bar) bar = e.step / kStepsPerBar, index = 0;
            const Chord& c = chordAt(e.step);
            std::vector<int> tones;
            for (int o = 0; o < span; ++o)
                for (int k = 0; k < (c.seventh ? 4 : 3); ++k)
                    tones.push_back(pitchOf(c.root + 2 * k + 7 * o, octave));
            const int n = static_cast<int>(tones.size());
            int pick = index % n;
            if (order == "down") pick = n - 1 - pick;
            // Runs up and back without repeating the ends: with three tones the cycle is 0, 1, 2,
            // 1. There are at least three tones, so the divisor 2n - 2 stays above zero.
            if (order == "updown")
                pick = (index % (2 * n - 2)) < n ? index % (2 * n - 2) : 2 * n - 2 - index % (2 * n - 2);
            if (order == "random") pick = random.below(n);
            ++index;
            double accent = e.mark == 'X' ? 1.0 : 0.75 + 0.1 * random.unit();
            add(part, e, tones[pick], accent, track_.parts[part].pan + (pick % 2 ? 0.15 : -0.15));
        }
    }

    // The chord tone nearest `from`; a closing note prefers the root or the third.
    static int nearestTone(const Chord& c, int from, int lo, int hi, bool closing) {
        // Pass 0 accepts root and third; pass 1 accepts any chord tone and follows a closing
        // search only if pass 0 found none. On a tie the lower degree wins. With no chord tone in
        // the range, from comes back unchanged.
        int best = from, distance = INT_MAX;
        for (int pass = closing ? 0 : 1; pass < 2 && distance == INT_MAX; ++pass) {
            for (int t = lo; t <= hi; ++t) {
                if (!c.holds(t) || (pass == 0 && mod7(t - c.root) > 2)) continue;
                if (std::abs(t - from) < distance) best = t, distance = std::abs(t - from);
            }
        }
        return best;
    }

    // Degrees of one phrase: chord tones on strong steps, mostly stepwise motion between them,
    // drawn back towards the middle of the range, ending on the chord's root or third.
    std::vector<int> composePhrase(const std::vector<Event>& events, int offset, int lo, int hi,
                                   SynthRandom& random) const {
        // Ends up with one degree per event, in order; lead relies on the matching indices. The
        // offset places the phrase in the loop, so the chords consulted are the ones sounding
        // there.
        std::vector<int> degrees;
        const int centre = (lo + hi) / 2;
        int prev = INT_MIN, direction = 1;
        for (size_t i = 0; i < events.size(); ++i) {
            const Event& e = events[i];
            const Chord& c = chordAt(offset + e.step);
            const bool last = i + 1 == events.size();
            const bool strong = e.step % 8 == 0 || e.length >= 4 || last;
            int d = 0;
            if (prev == INT_MIN || strong) {
                const int from = prev == INT_MIN ? centre : prev;
                std::vector<std::pair<double, int>> choices;
                for (int t = lo; t <= hi; ++t) {
                    if (!c.holds(t) || std::abs(t - from) > 4) continue;
                    if (last && mod7(t - c.root) > 2) continue;  // root or third to close a phrase
                    // Nearer tones are likelier and a repeat is held down. From degree 0 over a
                    // triad on 0, with range -3 to 7, the weights are 1/4 for -3, 0.12 for 0, 1/3
                    // for 2 and 1/5 for 4.
                    double w = 1.0 / (1.0 + std::abs(t - from)) * (t == prev ? 0.12 : 1.0);
                    choices.push_back({w, t});
                }
                if (choices.empty()) {
                    d = nearestTone(c, from, lo, hi, last);
                } else {
                    double total = 0;
                    for (auto& ch : choices) total += ch.first;
                    // Picks in proportion to weight: r is spent on the choices in turn until it
                    // drops below zero. With the weights above, r = 0.3 passes -3 and lands on 0.
                    // The last choice stands in if rounding leaves something over.
                    double r = random.unit() * total;
                    d = choices.back().second;
                    for (auto& ch : choices) {
                        if ((r -= ch.first) < 0) {
                            d = ch.second;
                            break;
                        }
                    }
                }
            } else {
                // More than two degrees from the centre the line turns back; nearer, it keeps its
                // direction about two times in three.
                if (prev > centre + 2)
                    direction = -1;
                else if (prev < centre - 2)
                    direction = 1;
                else if (random.unit() < 0.35)
                    direction = -direction;
                d = prev + direction * (random.unit() < 0.75 ? 1 : 2);
            }
            d = std::clamp(d, lo, hi);
            if (prev != INT_MIN) direction = d > prev ? 1 : d < prev ? -1 : direction;
            degrees.push_back(d);
            prev = d;
        }
        return degrees;
    }

    void lead(int part, int octave, int lo, int hi, const std::string& rhythm, const std::string& form,
              SynthRandom& random) {
        const std::vector<Event> events = eventsOf(rhythm);
        const int phraseSteps = static_cast<int>(rhythm.size());
        std::map<char, std::vector<int>> phrases;
        for (size_t k = 0; k < form.size(); ++k) {
            const char letter = form[k];
            if (letter == '-') continue;
            const int offset = static_cast<int>(k) * phraseSteps;
            auto it = phrases.find(letter);
            // A letter is composed where it first appears, against the chords there; later
            // appearances reuse its degrees, so the melody comes back recognisably.
            if (it == phrases.end())
                it = phrases.emplace(letter, composePhrase(events, offset, lo, hi, random)).first;
            for (size_t i = 0; i < events.size(); ++i) {
                Event e = events[i];
                e.step += offset;
                int d = it->second[i];
                const Chord& c = chordAt(e.step);
                const bool strong = e.step % 8 == 0 || e.length >= 4;
                // A repeated phrase over another chord keeps its shape but lands on the new chord.
                if (strong && !c.holds(d)) d += c.holds(d + 1) && d + 1 <= hi ? 1 : -1;
                double velocity = (strong ? 0.95 : 0.8) + 0.05 * random.bipolar();
                add(part, e, pitchOf(d, octave), velocity, track_.parts[part].pan,
                    e.length > 1 ? 0.92 : 0.75);
            }
        }
    }

    void drums(int part, const std::vector<Event>& events) {
        for (const auto& e : events) {
            double v = e.mark == 'X' ? 1.0 : e.mark == 'g' ? 0.35 : 0.72;
            add(part, e, 60, v, track_.parts[part].pan);
        }
    }

    // A mark followed by dashes is one note: "x--.X-" gives length 3 at step 0 and length 2 at
    // step 4. A dash with no mark before it is a rest.
    static std::vector<Event> eventsOf(const std::string& pattern) {
        std::vector<Event> events;
        for (int s = 0; s < static_cast<int>(pattern.size()); ++s) {
            if (pattern[s] == '-' || pattern[s] == '.') continue;
            int len = 1;
            while (s + len < static_cast<int>(pattern.size()) && pattern[s + len] == '-') ++len;
            events.push_back({s, len, pattern[s]});
        }
        return events;
    }

  private:
    MusicTrack& track_;
    std::vector<Chord> chords_;
};

bool validPattern(const RecipeLine& line, const std::string& key, const std::string& p,
                  const std::string& marks, int maxSteps) {
    if (p.empty() || p.size() % kStepsPerBar || static_cast<int>(p.size()) > maxSteps) {
        line.fail(key + " must have a multiple of 16 steps, at most " + std::to_string(maxSteps));
        return false;
    }
    for (char ch : p) {
        if (ch != '-' && ch != '.' && marks.find(ch) == std::string::npos) {
            line.fail(key + " has '" + std::string(1, ch) + "'; steps are '.', '-' or one of \"" + marks +
                      "\"");
            return false;
        }
    }
    return true;
}

// The pattern over the whole loop: repeated to fill it, with the last bar replaced by "<key>.last"
// when given (a drum fill or a turnaround that leads back into the first bar).
std::string loopPattern(const RecipeLine& line, const std::string& key, const std::string& marks, int bars) {
    const std::string last = line.text(key + ".last", "");
    // A voice may play in the last bar only (a fill); it rests elsewhere.
    const std::string p = line.text(key, last.empty() ? "" : std::string(kStepsPerBar, '.'));
    // A bad pattern becomes rests of full length, so parsing goes on and can report further
    // problems.
    if (!validPattern(line, key, p, marks, bars * kStepsPerBar)) return std::string(bars * kStepsPerBar, '.');
    if (!last.empty() && !validPattern(line, key + ".last", last, marks, kStepsPerBar))
        return std::string(bars * kStepsPerBar, '.');
    std::string full;
    for (int b = 0; b < bars; ++b) {
        // The modulo cuts whole bars: a two-bar pattern in a four-bar loop is read from 0, 16, 0
        // and 16, the final one giving way to the last-bar pattern when given.
        if (b == bars - 1 && !last.empty())
            full += last;
        else
            full += p.substr((b * kStepsPerBar) % p.size(), kStepsPerBar);
    }
    return full;
}

bool readChords(const RecipeLine& head, int bars, std::vector<Chord>& chords) {
    std::stringstream in(head.text("chords", ""));
    std::string item;
    int beats = 0;
    while (std::getline(in, item, ',')) {
        Chord c;
        int length = 4;
        size_t colon = item.find(':');
        if (colon != std::string::npos) {
            // Read before item is cut. For text without a number atoi gives 0, which the length
            // test below rejects.
            length = std::atoi(item.c_str() + colon + 1);
            item = item.substr(0, colon);
        }
        if (!item.empty() && item.back() == '7') c.seventh = true, item.pop_back();
        std::string lower = item;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        auto it = kNumerals.find(lower);
        if (it == kNumerals.end() || length <= 0) {
            head.fail("chord \"" + item + "\" is not a numeral I..VII with an optional 7 and :beats");
            return false;
        }
        c.root = it->second;
        c.start = beats * 4;
        c.steps = length * 4;
        beats += length;
        chords.push_back(c);
    }
    // Stored chords have positive lengths, so beats is above zero when the modulo runs. A
    // progression longer than the loop fails too: 16 % 32 is 16.
    if (chords.empty() || (bars * 4) % beats) {
        head.fail("chords must be given and their beats must divide the loop's " + std::to_string(bars * 4));
        return false;
    }
    // The progression repeats until the loop is full.
    for (size_t i = 0; beats < bars * 4; ++i) {
        // Copied by value, since push_back may move the storage. The index runs on into the
        // copies, so four bars of chords fill eight or sixteen alike; the divisibility test makes
        // the end exact.
        Chord c = chords[i];
        c.start = beats * 4;
        chords.push_back(c);
        beats += c.steps / 4;
    }
    return true;
}

MusicPart readPart(const RecipeLine& line, const std::string& role, const std::string& instrument) {
    MusicPart p;
    p.role = role;
    p.instrument = instrument;
    p.gain = line.number("gain", 0.5);
    p.pan = std::clamp(line.number("pan", 0), -1.0, 1.0);
    p.echo = std::clamp(line.number("echo", 0), 0.0, 1.0);
    p.verb = std::clamp(line.number("verb", 0), 0.0, 1.0);
    p.bright = std::clamp(line.number("bright", 0.5), 0.0, 1.0);
    return p;
}

}  // namespace

bool MusicScore::parse(const RecipeBlock& block, MusicTrack& track) {
    const RecipeLine& head = *block.head;
    track = MusicTrack();
    track.name = head.word(1);
    if (track.name.size() < 5 || track.name.substr(track.name.size() - 4) != ".mp3")
        head.fail("a track entry is \"track <name>.mp3\"");
    track.bpm = head.number("bpm", 120);
    track.bars = static_cast<int>(head.number("bars", 8));
    track.swing = std::clamp(head.number("swing", 0), 0.0, 0.6);
    if (track.bpm < 40 || track.bpm > 240 || track.bars < 1 || track.bars > 32)
        head.fail("bpm lies within 40 to 240 and bars within 1 to 32");
    auto key = kKeys.find(head.text("key", "C"));
    if (key == kKeys.end())
        head.fail("key " + head.text("key", "") + " is not a note name (C, C#, Db, ... B)");
    else
        track.key = key->second;
    std::vector<std::string> scaleNames;
    for (const auto& [name, steps] : kScales) scaleNames.push_back(name);
    track.scale = kScales.at(head.choice("scale", scaleNames));
    // Body lines draw from this one stream in turn, so inserting an arp or a lead can change the
    // draws of those after it.
    SynthRandom random(static_cast<uint64_t>(head.number("seed", 1)) * 7919 +
                       SynthRandom::seedFor(track.name));

    std::vector<Chord> chords;
    // The checks above do not return, so header problems are gathered together. The bar count may
    // have failed its check and still enters the beat arithmetic, hence the minimum of 1.
    if (!readChords(head, std::max(track.bars, 1), chords) || !head.ok()) {
        reportProblems(block);
        return false;
    }
    Composer composer(track, chords);
    for (const RecipeLine* line : block.body) {
        const std::string role = line->word(0);
        const int bars = track.bars;
        if (role == "drums") {
            bool any = false;
            // Each voice becomes a part of its own, with a fixed pan from the table; gain, echo,
            // verb and bright come from the shared line.
            for (size_t v = 0; v < std::size(kDrumVoices); ++v) {
                const std::string voice = kDrumVoices[v];
                if (!line->has(voice) && !line->has(voice + ".last")) continue;
                any = true;
                track.parts.push_back(readPart(*line, role, kDrumVoices[v]));
                track.parts.back().pan = kDrumPans[v];
                composer.drums(static_cast<int>(track.parts.size()) - 1,
                               Composer::eventsOf(loopPattern(*line, kDrumVoices[v], "Xxg", bars)));
            }
            if (!any)
                line->fail("a drums line names at least one of kick, snare, clap, hat, ohat, tom, crash");
            continue;
        }
        if (role != "bass" && role != "pad" && role != "arp" && role != "lead") {
            line->fail("unknown part \"" + role + "\" (want bass, pad, arp, lead or drums)");
            continue;
        }
        const std::string instrument = line->text("inst", "");
        if (!MusicInstrument::known(instrument)) {
            line->fail("inst=" + instrument + " is not an instrument (" + MusicInstrument::names() + ")");
            continue;
        }
        track.parts.push_back(readPart(*line, role, instrument));
        const int part = static_cast<int>(track.parts.size()) - 1;
        const int octave = static_cast<int>(line->number("oct", role == "bass" ? 2 : 4));
        if (role == "bass") {
            composer.bass(part, octave, Composer::eventsOf(loopPattern(*line, "pattern", "xXo53n", bars)));
        } else if (role == "pad") {
            composer.pad(part, octave, Composer::eventsOf(loopPattern(*line, "pattern", "xX", bars)));
        } else if (role == "arp") {
            const std::string order = line->choice("order", {"up", "down", "updown", "random"});
            const int span = std::clamp(static_cast<int>(line->number("span", 2)), 1, 3);
            composer.arp(part, octave, span, order, random,
                         Composer::eventsOf(loopPattern(*line, "pattern", "xX", bars)));
        } else {
            const std::string rhythm = line->text("rhythm", "");
            const std::string form = line->text("form", "A");
            auto [lo, hi] = line->range("range", {-3, 7});
            if (!validPattern(*line, "rhythm", rhythm, "x", bars * kStepsPerBar)) continue;
            // Eight bars are 128 steps, so a two-bar rhythm of 32 needs a form of four letters,
            // such as AABA.
            if (form.size() * rhythm.size() != static_cast<size_t>(bars * kStepsPerBar) ||
                form.find_first_not_of("ABCD-") != std::string::npos) {
                line->fail("form letters (A-D, '-' for silence) times the rhythm's bars must fill the loop");
                continue;
            }
            // Five neighbouring degrees contain the root or third of whatever chord sounds, so a
            // phrase can find its closing note; four might fall wholly on 3 to 6 above the root.
            if (hi - lo < 4) {
                line->fail("range must span at least 4 degrees");
                continue;
            }
            // The lead takes one draw from the shared stream and then uses its own generator, so
            // its length or seed does not disturb the parts after it.
            SynthRandom own(random.next() ^ static_cast<uint64_t>(line->number("seed", 0)));
            composer.lead(part, octave, static_cast<int>(lo), static_cast<int>(hi), rhythm, form, own);
        }
    }
    if (track.notes.empty()) head.fail("track " + track.name + " has no notes");
    // Notes were added part by part and need merging by time; the stable sort keeps that order
    // among notes that start together, so the result is reproducible.
    std::stable_sort(track.notes.begin(), track.notes.end(),
                     [](const MusicNote& a, const MusicNote& b) { return a.start < b.start; });
    return reportProblems(block);
}

}  // namespace assetgen
