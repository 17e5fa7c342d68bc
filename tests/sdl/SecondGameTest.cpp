// Two games on one data folder: the second is refused before it writes anything, and the first
// plays on and keeps its save.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "persistence/SaveFormat.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/DataFolderLock.h"
#include "persistence/SaveSamples.h"

namespace verdant::test {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = ReadAll(e.path());
  return out;
}

TEST(SecondGameTest, ASecondGameOnTheSameFolderIsRefusedAndTheFirstKeepsItsSave) {
  TempFolder dir;
  const fs::path data = dir.Path() / "data";
  fs::create_directories(data);
  GameData saved = samples::NewGame();
  saved.playerData->gold = 12345;
  std::ofstream(data / "gamedata.dat", std::ios::binary) << SaveFormat::Write(saved);

  const std::string exe = VERDANT_GAME_EXE;
  const std::string dataArg = data.string();
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(exe.c_str(), exe.c_str(), "--size", "270x480", "--software", "--mute", "--data-dir", dataArg.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // The first game has its lock once the lock file is there (it is locked as it is made).
  const fs::path lockFile = data / DataFolderLock::kFileName;
  for (int i = 0; i < 500 && !fs::exists(lockFile); ++i) usleep(10'000);
  ASSERT_TRUE(fs::exists(lockFile)) << "the first game did not start";
  usleep(100'000);
  const auto before = Contents(data);

  // Bounded: a second game that is let in would play until it is stopped.
  const fs::path log = dir.Path() / "second.txt";
  const std::string cmd = "timeout 60 '" + exe + "' --size 270x480 --software --mute --data-dir '" + dataArg + "' >'" +
                          log.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << ReadAll(log);
  EXPECT_NE(ReadAll(log).find("already running with the data folder " + dataArg), std::string::npos) << ReadAll(log);
  EXPECT_EQ(Contents(data), before) << "the second game changed the folder";

  // The first game is still there, and leaves with its own save.
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first game ended";
  ASSERT_EQ(kill(first, SIGTERM), 0);
  int firstStatus = 0;
  ASSERT_EQ(waitpid(first, &firstStatus, 0), first);
  EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0);
  const SaveResult<GameData> after = SaveFormat::Read(ReadAll(data / "gamedata.dat"));
  ASSERT_TRUE(after.Ok()) << after.error.ToString();
  EXPECT_EQ(after.value->playerData->gold, 12345);

  // With the first game gone the folder is free again.
  DataFolderLock lock;
  std::string error;
  EXPECT_TRUE(lock.Acquire(data, error)) << error;
  EXPECT_TRUE(lock.Held());
}

}  // namespace
}  // namespace verdant::test
