#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Storage.h"
#include "platform/headless/TempFolder.h"

namespace verdant {
namespace {

struct LogCapture {
  std::vector<std::string> lines;
  Log::Sink old;
  LogCapture() {
    old = Log::SetSink([this](Log::Level, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() { Log::SetSink(std::move(old)); }
};

TEST(PrefsTest, ValuesSurviveARestart) {
  TempFolder dir;
  Storage storage(dir.Path());
  {
    Prefs p(&storage);
    p.Load();
    p.SetInt("BackgroundSoundID", 3);
    p.SetFloat("SFXVolume", 0.35f);
    p.SetString("name", "tab\there\nnew line \\ slash");
    ASSERT_TRUE(p.Save());
  }
  Prefs q(&storage);
  q.Load();
  EXPECT_EQ(q.GetInt("BackgroundSoundID", -1), 3);
  EXPECT_EQ(q.GetFloat("SFXVolume", -1.0f), 0.35f);  // exact round trip
  EXPECT_EQ(q.GetString("name"), "tab\there\nnew line \\ slash");
  // Another kind under the key reads as the default.
  EXPECT_EQ(q.GetInt("SFXVolume", 42), 42);
  EXPECT_EQ(q.GetFloat("missing", 0.5f), 0.5f);
}

TEST(PrefsTest, DamagedFilesFallBackToDefaultsWithOneLogLine) {
  struct Case {
    const char* name;
    std::string text;
    int32_t expectLevel;  // value of "a" after load, 7 is the default
  };
  const std::vector<Case> cases = {
      {"binary garbage", std::string("\x00\xff\x13garbage\n", 12), 7},
      {"wrong header", "prefs 0\ni\ta\t5\n", 7},
      {"bad number", "verdant-prefs 1\ni\ta\tfive\n", 7},
      {"out of range", "verdant-prefs 1\ni\ta\t99999999999\n", 7},
      {"bad escape", "verdant-prefs 1\ns\ta\tx\\q\n", 7},
      {"unknown kind", "verdant-prefs 1\nz\ta\t1\n", 7},
      {"one bad line keeps the rest", "verdant-prefs 1\ni\ta\t5\nnonsense\n", 5},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    Storage storage(dir.Path());
    ASSERT_TRUE(storage.Write(Prefs::kFileName, c.text));
    LogCapture capture;
    Prefs p(&storage);
    p.Load();
    EXPECT_EQ(p.GetInt("a", 7), c.expectLevel) << c.name;
    EXPECT_EQ(capture.lines.size(), 1u) << c.name;
  }
}

TEST(PrefsTest, MissingFileGivesDefaultsSilently) {
  TempFolder dir;
  Storage storage(dir.Path() / "not-yet");
  LogCapture capture;
  Prefs p(&storage);
  p.Load();
  EXPECT_EQ(p.GetInt("x", 9), 9);
  EXPECT_TRUE(capture.lines.empty());
  p.SetInt("x", 1);
  EXPECT_TRUE(p.Save()) << "the folder is created on first write";
}

TEST(PrefsTest, AChangedKeyReachesTheDiskAtOnceAndAnUnchangedOneWritesNothing) {
  TempFolder dir;
  Storage storage(dir.Path());
  int writes = 0;
  storage.beforeRename = [&writes](const std::filesystem::path&) {
    ++writes;
    return true;
  };
  Prefs p(&storage);
  p.Load();
  p.SetFloat("SFXVolume", 0.25f);
  p.SetInt("BackgroundSoundID", 2);
  p.SetString("name", "x");
  EXPECT_EQ(writes, 3);
  EXPECT_FALSE(p.Dirty());
  {
    // Another reader (a later start after a crash) sees every change without a Save().
    Prefs q(&storage);
    q.Load();
    EXPECT_EQ(q.GetFloat("SFXVolume", -1.0f), 0.25f);
    EXPECT_EQ(q.GetInt("BackgroundSoundID", -1), 2);
    EXPECT_EQ(q.GetString("name"), "x");
  }
  p.SetFloat("SFXVolume", 0.25f);
  p.SetInt("BackgroundSoundID", 2);
  EXPECT_EQ(writes, 3) << "same values: nothing written";
  p.SetInt("SFXVolume", 1);  // another kind under the key is a change
  p.DeleteKey("name");
  p.DeleteKey("name");  // already gone
  EXPECT_EQ(writes, 5);
  Prefs r(&storage);
  r.Load();
  EXPECT_FALSE(r.HasKey("name"));
  EXPECT_EQ(r.GetInt("SFXVolume", -1), 1);
}

TEST(PrefsTest, AFailedWriteStaysPendingForTheNextSave) {
  TempFolder dir;
  Storage storage(dir.Path());
  Prefs p(&storage);
  p.Load();
  storage.beforeRename = [](const std::filesystem::path&) { return false; };
  p.SetInt("LOGIN_GPS", 1);
  EXPECT_TRUE(p.Dirty());
  storage.beforeRename = nullptr;
  EXPECT_TRUE(p.Save());
  Prefs q(&storage);
  q.Load();
  EXPECT_EQ(q.GetInt("LOGIN_GPS", -1), 1);
}

TEST(StorageTest, WriteInterruptedBeforeRenameLeavesTheOldFileWhole) {
  TempFolder dir;
  Storage storage(dir.Path());
  ASSERT_TRUE(storage.Write("gamedata.dat", "old save"));
  storage.beforeRename = [](const std::filesystem::path&) { return false; };  // power cut here
  EXPECT_FALSE(storage.Write("gamedata.dat", "new save that never lands"));
  storage.beforeRename = nullptr;
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "old save");
  // The next write replaces the leftover temporary file and lands.
  EXPECT_TRUE(storage.Write("gamedata.dat", "newer"));
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "newer");
}

TEST(StorageTest, UnsafeNamesAreRefused) {
  TempFolder dir;
  Storage storage(dir.Path() / "data");
  for (const char* name : {"../escape", "/etc/passwd", "a/b", "..", ".", ""}) {
    EXPECT_FALSE(storage.Write(name, "x")) << name;
    EXPECT_FALSE(storage.Read(name).has_value()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape"));
}

}  // namespace
}  // namespace verdant
