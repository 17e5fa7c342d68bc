/*
 * Checks that text from outside can be shown in a terminal: control characters and malformed UTF-8
 * come out as visible \x escapes, while valid text passes unchanged. One table drives both the
 * bare and the quoted form, and a second test follows a message through the log to stderr.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/SafeText.h"

namespace verdant {
namespace {

TEST(SafeTextTest, ControlCharactersAndBrokenUtf8AreEscaped) {
  struct Case {
    const char* name;
    // A std::string and not a char pointer, because one input contains a NUL and is built with its
    // explicit length of 11.
    std::string in;
    std::string escaped;
    std::string quoted;
  };
  // Some literals are split because a C++ hex escape takes every hex digit that follows: \x7f
  // directly before an e would be read as one longer escape.
  const Case cases[] = {
      {"plain text is kept", "PlayerData", "PlayerData", "\"PlayerData\""},
      {"an escape sequence", "\x1b[41mPWNX", "\\x1b[41mPWNX", "\"\\x1b[41mPWNX\""},
      {"C0 controls, DEL and a NUL",
       std::string("a\nb\rc\td\x7f"
                   "e\0f",
                   11),
       "a\\x0ab\\x0dc\\x09d\\x7fe\\x00f", "\"a\\x0ab\\x0dc\\x09d\\x7fe\\x00f\""},
      {"the quote and the backslash only matter when quoting", "say \"hi\" \\o/", "say \"hi\" \\o/",
       "\"say \\\"hi\\\" \\\\o/\""},
      {"valid UTF-8 is kept", "Gänseblümchen 🌱", "Gänseblümchen 🌱", "\"Gänseblümchen 🌱\""},
      {"a C1 control (CSI) in UTF-8",
       "x\xc2\x9b"
       "31m",
       "x\\xc2\\x9b31m", "\"x\\xc2\\x9b31m\""},
      {"a lone 8-bit CSI byte",
       "x\x9b"
       "31m",
       "x\\x9b31m", "\"x\\x9b31m\""},
      {"a sequence cut short", "ab\xe2\x82", "ab\\xe2\\x82", "\"ab\\xe2\\x82\""},
      {"an overlong form", "\xc0\xaf", "\\xc0\\xaf", "\"\\xc0\\xaf\""},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80", "\"\\xed\\xa0\\x80\""},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\"\\xf4\\x90\\x80\\x80\""},
      {"empty", "", "", "\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SafeText::Escape(c.in), c.escaped);
    EXPECT_EQ(SafeText::Quote(c.in), c.quoted);
    // This holds because Escape leaves backslashes alone. Quote doubles them, so it would change
    // its own output.
    EXPECT_EQ(SafeText::Escape(c.escaped), c.escaped) << "escaping safe text changes nothing";
  }
}

TEST(SafeTextTest, TheLogNeverWritesAControlCharacterToTheTerminal) {
  ::testing::internal::CaptureStderr();
  Log::Warning("member \x1b[41mPWNX\x07 of a damaged file");
  const std::string written = ::testing::internal::GetCapturedStderr();
  // The closing newline is the log's own and stays real; only the control characters of the
  // message are escaped.
  EXPECT_EQ(written, "verdant: warning: member \\x1b[41mPWNX\\x07 of a damaged file\n");
}

}  // namespace
}  // namespace verdant
