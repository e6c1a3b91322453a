/*
 * Turns a text of timed key and touch events into a list sorted by frame, and feeds that list to
 * the input dispatchers as frames pass. load reads a file and hands it to parse, which checks each
 * line through parseLine; format and text write events back in the same notation. The list order
 * and the playing position next_ depend on each other: add keeps both right when an event comes in
 * late, and play only moves the position forward.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace vorn {

namespace {

// The one vocabulary for both directions: parseLine looks a row up by its two words, format by its
// type. format uses the row it finds without checking, so every event type needs one here.
constexpr struct {
    InputScript::Type type;
    const char* device;
    const char* phase;
} kWords[] = {
    {InputScript::Type::KeyDown, "key", "down"},       {InputScript::Type::KeyUp, "key", "up"},
    {InputScript::Type::TouchBegan, "touch", "began"}, {InputScript::Type::TouchMoved, "touch", "moved"},
    {InputScript::Type::TouchEnded, "touch", "ended"},
};

bool isTouch(InputScript::Type type) {
    return type == InputScript::Type::TouchBegan || type == InputScript::Type::TouchMoved ||
           type == InputScript::Type::TouchEnded;
}

// Splits at spaces and tabs; runs of them count as one separator and give no empty words. The
// results are views into the line, valid only while its text is.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Accepts a word only if all of it is the number: "12x" fails because reading stops before the
// end, and a value too large for T fails as well. For an unsigned T a minus sign is refused. After
// a failure out may still have changed, as "12x" leaves 12 in it.
template <typename T>
bool number(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A word of the line as the message quotes it: never more than a few dozen characters.
std::string shortQuote(std::string_view word) {
    constexpr size_t kMaxQuoted = 24;
    return "\"" + std::string(word.substr(0, kMaxQuoted)) + (word.size() > kMaxQuoted ? "...\"" : "\"");
}

bool coordinate(std::string_view word, float& out) {
    // from_chars also reads "inf" and "nan" as floats, which are no place on a screen.
    return number(word, out) && std::isfinite(out);
}

// One event line; a message for the reader when it is not one.
bool parseLine(std::string_view line, InputScript::Event& event, std::string& why) {
    const std::vector<std::string_view> w = words(line);
    // Four words are the least that any event has, so w[0] to w[3] can be read from here on. The
    // exact count, checked once the type is known, covers w[4] and w[5].
    if (w.size() < 4) {
        why = "expected \"<frame> key down|up <code>\" or \"<frame> touch began|moved|ended <id> <x> <y>\"";
        return false;
    }
    if (!number(w[0], event.frame)) {
        why = "the frame must be a whole number of at least 0, not " + shortQuote(w[0]);
        return false;
    }
    const auto* kind = std::find_if(std::begin(kWords), std::end(kWords),
                                    [&](const auto& k) { return w[1] == k.device && w[2] == k.phase; });
    if (kind == std::end(kWords)) {
        why = "unknown event " + shortQuote(std::string(w[1]) + " " + std::string(w[2]));
        return false;
    }
    event.type = kind->type;
    const size_t expected = isTouch(event.type) ? 6 : 4;
    if (w.size() != expected) {
        why = isTouch(event.type) ? "a touch takes an id, x and y" : "a key takes one code";
        return false;
    }
    // A touch id may be negative, a key code may not.
    if (!number(w[3], event.code) || (!isTouch(event.type) && event.code < 0)) {
        why = "bad " + std::string(isTouch(event.type) ? "touch id" : "key code") + " " + shortQuote(w[3]);
        return false;
    }
    event.location = Vec2();
    if (isTouch(event.type) && !(coordinate(w[4], event.location.x) && coordinate(w[5], event.location.y))) {
        why = "bad touch location " + shortQuote(std::string(w[4]) + " " + std::string(w[5]));
        return false;
    }
    return true;
}

}  // namespace

// Reads into a script of its own and moves it to out only at the end, so a bad line leaves out as
// it was. Parsing stops at the first error.
bool InputScript::parse(std::string_view text, InputScript& out, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no line break, and a break at the very end adds no empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        // Measured before anything is trimmed or skipped, so a carriage return counts and an
        // overlong comment line is refused too.
        if (line.size() > kMaxLineBytes) {
            error = "line " + std::to_string(lineNumber) + ": longer than " + std::to_string(kMaxLineBytes) +
                    " bytes (" + std::to_string(line.size()) + "), not an event";
            return false;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> w = words(line);
        // A comment takes a whole line. After an event it counts as extra words: "5 key down 13 #
        // jump" is refused.
        if (w.empty() || w[0].front() == '#') continue;
        Event event;
        std::string why;
        if (!parseLine(line, event, why)) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
        script.events_.push_back(event);
    }
    // One sort at the end rather than an insertion per line out of order: a file in reverse frame
    // order would otherwise take time growing with the square of its length. Stable, so events of
    // one frame keep their order, as add() keeps it.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    out = std::move(script);
    return true;
}

bool InputScript::load(const std::string& path, InputScript& out, std::string& error) {
    std::error_code ec;
    // A folder opens as a stream that reads as empty: it would replay as no input at all.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + " is a folder, not an input file";
        return false;
    }
    // Binary, so that line ends arrive as they are in the file; parse drops the carriage returns
    // itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parse(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Gives the line without its line break, for example "12 touch began 0 100.5 200".
std::string InputScript::format(const Event& event) {
    const auto* kind = std::find_if(std::begin(kWords), std::end(kWords),
                                    [&](const auto& k) { return k.type == event.type; });
    std::string line = std::to_string(event.frame) + " " + kind->device + " " + kind->phase + " " +
                       std::to_string(event.code);
    if (isTouch(event.type)) {
        // Enough digits that a location reads back as the same float.
        char xy[64];
        std::snprintf(xy, sizeof xy, " %.9g %.9g", double(event.location.x), double(event.location.y));
        line += xy;
    }
    return line;
}

// Comments and blank lines of a parsed file are not kept, so they are missing here.
std::string InputScript::text() const {
    std::string out;
    for (const Event& event : events_) out += format(event) + "\n";
    return out;
}

void InputScript::add(const Event& event) {
    // The usual case when recording: an event no earlier than the last one goes to the end.
    if (events_.empty() || events_.back().frame <= event.frame) {
        events_.push_back(event);
        return;
    }
    auto after = std::upper_bound(events_.begin(), events_.end(), event.frame,
                                  [](unsigned long frame, const Event& e) { return frame < e.frame; });
    // Taken before the insertion, which invalidates the iterator. With frames 3, 5, 5, 9 a new
    // event of frame 5 gets index 3. If all four were played, next_ goes from 4 to 5, so frame 9
    // is not sent twice; if 9 was still due, next_ stays 3 and the new event is sent next.
    const size_t index = size_t(after - events_.begin());
    events_.insert(after, event);
    // An event slotted in before the playing position is one the player has gone past already.
    if (index < next_) ++next_;
}

// The list is sorted, so the last event has the highest frame. An answer of 0 can mean no events
// or events at frame 0 only.
unsigned long InputScript::lastFrame() const {
    return events_.empty() ? 0 : events_.back().frame;
}

void InputScript::play(unsigned long frame, TouchDispatcher& touches, KeyDispatcher& keys,
                       const AffineTransform& designToScene) {
    // Sends everything due up to this frame, so a caller that jumps from frame 7 to 10 still
    // delivers 8 and 9, in order. Passing a smaller frame later replays nothing.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        // Touch locations are stored in design coordinates and become scene coordinates only here,
        // so one script fits any window size.
        const Vec2 at = designToScene.apply(e.location);
        switch (e.type) {
            case Type::KeyDown:
                keys.keyDown(e.code);
                break;
            case Type::KeyUp:
                keys.keyUp(e.code);
                break;
            case Type::TouchBegan:
                touches.touchBegan(e.code, at);
                break;
            case Type::TouchMoved:
                touches.touchMoved(e.code, at);
                break;
            case Type::TouchEnded:
                touches.touchEnded(e.code, at);
                break;
        }
    }
}

}  // namespace vorn
