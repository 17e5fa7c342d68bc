// verdant-sim: plays the real main scene headless with simulated players and reports how the
// game progresses: a CSV per game minute, an SVG chart, a Markdown table, and the balance
// baseline check CI runs.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Baseline.h"
#include "Chart.h"
#include "Report.h"
#include "SimOptions.h"
#include "Simulation.h"
#include "Strategy.h"
#include "persistence/SaveFormat.h"
#include "platform/posix/PosixStorage.h"

namespace {

using namespace verdant;

// EXIT_MOVED comes only from a baseline check, so a script can tell a shifted balance (1) from bad
// options (2) and from a file problem or a thrown exception (3).
constexpr int EXIT_DONE = 0;
constexpr int EXIT_MOVED = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_IO = 3;
// 64 << 20 is 67,108,864 bytes. ReadWhole passes this limit for baselines as well as for saves.
constexpr size_t MAX_SAVE_BYTES = size_t{64} << 20;

struct Place {
  std::filesystem::path folder;
  std::string name;
};

// "out/run.csv" splits into "out" and "run.csv". A bare "run.csv" has no parent path, so its
// folder becomes "." rather than an empty path.
Place PlaceOf(const std::string& path) {
  const std::filesystem::path p(path);
  return {p.has_parent_path() ? p.parent_path() : std::filesystem::path("."), p.filename().string()};
}

// An output can be written if its folder exists and takes new files.
bool Writable(const std::string& path, std::string& error) {
  const Place place = PlaceOf(path);
  if (!Storage::IsValidName(place.name)) {
    error = "cannot write " + path + ": not a file name";
    return false;
  }
  // With the error code, a failed lookup counts as no folder instead of throwing. Creating an
  // entry needs both write and search permission on the folder, hence W_OK and X_OK together.
  std::error_code ec;
  if (!std::filesystem::is_directory(place.folder, ec) || ::access(place.folder.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write " + path + ": " + place.folder.string() + " is not a writable folder";
    return false;
  }
  return true;
}

// Written whole to a temporary file and renamed, so no half-written output is ever left.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  const Place place = PlaceOf(path);
  const PosixStorage folder(place.folder);
  if (folder.Write(place.name, bytes)) return true;
  std::cerr << "verdant-sim: cannot write " << path << "\n";
  return false;
}

// Returns false with `error` filled for a missing or unreadable file. It prints nothing itself:
// the caller adds the program's prefix and picks the exit code.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
  const Place place = PlaceOf(path);
  const PosixStorage folder(place.folder);
  std::string problem;
  switch (folder.ReadFile(place.name, bytes, MAX_SAVE_BYTES, &problem)) {
    case Storage::ReadStatus::Ok: return true;
    case Storage::ReadStatus::Missing: error = "cannot read " + path + ": no such file"; return false;
    case Storage::ReadStatus::Unreadable: error = "cannot read " + problem; return false;
  }
  return false;
}

int Usage(const std::string& problem) {
  std::cerr << "verdant-sim: " << problem << "\n";
  return EXIT_USAGE;
}

// Handles both baseline modes; if both paths are set, the check wins. The old baseline is read and
// parsed, or the target folder tested, before MeasureBaseline runs, so a bad path fails without
// waiting for the measurement.
int Baseline(const SimOptions& o) {
  const bool check = !o.checkBaselinePath.empty();
  const std::string& path = check ? o.checkBaselinePath : o.writeBaselinePath;
  std::string error;
  std::optional<std::vector<BaselineEntry>> baseline;
  if (check) {
    std::string text;
    if (!ReadWhole(path, text, error)) {
      std::cerr << "verdant-sim: " << error << "\n";
      return EXIT_IO;
    }
    baseline = ParseBaseline(text, error);
    if (!baseline) {
      std::cerr << "verdant-sim: " << path << " is not a baseline: " << error << "\n";
      return EXIT_IO;
    }
  } else if (!Writable(path, error)) {
    std::cerr << "verdant-sim: " << error << "\n";
    return EXIT_IO;
  }
  const std::vector<BaselineEntry> measured = MeasureBaseline();
  if (!check) return WriteWhole(path, FormatBaseline(measured)) ? EXIT_DONE : EXIT_IO;
  // Only a check gets this far, and it has returned already if parsing failed, so `baseline` holds
  // a value here.
  const BaselineCheck result = CompareBaseline(*baseline, measured);
  for (const std::string& line : result.lines) std::cout << line << "\n";
  if (!result.ok) {
    // The tolerance is a fraction: 0.05 would print as 5 %.
    std::cout << "the balance moved by more than " << kBaselineTolerance * 100.0
              << " %; if that is intended, update the baseline: verdant-sim --write-baseline " << path << "\n";
  }
  return result.ok ? EXIT_DONE : EXIT_MOVED;
}

// Options, strategy names, output folders and the starting save are all checked before the first
// simulation, so a mistake in them costs no simulated hours.
int Run(int argc, char** argv) {
  const SimOptionsResult parsed = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) return Usage(parsed.error);
  SimOptions o = *parsed.options;
  if (o.help) {
    std::cout << SIM_USAGE;
    return EXIT_DONE;
  }
  // A baseline run returns here, so the strategies, outputs and starting save given beside it are
  // not looked at.
  if (!o.checkBaselinePath.empty() || !o.writeBaselinePath.empty()) return Baseline(o);
  // "all" expands only when it stands alone; in a longer list it is looked up like any other name.
  if (o.strategies.size() == 1 && o.strategies[0] == "all") o.strategies = {"idle", "casual", "greedy", "tapper"};
  for (const std::string& name : o.strategies) {
    // Creates a strategy with default settings just to learn whether the name is registered; the
    // object is dropped at once.
    if (!StrategyRegistry::Create(name, {})) {
      std::string names;
      for (const std::string& n : StrategyRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
      return Usage("unknown strategy " + name + " (one of: " + names + ", all)");
    }
  }
  // One file holds one run's final save. The test follows the expansion of "all", so that counts
  // as four strategies and is refused.
  if (!o.saveToPath.empty() && o.strategies.size() != 1) return Usage("--save-to takes a run of one strategy");
  std::string error;
  for (const std::string* path : {&o.csvPath, &o.chartPath, &o.saveToPath}) {
    if (!path->empty() && !Writable(*path, error)) {
      std::cerr << "verdant-sim: " << error << "\n";
      return EXIT_IO;
    }
  }
  if (!o.fromPath.empty()) {
    std::string bytes;
    if (!ReadWhole(o.fromPath, bytes, error)) {
      std::cerr << "verdant-sim: " << error << "\n";
      return EXIT_IO;
    }
    // Parsed only to reject a bad save early. The runs receive the raw bytes, and as each config
    // is copied from o.run, every strategy starts from the same save.
    const SaveResult<GameData> save = SaveFormat::Read(bytes);
    if (!save.Ok()) {
      std::cerr << "verdant-sim: " << o.fromPath << " is not a readable save: " << save.error.ToString() << "\n";
      return EXIT_IO;
    }
    o.run.fromSave = bytes;
  }
  std::vector<RunResult> runs;
  for (const std::string& name : o.strategies) {
    RunConfig config = o.run;
    config.strategy = name;
    runs.push_back(RunSimulation(config));
    const RunResult& r = runs.back();
    // Progress goes to stderr, which keeps stdout for the report. For example, 36000 s of play
    // computed in 12 s prints 10.0 h and 3000x; a run measured at zero CPU time prints 0x instead
    // of dividing by zero.
    std::fprintf(
        stderr,
        "verdant-sim: %s: level %d after %.1f h of play in %.2f s (%.0fx real time; %lld frames run, %lld skipped)\n",
        name.c_str(), r.endLevel, r.endTime / 3600.0, r.cpuSeconds, r.cpuSeconds > 0 ? r.endTime / r.cpuSeconds : 0.0,
        static_cast<long long>(r.framesRun), static_cast<long long>(r.framesSkipped));
  }
  // WriteWhole stands left of &&, so a failed output doesn't stop the later ones from being tried,
  // yet a single failure still makes the exit code EXIT_IO.
  bool written = true;
  if (!o.csvPath.empty()) written = WriteWhole(o.csvPath, ToCsv(runs)) && written;
  if (!o.chartPath.empty()) written = WriteWhole(o.chartPath, MakeChart(runs)) && written;
  if (!o.saveToPath.empty()) written = WriteWhole(o.saveToPath, runs.front().save) && written;
  if (o.report) std::cout << MakeReport(runs);
  return written ? EXIT_DONE : EXIT_IO;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "verdant-sim: " << e.what() << "\n";
    return EXIT_IO;
  }
}
