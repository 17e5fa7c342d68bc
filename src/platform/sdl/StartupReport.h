#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace verdant {

// Where the time goes between the program's start and the first frame on screen: the desktop
// game marks each phase as it ends and, with --startup-report, prints one line per phase and
// quits once the first frame is shown. Times come from the steady clock (CLOCK_MONOTONIC on
// Linux), and the start is printed as an absolute reading too, so a tool that launched the
// game can add the time the process took to reach main().
class StartupReport {
 public:
  using Clock = std::chrono::steady_clock;

  StartupReport() : start_(Clock::now()), last_(start_) {}

  // The phase that ended now; `detail` is printed after it (what it did, in a few words).
  void Mark(const char* phase, std::string detail = {}) {
    const Clock::time_point now = Clock::now();
    phases_.push_back({phase, Ms(now - last_), Ms(now - start_), std::move(detail)});
    last_ = now;
  }

  // Milliseconds since the report began.
  double Elapsed() const { return Ms(Clock::now() - start_); }

  // One line per phase: "startup PHASE MS_IN_PHASE MS_SINCE_MAIN [detail]", after a line
  // giving the start as seconds of the steady clock.
  void Print(std::FILE* out) const {
    std::fprintf(out, "startup main-at %.6f\n", std::chrono::duration<double>(start_.time_since_epoch()).count());
    for (const Phase& p : phases_) {
      std::fprintf(out, "startup %-14s %8.2f %8.2f%s%s\n", p.name.c_str(), p.ms, p.total, p.detail.empty() ? "" : "  ",
                   p.detail.c_str());
    }
    std::fflush(out);
  }

 private:
  struct Phase {
    std::string name;
    double ms;
    double total;
    std::string detail;
  };
  static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

  Clock::time_point start_;
  Clock::time_point last_;
  std::vector<Phase> phases_;
};

}  // namespace verdant
