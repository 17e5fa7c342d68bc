#pragma once

#include <string>
#include <string_view>

namespace verdant {

// Outside text (a name read from a damaged file, a key typed into a JSON file) made safe to show
// in a message: every control character (C0, DEL and C1) and every byte that is not part of
// valid UTF-8 becomes \xNN, so nothing that reaches a terminal or a log can move the cursor,
// change its colours or hide what follows. Text without such bytes is left as it is.
class SafeText {
 public:
  static std::string Escape(std::string_view text);
  // Escape between double quotes, with the quote and the backslash escaped as well, for quoting
  // a name inside a message: member "\x1b[41mPWNX".
  static std::string Quote(std::string_view text);
};

}  // namespace verdant
