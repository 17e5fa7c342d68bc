#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Slider.h"
#include "support/SceneFixture.h"

namespace verdant {

// Collects the engine's log lines.
struct LogLines {
  std::vector<std::string> lines;
  Log::Sink old;
  LogLines() {
    old = Log::SetSink([this](Log::Level, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogLines() { Log::SetSink(std::move(old)); }
  int Count(std::string_view line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

// The shared main-scene fixture with a scripted game service and a recording link opener, not
// started in SetUp: preferences may be written before Start() as a previous run would have left
// them; Restart() starts the scene again on the same preferences, as the next launch does.
struct SettingsSceneFixture : SceneFixture {
  SettingsSceneFixture() {
    options.startInSetUp = false;
    options.scriptedServices = true;
  }

  Prefs& prefs() { return host.prefs(); }

  // Builds and starts the main scene; the first frame runs every start hook.
  void Start(bool debug = false) {
    content.debugPanel = debug;
    Reopen();
  }
  void Restart(bool debug = false) { Start(debug); }
};

}  // namespace verdant
