#pragma once
// Recorded input as plain text, one event a line, for replaying a run frame by frame:
//
//     <frame> key down <code>        <frame> key up <code>
//     <frame> touch began|moved|ended <id> <x> <y>
//
// `frame` is the director's frame count at which the event is delivered (before that frame runs),
// codes are desktop virtual-key codes, touch locations are in design coordinates, and `#` starts a
// comment line. Events of one frame keep their order; the script as a whole is kept in frame order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace vorn {

class KeyDispatcher;
class TouchDispatcher;

class InputScript {
  public:
    enum class Type { KeyDown, KeyUp, TouchBegan, TouchMoved, TouchEnded };
    struct Event {
        unsigned long frame = 0;
        Type type = Type::KeyDown;
        // The key code, or the touch's id.
        int code = 0;
        // Touches only, in design coordinates.
        Vec2 location;
        bool operator==(const Event&) const = default;
    };

    // A longer line is refused unread: no event line comes near it.
    static constexpr size_t kMaxLineBytes = 4096;

    // False, with "line N: ..." in `error`, when any line is malformed (or longer than kMaxLineBytes);
    // `out` is then left untouched. The message quotes at most a few words of the line.
    static bool parse(std::string_view text, InputScript& out, std::string& error);
    static bool load(const std::string& path, InputScript& out, std::string& error);
    // One event as its line (without the line break).
    static std::string format(const Event& event);
    std::string text() const;

    // Keeps frame order: an event earlier than the last one goes in after the events of its frame. An
    // event at or after the last frame costs nothing more than an append.
    void add(const Event& event);
    const std::vector<Event>& events() const { return events_; }
    bool empty() const { return events_.empty(); }
    // The frame of the last event (0 for an empty script).
    unsigned long lastFrame() const;

    // Delivers every event due by `frame` that has not been delivered yet, in order: keys to `keys`,
    // touches to `touches` at `designToScene` of their location. Frames may be skipped; nothing is
    // delivered twice.
    void play(unsigned long frame, TouchDispatcher& touches, KeyDispatcher& keys,
              const AffineTransform& designToScene);
    // Starts delivering from the first event again.
    void rewind() { next_ = 0; }
    bool finished() const { return next_ >= events_.size(); }

  private:
    std::vector<Event> events_;
    size_t next_ = 0;
};

}  // namespace vorn
