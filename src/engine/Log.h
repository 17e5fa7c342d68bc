#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace verdant {

// The engine's log: a few plain lines for developers. Writes to stderr unless a sink is set
// (tests capture lines through a sink).
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(Level level, std::string_view message);

  // Replaces the sink; an empty sink restores stderr. Returns the previous one.
  static Sink SetSink(Sink sink);
};

}  // namespace verdant
