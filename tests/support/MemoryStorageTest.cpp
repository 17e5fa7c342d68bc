// The in-memory data folder a simulation plays on: the game must find in it what it finds in the
// desktop's folder after the same writes, so the same steps are played on both and compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/MemoryStorage.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/PosixStorage.h"

namespace verdant {
namespace {

// Plays a fixed list of storage operations on two implementations of Storage, one in memory and
// one in a temporary folder. Each Step runs through the shared interface, so a single lambda
// serves both. After every step the return values and the readable state are compared, and at the
// end the sequences of write reports as well. The steps build on each other, so their order
// matters.
struct Step {
  const char* what;
  std::function<bool(const Storage&)> run;
};

// What a reader sees of every name the steps touch.
std::string Seen(const Storage& s) {
  std::string out;
  for (const char* name : {"gamedata.dat", "gamedata.dat.bak", "stats.json", "aside", "big"}) {
    std::string bytes;
    // The limit of 8 bytes leaves room for every saved text ("three" is 5), while the 21 bytes
    // written to "big" exceed it, so the over-limit answer is compared too.
    const Storage::ReadStatus status = s.ReadFile(name, bytes, 8);
    // The status goes in beside the bytes, so two outcomes that leave the same bytes still differ.
    out += std::string(name) + "=" + std::to_string(static_cast<int>(status)) + ":" + bytes + ";";
  }
  return out;
}

TEST(MemoryStorageTest, AnswersEveryStepAsTheDesktopFolderDoes) {
  const std::vector<Step> steps = {
      {"first save", [](const Storage& s) { return s.WriteKeepingBackup("gamedata.dat", "one", "gamedata.dat.bak"); }},
      {"second save", [](const Storage& s) { return s.WriteKeepingBackup("gamedata.dat", "two", "gamedata.dat.bak"); }},
      {"third save",
       [](const Storage& s) { return s.WriteKeepingBackup("gamedata.dat", "three", "gamedata.dat.bak"); }},
      {"no backup name", [](const Storage& s) { return s.WriteKeepingBackup("gamedata.dat", "x", ""); }},
      {"backup over itself",
       [](const Storage& s) { return s.WriteKeepingBackup("gamedata.dat", "x", "gamedata.dat"); }},
      {"plain write", [](const Storage& s) { return s.Write("stats.json", "{}"); }},
      {"too big to read", [](const Storage& s) { return s.Write("big", "more than eight bytes"); }},
      {"move onto a file", [](const Storage& s) { return s.Move("stats.json", "gamedata.dat"); }},
      {"move aside", [](const Storage& s) { return s.Move("gamedata.dat", "aside"); }},
      {"move a missing file", [](const Storage& s) { return s.Move("gamedata.dat", "elsewhere"); }},
      {"save after the move",
       [](const Storage& s) { return s.WriteKeepingBackup("gamedata.dat", "four", "gamedata.dat.bak"); }},
      {"remove", [](const Storage& s) { return s.Remove("aside"); }},
      {"remove again", [](const Storage& s) { return s.Remove("aside"); }},
      {"unsafe name", [](const Storage& s) { return s.Write("../gamedata.dat", "x"); }},
      {"unsafe backup", [](const Storage& s) { return s.WriteKeepingBackup("gamedata.dat", "x", "a/b"); }},
      {"copy", [](const Storage& s) { return s.Copy("gamedata.dat.bak", "stats.json"); }},
  };
  TempFolder dir;
  PosixStorage disk(dir.Path());
  MemoryStorage memory;
  std::vector<bool> diskReports, memoryReports;
  disk.SetWriteWatcher(this, [&](bool written) { diskReports.push_back(written); });
  memory.SetWriteWatcher(this, [&](bool written) { memoryReports.push_back(written); });
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.run(memory), step.run(disk));
    // Comparing after each step, not just at the end, ties a difference to the step that caused
    // it, before a later write can hide it.
    EXPECT_EQ(Seen(memory), Seen(disk));
    EXPECT_EQ(memory.Exists("gamedata.dat"), disk.Exists("gamedata.dat"));
  }
  // Vector equality checks the number and order of the reports as well as their values.
  EXPECT_EQ(memoryReports, diskReports);
  // The steps reached the states that matter: the backup of the last replaced save, a refusal reported.
  EXPECT_EQ(memory.Read("gamedata.dat.bak").value_or(""), "two");
  // "four" also shows that the later save with the backup name "a/b" left the current file
  // untouched.
  EXPECT_EQ(memory.Read("gamedata.dat").value_or(""), "four");
  // Without this, two storages that never reported a failure would still compare equal.
  EXPECT_NE(std::find(memoryReports.begin(), memoryReports.end(), false), memoryReports.end());
  EXPECT_EQ(memory.Files().count("aside"), 0u);
}

}  // namespace
}  // namespace verdant
