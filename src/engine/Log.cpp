/*
 * Sends each message to the installed sink or, when there is none, to stderr with a level prefix,
 * holding one mutex for both writing and replacing the sink.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/SafeText.h"

namespace verdant {
namespace {
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
}  // namespace

void Log::Info(std::string_view message) { Write(Level::Info, message); }
void Log::Warning(std::string_view message) { Write(Level::Warning, message); }
void Log::Error(std::string_view message) { Write(Level::Error, message); }

void Log::Write(Level level, std::string_view message) {
  std::lock_guard lock(SinkMutex());
  // The sink gets the message unescaped and runs under the lock, so it must not log or call
  // SetSink itself: the mutex is not recursive.
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  const char* prefix = level == Level::Info ? "" : (level == Level::Warning ? "warning: " : "error: ");
  // Whatever a message quotes, nothing in it may drive the terminal.
  const std::string safe = SafeText::Escape(message);
  std::fprintf(stderr, "verdant: %s%.*s\n", prefix, static_cast<int>(safe.size()), safe.data());
}

Log::Sink Log::SetSink(Sink sink) {
  // Waits for a Write in progress, so the old sink is not in mid-call when it is handed back.
  std::lock_guard lock(SinkMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

}  // namespace verdant
