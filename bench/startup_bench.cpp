// Cold start of the desktop game: from launching the process to its first frame on screen, in
// the default configuration (no option but a fresh data folder and --startup-report, which
// makes the game print its phases and quit after that frame). Each iteration is one launch;
// the reported time is the wall time to the first present, and the counters break it down:
// "to_main" is the dynamic loading before main(), then one counter per phase the game reports
// (milliseconds), the child's CPU time and its peak resident memory.
//
// Needs a display (run under scripts/with-xvfb.sh). The dummy audio driver that script sets for
// tests is taken out of the game's environment, so opening audio costs what it costs on the
// machine; pass --keep-audio-driver to keep it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

bool keepAudioDriver = false;

struct Launch {
  bool ok = false;
  std::string error;
  double toMainMs = 0.0;
  double firstPresentMs = 0.0;
  double cpuMs = 0.0;
  double peakMiB = 0.0;
  std::map<std::string, double> phases;  // milliseconds in each phase
};

Launch LaunchOnce() {
  Launch out;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("verdant-startup-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    if (!keepAudioDriver && std::strcmp(*e, "SDL_AUDIODRIVER=dummy") == 0) continue;
    env.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::string exe = VERDANT_GAME_EXE, opt = "--startup-report", dd = "--data-dir", dir = data.string();
  char* argv[] = {exe.data(), opt.data(), dd.data(), dir.data(), nullptr};

  int pipefd[2];
  if (::pipe(pipefd) != 0) {
    out.error = "pipe failed";
    return out;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipefd[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  const auto launched = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipefd[1]);
  if (rc != 0) {
    ::close(pipefd[0]);
    out.error = "cannot launch " + exe;
    return out;
  }
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(pipefd[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  std::filesystem::remove_all(data);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out.error = "the game failed to start (exit status " + std::to_string(status) + ")";
    return out;
  }

  const double launchedAt = std::chrono::duration<double>(launched.time_since_epoch()).count();
  std::istringstream lines(text);
  double mainAt = -1.0;
  double total = -1.0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string tag, name;
    in >> tag >> name;
    if (tag != "startup") continue;
    if (name == "main-at") {
      in >> mainAt;
      continue;
    }
    if (name == "first") {  // "first frame"
      std::string rest;
      in >> rest;
      name += "_" + rest;
    }
    double ms = 0.0, since = 0.0;
    in >> ms >> since;
    out.phases[name] += ms;
    if (name == "first_frame") total = since;
  }
  if (mainAt < 0.0 || total < 0.0) {
    out.error = "the game printed no start-up report";
    return out;
  }
  out.toMainMs = (mainAt - launchedAt) * 1000.0;
  out.firstPresentMs = out.toMainMs + total;
  out.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
  out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  out.ok = true;
  return out;
}

void BM_StartToFirstPresent(benchmark::State& state) {
  std::map<std::string, double> sums;
  int runs = 0;
  for (auto _ : state) {
    const Launch l = LaunchOnce();
    if (!l.ok) {
      state.SkipWithError(l.error.c_str());
      return;
    }
    state.SetIterationTime(l.firstPresentMs / 1000.0);
    sums["to_main"] += l.toMainMs;
    for (const auto& [name, ms] : l.phases) sums[name] += ms;
    sums["cpu_ms"] += l.cpuMs;
    sums["peak_MiB"] += l.peakMiB;
    ++runs;
  }
  for (const auto& [name, sum] : sums) state.counters[name] = sum / runs;
}
BENCHMARK(BM_StartToFirstPresent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--keep-audio-driver") == 0) keepAudioDriver = true;
  }
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--keep-audio-driver") != 0) rest.push_back(argv[i]);
  }
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
