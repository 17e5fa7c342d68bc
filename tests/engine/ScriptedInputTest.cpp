/*
 * Checks the parser for input scripts, which have one event per line: a frame number, an event
 * name and its arguments. A table of scripts runs through one parameterized test, which compares
 * the kinds of the parsed events or looks for pieces of the error message. Frames may repeat but
 * not go back, and each press has to be released before the next one.
 */
#include "engine/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verdant {
namespace {

using Kind = ScriptedInput::Kind;

// Scripts the game reads with --input: what is played, and what is refused with its line.
struct ScriptCase {
  // Also becomes the name of the test, so it must be unique and made of letters and digits only.
  const char* name;
  const char* text;
  // Refused: a piece the message must hold (the line and what is wrong); empty: accepted.
  std::vector<std::string> refusal;
  std::vector<Kind> kinds;  // when accepted: the events in the order they are played
};

struct ScriptedInputParseTest : ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptedInputParseTest, AcceptsOrRefusesNamingTheLine) {
  const ScriptCase& c = GetParam();
  ScriptedInput script;
  std::string error;
  const bool ok = script.Parse(c.text, error);
  if (c.refusal.empty()) {
    ASSERT_TRUE(ok) << error;
    std::vector<Kind> kinds;
    for (const auto& e : script.Events()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.kinds);
  } else {
    EXPECT_FALSE(ok);
    // Each piece is looked for on its own, so the message may word the rest freely as long as it
    // names the line and the problem.
    for (const std::string& piece : c.refusal) EXPECT_NE(error.find(piece), std::string::npos) << error;
    EXPECT_TRUE(script.Events().empty()) << "a refused script plays nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedInputParseTest,
    ::testing::Values(
        ScriptCase{"TapDragBackScroll",
                   "# a tap, a drag and the rest\n2 down 10 20\n3 up 10 20\n5 down 1 1\n5 move 2 2\n9 up 3 3\n"
                   "10 back\n12 scroll -1.5\n",
                   {},
                   {Kind::Down, Kind::Up, Kind::Down, Kind::Move, Kind::Up, Kind::Back, Kind::Scroll}},
        ScriptCase{"PressAndReleaseInOneFrame", "4 down 1 1\n4 up 1 1\n", {}, {Kind::Down, Kind::Up}},
        ScriptCase{"HoverWithoutAPress", "1 move 5 5\n2 move 6 6\n", {}, {Kind::Move, Kind::Move}},
        ScriptCase{"EndsWithThePointerHeld", "1 down 5 5\n8 move 50 5\n", {}, {Kind::Down, Kind::Move}},
        ScriptCase{
            "FramesGoingBack", "5 down 1 1\n6 up 1 1\n\n3 back\n", {"line 4", "frame 3", "frame 6", "frame order"}, {}},
        ScriptCase{"DownWrittenAfterItsUp",
                   "1 down 1 1\n9 up 1 1\n12 down 2 2\n10 up 2 2\n",
                   {"line 4", "frame 10", "frame 12", "line 3"},
                   {}},
        ScriptCase{
            "SecondDownBeforeAnUp", "1 down 1 1\n2 move 3 3\n4 down 5 5\n", {"line 3", "still down", "line 1"}, {}},
        ScriptCase{"UpWithoutADown", "# nothing held\n3 up 1 1\n", {"line 2", "'up' without a 'down'"}, {}},
        ScriptCase{"UpTwice", "1 down 1 1\n2 up 1 1\n3 up 1 1\n", {"line 3", "'up' without a 'down'"}, {}},
        ScriptCase{"UnknownEvent", "1 down 10 10\n2 jump 3 4\n", {"line 2", "unknown event 'jump'"}, {}},
        ScriptCase{"NegativeFrame", "-1 back\n", {"line 1", "frame number"}, {}},
        ScriptCase{"ScrollWithoutAmount", "1 scroll\n", {"line 1", "scroll <delta>"}, {}},
        ScriptCase{"Keys",
                   "1 key tab\n2 key shift-tab\n3 key enter\n4 key down\n",
                   {},
                   {Kind::Key, Kind::Key, Kind::Key, Kind::Key}},
        ScriptCase{"UnknownKey", "1 key tab\n2 key escape\n", {"line 2", "key tab|shift-tab"}, {}}),
    [](const ::testing::TestParamInfo<ScriptCase>& i) { return std::string(i.param.name); });

TEST(ScriptedInputTest, LastFrameIsTheLatestEvent) {
  ScriptedInput script;
  // -1 means no events. It cannot be mistaken for a scripted frame, since negative frame numbers
  // are refused.
  EXPECT_EQ(script.LastFrame(), -1);
  std::string error;
  ASSERT_TRUE(script.Parse("2 down 1 1\n3 up 1 1\n40 back\n", error)) << error;
  EXPECT_EQ(script.LastFrame(), 40);
}

}  // namespace
}  // namespace verdant
