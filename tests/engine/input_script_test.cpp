// Input scripts: the text format read and written back, malformed lines refused with their line number,
// frame order kept, and playback delivering each event once, in order, to the dispatchers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/KeyHandler.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchHandler.h"

namespace {

using vorn::InputScript;
using Type = InputScript::Type;

// The text mixes in what the reader must tolerate: comments, blank lines, a CRLF ending, repeated
// spaces and an exponent, where 3e1 reads as 30. Events are compared, not text, since comments and
// spacing are not part of the script.
TEST(InputScriptTest, ReadsEveryKindOfLineAndWritesThemBack) {
    const std::string text =
        "# a comment\n"
        "\n"
        "3 key down 39\r\n"
        "   7   key  up 39\n"
        "7 touch began 2 40.5 -12\n"
        "8 touch moved 2 100.125 3e1\n"
        "9 touch ended 2 100.125 30\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse(text, script, error)) << error;
    const std::vector<InputScript::Event> expected = {
        {3, Type::KeyDown, 39, {}},
        {7, Type::KeyUp, 39, {}},
        {7, Type::TouchBegan, 2, {40.5f, -12}},
        {8, Type::TouchMoved, 2, {100.125f, 30}},
        {9, Type::TouchEnded, 2, {100.125f, 30}},
    };
    EXPECT_EQ(script.events(), expected);
    EXPECT_EQ(script.lastFrame(), 9u);

    InputScript again;
    ASSERT_TRUE(InputScript::parse(script.text(), again, error)) << error;
    EXPECT_EQ(again.events(), expected);

    // A location that needs every digit of a float comes back exactly.
    InputScript precise;
    // Neither value has a short decimal form. Written with six digits, 1.0f / 3 would become
    // 0.333333, which reads back as a different float.
    precise.add({1, Type::TouchMoved, 0, {1.0f / 3, 2.0f / 7}});
    ASSERT_TRUE(InputScript::parse(precise.text(), again, error)) << error;
    // The script parsed into held five events before, so equality with a single one also shows
    // that a successful parse replaces the contents and does not append.
    EXPECT_EQ(again.events(), precise.events());
}

TEST(InputScriptTest, RefusesMalformedLinesWithTheirNumberAndKeepsWhatItHad) {
    // Each message is only the beginning of the expected error. The first case has a good line
    // ahead of the bad one, so an event already read must be thrown away too. Among the numbers,
    // nan is refused although it is a float in spelling, 1e999 is beyond a float's range, and the
    // last frame number does not fit in 64 bits.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 key down 39\nx key down 39\n", "line 2: the frame"},
        {"-1 key down 39\n", "line 1: the frame"},
        {"1 key press 39\n", "line 1: unknown event \"key press\""},
        {"1 mouse down 39\n", "line 1: unknown event"},
        {"1 key down\n", "line 1: expected"},
        {"1 key down 39 40\n", "line 1: a key takes one code"},
        {"1 key down -5\n", "line 1: bad key code"},
        {"1 key down 3.5\n", "line 1: bad key code"},
        {"1 touch began 1 20\n", "line 1: a touch takes an id, x and y"},
        {"1 touch began 1 20 nan\n", "line 1: bad touch location"},
        {"1 touch began 1 20 1e999\n", "line 1: bad touch location"},
        {"1 touch began one 20 30\n", "line 1: bad touch id"},
        {"99999999999999999999999 key down 1\n", "line 1: the frame"},
    };
    for (const auto& c : cases) {
        InputScript script;
        // An event from before the failed parse, there to show that the script is left as it was.
        script.add({5, Type::KeyDown, 1, {}});
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, script, error)) << c.text;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(script.events().size(), 1u) << "untouched";
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/input.txt", script, error));
    EXPECT_NE(error.find("/nonexistent/input.txt"), std::string::npos);
}

// Events are added out of order, as frames 5, 9, 5 and 0, and must come out as 0, 5, 5, 9. Within
// a frame the order of adding holds; otherwise key 1 could be released before it is pressed.
TEST(InputScriptTest, KeepsFrameOrderAndTheOrderWithinAFrame) {
    InputScript script;
    script.add({5, Type::KeyDown, 1, {}});
    script.add({9, Type::KeyDown, 2, {}});
    script.add({5, Type::KeyUp, 1, {}});
    script.add({0, Type::KeyDown, 3, {}});
    std::vector<unsigned long> frames;
    for (const auto& e : script.events()) frames.push_back(e.frame);
    EXPECT_EQ(frames, (std::vector<unsigned long>{0, 5, 5, 9}));
    EXPECT_EQ(script.events()[1].type, Type::KeyDown) << "the earlier event of frame 5 stays first";
    EXPECT_EQ(script.events()[2].type, Type::KeyUp);
}

// Keys and touches go into one list, so the order of events across the two dispatchers can be
// checked as well. Locations are cut to whole numbers, which loses nothing with the values played
// here.
struct Recorder : vorn::KeyHandler, vorn::TouchHandler {
    std::vector<std::string> seen;
    bool onKeyDown(int key) override {
        seen.push_back("down " + std::to_string(key));
        return true;
    }
    bool onKeyUp(int key) override {
        seen.push_back("up " + std::to_string(key));
        return true;
    }
    bool onTouchBegan(const vorn::Touch& t) override {
        seen.push_back("began " + std::to_string(int(t.location().x)) + "," +
                       std::to_string(int(t.location().y)));
        // Claims the touch, so that its later moves and its end are delivered here too.
        return true;
    }
    void onTouchMoved(const vorn::Touch& t) override {
        seen.push_back("moved " + std::to_string(int(t.location().x)));
    }
    void onTouchEnded(const vorn::Touch& t) override { seen.push_back("ended " + std::to_string(t.id())); }
};

TEST(InputScriptTest, PlaysEachEventOnceWhenItsFrameComesEvenAcrossSkippedFrames) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::parse("2 key down 37\n2 touch began 4 10 20\n5 touch moved 4 30 20\n"
                           "5 key up 37\n9 touch ended 4 30 20\n",
                           script, error))
        << error;
    vorn::KeyDispatcher keys;
    vorn::TouchDispatcher touches;
    Recorder recorder;
    keys.addHandler(&recorder, vorn::KeyDispatcher::Channel::Keys);
    touches.addTargetedHandler(&recorder, 0, true);
    // Design points to scene points: doubled and shifted right by 100.
    const vorn::AffineTransform toScene{2, 0, 0, 2, 100, 0};

    // Nothing is due before frame 2, so nothing may be delivered yet.
    script.play(1, touches, keys, toScene);
    EXPECT_TRUE(recorder.seen.empty());
    script.play(2, touches, keys, toScene);
    // The location has gone through the transform: x is 2 * 10 + 100 = 120 and y is 2 * 20 = 40.
    // The later move to x = 30 arrives as 160 in the same way.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"down 37", "began 120,40"}));
    // Asking for the same frame again must not repeat its events, as play goes on from where it
    // stopped.
    script.play(2, touches, keys, toScene);
    EXPECT_EQ(recorder.seen.size(), 2u) << "nothing twice";
    // Jumps from frame 2 to 20. The events of frames 5 and 9 are overdue by then and are all
    // delivered in this one call, in script order.
    script.play(20, touches, keys, toScene);
    EXPECT_EQ(recorder.seen,
              (std::vector<std::string>{"down 37", "began 120,40", "moved 160", "up 37", "ended 4"}));
    EXPECT_TRUE(script.finished());

    // Goes back to the first event, so playing up to frame 2 delivers the same two again. Touch 4
    // has ended by now, so it can begin anew.
    script.rewind();
    recorder.seen.clear();
    script.play(2, touches, keys, toScene);
    EXPECT_EQ(recorder.seen.size(), 2u) << "from the start again";
}

}  // namespace
