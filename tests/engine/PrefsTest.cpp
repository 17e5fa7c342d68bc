/*
 * Checks that preferences set through one PrefsFile can be read by another over the same storage,
 * and that missing or damaged files turn into defaults. The round-trip tests load a second
 * instance, so values have to pass through the stored bytes and not just memory. PosixStorage
 * calls its beforeRename hook just before a write lands; tests use it to count writes or, by
 * returning false, to make them fail. MemoryStorage runs the same preferences code on a map, which
 * also exposes the exact text. The last tests turn to the storage itself: interrupted writes and
 * refused names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/Log.h"
#include "engine/PrefsFile.h"
#include "platform/posix/PosixStorage.h"
#include "platform/headless/TempFolder.h"

namespace verdant {
namespace {

// Collects log lines for as long as it lives and puts the previous sink back when it goes out of
// scope. The sink captures this, so an instance must not be copied or moved while it is installed.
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
  PosixStorage storage(dir.Path());
  {
    PrefsFile p(&storage);
    p.Load();
    p.SetInt("BackgroundSoundID", 3);
    // 0.35 has no exact binary form, so the stored text must carry enough digits to give back the
    // identical float. The check below compares for equality, not nearness.
    p.SetFloat("SFXVolume", 0.35f);
    // Tab separates the fields of a line, newline ends it and backslash starts an escape, so each
    // of the three must be escaped or the file would split in the wrong place.
    p.SetString("name", "tab\there\nnew line \\ slash");
    ASSERT_TRUE(p.Save());
  }
  PrefsFile q(&storage);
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
  // The binary case passes an explicit length because its first byte is zero and would end a C
  // string at once. 99999999999 is beyond the int32_t maximum of 2147483647, so it is dropped, not
  // wrapped or clamped. In the last case the header and a = 5 are good and only the third line is
  // skipped, so 5 survives, still with one log line.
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
    SCOPED_TRACE(c.name);
    TempFolder dir;
    PosixStorage storage(dir.Path());
    ASSERT_TRUE(storage.Write(PrefsFile::kFileName, c.text));
    // Installed after the file is written, so only messages from loading and reading are counted.
    LogCapture capture;
    PrefsFile p(&storage);
    p.Load();
    EXPECT_EQ(p.GetInt("a", 7), c.expectLevel) << c.name;
    EXPECT_EQ(capture.lines.size(), 1u) << c.name;
  }
}

TEST(PrefsTest, MissingFileGivesDefaultsSilently) {
  TempFolder dir;
  // Names a folder that does not exist yet, as on a first start. That is a normal state, so
  // loading it must log nothing, unlike a damaged file.
  PosixStorage storage(dir.Path() / "not-yet");
  LogCapture capture;
  PrefsFile p(&storage);
  p.Load();
  EXPECT_EQ(p.GetInt("x", 9), 9);
  EXPECT_TRUE(capture.lines.empty());
  p.SetInt("x", 1);
  EXPECT_TRUE(p.Save()) << "the folder is created on first write";
}

TEST(PrefsTest, AChangedKeyReachesTheDiskAtOnceAndAnUnchangedOneWritesNothing) {
  TempFolder dir;
  PosixStorage storage(dir.Path());
  int writes = 0;
  storage.beforeRename = [&writes](const std::filesystem::path&) {
    // Counts writes at the point where the new file is about to take its name. Returning true lets
    // the write go on.
    ++writes;
    return true;
  };
  PrefsFile p(&storage);
  p.Load();
  p.SetFloat("SFXVolume", 0.25f);
  p.SetInt("BackgroundSoundID", 2);
  p.SetString("name", "x");
  EXPECT_EQ(writes, 3);
  EXPECT_FALSE(p.Dirty());
  {
    // Another reader (a later start after a crash) sees every change without a Save().
    PrefsFile q(&storage);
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
  // Three writes so far, plus one for the change of kind and one for the first delete, makes five.
  // The second delete finds no key and writes nothing.
  EXPECT_EQ(writes, 5);
  PrefsFile r(&storage);
  r.Load();
  EXPECT_FALSE(r.HasKey("name"));
  EXPECT_EQ(r.GetInt("SFXVolume", -1), 1);
}

TEST(PrefsTest, AFailedWriteStaysPendingForTheNextSave) {
  TempFolder dir;
  PosixStorage storage(dir.Path());
  PrefsFile p(&storage);
  p.Load();
  // The write fails but the new value stays in memory and marks the preferences dirty. Once the
  // hook is cleared, Save writes it without another SetInt.
  storage.beforeRename = [](const std::filesystem::path&) { return false; };
  p.SetInt("LOGIN_GPS", 1);
  EXPECT_TRUE(p.Dirty());
  storage.beforeRename = nullptr;
  EXPECT_TRUE(p.Save());
  PrefsFile q(&storage);
  q.Load();
  EXPECT_EQ(q.GetInt("LOGIN_GPS", -1), 1);
}

// A store that keeps files in memory, as a platform without a file system might.
class MemoryStorage : public Storage {
 public:
  // An absent name gives nullopt, so it can be told apart from a file that exists but is empty.
  std::optional<std::string> Read(std::string_view name) const override {
    auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool Write(std::string_view name, std::string_view bytes) const override {
    // The name check belongs to this override: without it the map would accept names that a
    // folder-based store refuses.
    if (!IsValidName(name)) return false;
    files[std::string(name)] = std::string(bytes);
    return true;
  }
  bool Exists(std::string_view name) const override { return files.count(std::string(name)) > 0; }
  bool Remove(std::string_view name) const override { return files.erase(std::string(name)) > 0; }
  // Mutable because the overridden Write and Remove are const, yet have to change the map.
  mutable std::map<std::string, std::string> files;
};

TEST(PrefsTest, ThePreferencesFileLivesInWhateverStorageThePlatformGives) {
  MemoryStorage storage;
  {
    PrefsFile p(&storage);
    p.Load();
    Prefs& prefs = p;  // the game sees only the interface
    prefs.SetFloat("BackgroundSoundVolume", 0.5f);
    prefs.SetString("LOGIN_GPS", "yes");
    EXPECT_FALSE(prefs.Dirty()) << "each change is kept at once";
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(prefs.Dirty());
  }
  ASSERT_EQ(storage.files.count(PrefsFile::kFileName), 1u);
  // Pins the file format: a header line, then one line per key with kind, key and value separated
  // by tabs. The kind is f for a float and s for a string. A change here would make existing
  // preference files unreadable.
  EXPECT_EQ(storage.files[PrefsFile::kFileName], "verdant-prefs 1\nf\tBackgroundSoundVolume\t0.5\ns\tLOGIN_GPS\tyes\n");
  // MemoryStorage does not define Copy, so this runs the one inherited from Storage, which can
  // reach the map only through the overrides above.
  ASSERT_TRUE(storage.Copy(PrefsFile::kFileName, "prefs-copy.txt"));
  EXPECT_EQ(storage.files["prefs-copy.txt"], storage.files[PrefsFile::kFileName]);
  PrefsFile q(&storage);
  q.Load();
  EXPECT_EQ(q.GetFloat("BackgroundSoundVolume", 1.0f), 0.5f);
  EXPECT_EQ(q.GetString("LOGIN_GPS"), "yes");
}

TEST(StorageTest, WriteInterruptedBeforeRenameLeavesTheOldFileWhole) {
  TempFolder dir;
  PosixStorage storage(dir.Path());
  ASSERT_TRUE(storage.Write("gamedata.dat", "old save"));
  storage.beforeRename = [](const std::filesystem::path&) { return false; };  // power cut here
  EXPECT_FALSE(storage.Write("gamedata.dat", "new save that never lands"));
  storage.beforeRename = nullptr;
  // The hook stops the write after the new bytes were prepared but before they took the name, so
  // the old content must still be complete.
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "old save");
  // The next write replaces the leftover temporary file and lands.
  EXPECT_TRUE(storage.Write("gamedata.dat", "newer"));
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "newer");
}

TEST(StorageTest, UnsafeNamesAreRefused) {
  TempFolder dir;
  // The storage root is one level below the temporary folder. If "../escape" were accepted, the
  // file would appear at dir/escape, where the last check can see it.
  PosixStorage storage(dir.Path() / "data");
  for (const char* name : {"../escape", "/etc/passwd", "a/b", "..", ".", ""}) {
    EXPECT_FALSE(storage.Write(name, "x")) << name;
    EXPECT_FALSE(storage.Read(name).has_value()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape"));
}

}  // namespace
}  // namespace verdant
