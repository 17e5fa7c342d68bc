/*
 * Sends each log line to the installed sink, or to stderr when there is none, with one mutex
 * guarding both the sink and the writing.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace verdant {
namespace {
// Built on first use, so static constructors elsewhere can already log.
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
  // The sink runs under the lock, so it must not log or call SetSink itself.
  if (CurrentSink()) {
    CurrentSink()(level, message);
    return;
  }
  const char* prefix = level == Level::Info ? "" : (level == Level::Warning ? "warning: " : "error: ");
  std::fprintf(stderr, "verdant: %s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}

}  // namespace verdant
