// Runs the real game executable: a capture of the first scene, scripted input, and refusals.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/Scene.h"
#include "persistence/SaveFormat.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/TempFolder.h"

namespace verdant::test {
namespace {

int RunGame(const std::string& args, const std::filesystem::path& log) {
  const std::string cmd = std::string("'") + VERDANT_GAME_EXE + "' " + args + " >'" + log.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AppRunTest, CapturesTheFirstSceneAfterTheGivenFrames) {
  TempFolder dir;
  const auto png = dir.Path() / "shot.png";
  const auto script = dir.Path() / "taps.txt";
  std::ofstream(script) << "# a tap in the middle\n2 down 135 240\n3 up 135 240\n";
  const std::string args = "--size 270x480 --software --mute --data-dir '" + (dir.Path() / "data").string() +
                           "' --input '" + script.string() + "' --capture-frames 5 --capture '" + png.string() + "'";
  ASSERT_EQ(RunGame(args, dir.Path() / "log.txt"), 0) << ReadAll(dir.Path() / "log.txt");
  SurfacePtr shot(IMG_Load(png.c_str()));
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 270);
  EXPECT_EQ(shot->h, 480);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data"));
}

// Ending the game by a signal takes the save-and-quit path: the game saves, then exits cleanly.
TEST(AppRunTest, TerminationHangupAndQuitSignalsSaveBeforeLeaving) {
  for (const int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder dir;
    const std::filesystem::path data = dir.Path() / "data";
    const std::string exe = VERDANT_GAME_EXE;
    const std::string dataArg = data.string();
    // The content with a time address on this machine that nobody serves, so the splash's
    // network time check ends at once and the main scene comes in about a second after start.
    const std::filesystem::path content = dir.Path() / "content";
    std::filesystem::copy(std::filesystem::path(VERDANT_SOURCE_DIR) / "data", content,
                          std::filesystem::copy_options::recursive);
    std::ofstream(content / "time.json") << R"({"urls": ["http://127.0.0.1:9/"]})";
    const std::string contentArg = content.string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execl(exe.c_str(), exe.c_str(), "--size", "270x480", "--software", "--mute", "--data-dir", dataArg.c_str(),
            "--data", contentArg.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The main scene is in once its settings have written the preferences file (the splash
    // writes no loop choice); a bounded wait for that, then the signal.
    bool mainSceneIn = false;
    for (int i = 0; i < 1000 && !mainSceneIn; ++i) {
      usleep(20'000);
      mainSceneIn = ReadAll(data / "prefs.txt").find("BackgroundSoundID") != std::string::npos;
    }
    EXPECT_TRUE(mainSceneIn) << "the main scene came in within 20 s";
    ASSERT_EQ(kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    std::ifstream in(data / "gamedata.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const SaveResult<GameData> save = SaveFormat::Read(bytes);
    ASSERT_TRUE(save.Ok()) << save.error.ToString();
    EXPECT_EQ(save.value->playerData->gold, 2000);
  }
}

TEST(AppRunTest, RefusesBadInputWithExitCodeTwo) {
  TempFolder dir;
  const auto bad = dir.Path() / "bad.txt";
  std::ofstream(bad) << "1 down 10 10\n2 jump 3 4\n";
  // A press written after its release: played in frame order it would hold the pointer down.
  const auto unordered = dir.Path() / "unordered.txt";
  std::ofstream(unordered) << "# a tap\n9 down 10 10\n4 up 10 10\n";
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--input '" + bad.string() + "'", "line 2: unknown event 'jump'"},
      {"--input '" + (dir.Path() / "missing.txt").string() + "'", "cannot read the input script"},
      {"--input '" + unordered.string() + "'", unordered.string() + ": line 3: frame 4 comes after frame 9"},
      {"--assets '" + (dir.Path() / "nowhere").string() + "'", "does not exist"},
      {"--data '" + (dir.Path() / "nowhere").string() + "'", "content folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto log = dir.Path() / "log.txt";
    EXPECT_EQ(RunGame(c.args, log), 2) << c.args;
    EXPECT_NE(ReadAll(log).find(c.message), std::string::npos) << ReadAll(log);
  }
  EXPECT_EQ(RunGame("--help", dir.Path() / "help.txt"), 0);
  EXPECT_NE(ReadAll(dir.Path() / "help.txt").find("--data DIR"), std::string::npos);
  EXPECT_NE(ReadAll(dir.Path() / "help.txt").find("--capture FILE.png"), std::string::npos);
}

// A capture whose script quits the game first (Back twice in the garden) says so, fails and
// leaves no picture; events the capture never reaches are pointed out.
TEST(AppRunTest, ScriptThatQuitsBeforeTheCaptureFrameFails) {
  TempFolder dir;
  const std::filesystem::path content = dir.Path() / "content";
  std::filesystem::copy(std::filesystem::path(VERDANT_SOURCE_DIR) / "data", content,
                        std::filesystem::copy_options::recursive);
  std::ofstream(content / "time.json") << R"({"urls": ["http://127.0.0.1:9/"]})";
  const auto png = dir.Path() / "shot.png";
  const auto script = dir.Path() / "quit.txt";
  std::ofstream(script) << "200 back\n205 back\n";
  const std::string common = "--size 270x480 --software --mute --data '" + content.string() + "' --data-dir '" +
                             (dir.Path() / "data").string() + "' --input '" + script.string() + "' --capture '" +
                             png.string() + "' ";
  const auto log = dir.Path() / "log.txt";
  EXPECT_EQ(RunGame(common + "--capture-frames 400", log), 1) << ReadAll(log);
  EXPECT_NE(ReadAll(log).find("the game quit at frame 205, before the capture frame 400"), std::string::npos)
      << ReadAll(log);
  EXPECT_FALSE(std::filesystem::exists(png));
  // The same script with the capture first: the picture is written and the quit never comes.
  EXPECT_EQ(RunGame(common + "--capture-frames 150", log), 0) << ReadAll(log);
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_NE(ReadAll(log).find("events after frame 150 are never played"), std::string::npos) << ReadAll(log);
}

// Content and assets that do not belong together stop the game before its window shows the
// garden half-drawn, naming the file, the field and the name.
TEST(AppRunTest, ContentNamingMissingPicturesOrSoundsDoesNotStart) {
  TempFolder dir;
  const std::filesystem::path data = std::filesystem::path(VERDANT_SOURCE_DIR) / "data";
  const auto copyWith = [&](const std::string& name, const std::string& from, const std::string& to) {
    const auto folder = dir.Path() / name;
    std::filesystem::create_directories(folder);
    for (const auto& e : std::filesystem::directory_iterator(data))
      std::filesystem::copy_file(e.path(), folder / e.path().filename());
    const auto file = folder / (from.find("sfx/") == 0 ? "audio.json" : "plants.json");
    std::string text = ReadAll(file);
    const size_t at = text.find('"' + from + '"');
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at + 1, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
    return folder;
  };
  struct Case {
    std::string args;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"--data '" + copyWith("picture", "plant/3/2", "plant/3/9").string() + "'",
       {"cannot start", "plants.json: plants[3].stages[2]: picture 'plant/3/9' is not in"}},
      {"--data '" + copyWith("sound", "sfx/8_click", "sfx/8_clack").string() + "'",
       {"cannot start", "audio.json: effects[8]: sound 'sfx/8_clack' is not in"}},
      {"--assets '" + FixtureAssets().string() + "'", {"cannot start", "is not in", "more"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto log = dir.Path() / "log.txt";
    EXPECT_EQ(RunGame("--software --mute --data-dir '" + (dir.Path() / "home").string() + "' " + c.args, log), 1)
        << c.args;
    for (const std::string& s : c.said) EXPECT_NE(ReadAll(log).find(s), std::string::npos) << s << "\n" << ReadAll(log);
  }
}

}  // namespace
}  // namespace verdant::test
