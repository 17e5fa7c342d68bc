// The desktop data folder against files that are not what they seem: links planted under the
// names the game writes, pipes, devices and huge files under the names it reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefsFile.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/PosixStorage.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

// Opens the path directly instead of going through PosixStorage, so a check on the victim file
// does not rest on the class under test. A file that cannot be opened gives an empty string, which
// still differs from "precious".
std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Members are built in declaration order: storage takes dir.Path() in its initializer, so dir must
// stay above it. Destruction runs in reverse, so the folder outlives the storage that uses it.
struct PosixStorageTest : ::testing::Test {
  TempFolder dir;
  PosixStorage storage{dir.Path()};
  fs::path Path(const char* name) const { return dir.Path() / name; }
};

TEST_F(PosixStorageTest, ALinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
  const fs::path victim = dir.Path() / "unrelated.txt";
  { std::ofstream(victim) << "precious"; }
  ASSERT_TRUE(storage.Write("gamedata.dat", "old"));
  // The link sits at the temporary name that Write uses for gamedata.dat. If Write opened it and
  // followed it, "new" would land in unrelated.txt.
  fs::create_symlink(victim, Path("gamedata.dat.tmp"));
  ASSERT_TRUE(storage.Write("gamedata.dat", "new"));
  EXPECT_EQ(Contents(victim), "precious");
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "new");
  // symlink_status looks at the link itself. The temporary name must be gone once the write has
  // landed, whether it held a link or a file.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Path("gamedata.dat.tmp"))));
}

TEST_F(PosixStorageTest, ATargetThatIsNotARegularFileIsRefused) {
  const fs::path victim = dir.Path() / "unrelated.txt";
  { std::ofstream(victim) << "precious"; }
  fs::create_symlink(victim, Path("linked.dat"));
  fs::create_directory(Path("folder.dat"));
  EXPECT_FALSE(storage.Write("linked.dat", "x"));
  EXPECT_FALSE(storage.Write("folder.dat", "x"));
  EXPECT_EQ(Contents(victim), "precious");
  // Checking the victim alone is not enough: a rename over the link would leave the victim intact
  // but put a plain file where the link was.
  EXPECT_TRUE(fs::is_symlink(Path("linked.dat")));
  EXPECT_TRUE(fs::is_directory(Path("folder.dat")));
}

TEST_F(PosixStorageTest, ReadsTellMissingFromUnreadable) {
  // The 64 bytes are read with limits of 64 and 63 below, which pins the limit as inclusive: a
  // file of exactly the limit is Ok, one byte more is Unreadable.
  std::string big(64, 'x');
  ASSERT_TRUE(storage.Write("big", big));
  fs::create_directory(Path("folder"));
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // a plain blocking open would hang the test.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  // /dev/zero never reaches an end, so a read that simply runs to end of file would not finish.
  fs::create_symlink("/dev/zero", Path("zero"));
  // The target is never created. A lookup that follows the link finds nothing, just as for
  // "absent", yet the two must give different statuses.
  fs::create_symlink(dir.Path() / "nowhere", Path("dangling"));
  struct Case {
    const char* name;
    size_t limit;
    Storage::ReadStatus status;
  };
  const Case cases[] = {
      {"absent", Storage::kMaxReadBytes, Storage::ReadStatus::Missing},
      {"big", 64, Storage::ReadStatus::Ok},
      {"big", 63, Storage::ReadStatus::Unreadable},  // over the limit: not read at all
      {"folder", Storage::kMaxReadBytes, Storage::ReadStatus::Unreadable},
      {"pipe", Storage::kMaxReadBytes, Storage::ReadStatus::Unreadable},  // and it does not wait for a writer
      {"zero", Storage::kMaxReadBytes, Storage::ReadStatus::Unreadable},
      {"dangling", Storage::kMaxReadBytes, Storage::ReadStatus::Unreadable},  // something is there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts non-empty so that a failed read which leaves the output untouched is caught: Missing
    // and Unreadable must both clear it.
    std::string bytes = "left over";
    std::string problem;
    EXPECT_EQ(storage.ReadFile(c.name, bytes, c.limit, &problem), c.status) << c.name << " " << c.limit;
    if (c.status == Storage::ReadStatus::Ok) {
      EXPECT_EQ(bytes, big);
    } else {
      EXPECT_TRUE(bytes.empty()) << c.name;
    }
    // The problem text is filled only for Unreadable. A missing file is an ordinary answer and
    // leaves it empty, as Ok does.
    EXPECT_EQ(problem.empty(), c.status != Storage::ReadStatus::Unreadable) << c.name;
  }
}

TEST_F(PosixStorageTest, TheReplacedFileBecomesTheBackupAndTheModeIsKept) {
  ASSERT_TRUE(storage.WriteKeepingBackup("gamedata.dat", "first", "gamedata.dat.bak"));
  EXPECT_FALSE(storage.Exists("gamedata.dat.bak")) << "nothing was replaced yet";
  ::chmod(Path("gamedata.dat").c_str(), 0640);
  ASSERT_TRUE(storage.WriteKeepingBackup("gamedata.dat", "second", "gamedata.dat.bak"));
  // The backup goes back one step only: this write moves "second" into it and "first" is lost. The
  // mode set after the first write has to survive two replacements.
  ASSERT_TRUE(storage.WriteKeepingBackup("gamedata.dat", "third", "gamedata.dat.bak"));
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "third");
  EXPECT_EQ(storage.Read("gamedata.dat.bak").value_or(""), "second");
  struct stat info {};
  ASSERT_EQ(::stat(Path("gamedata.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // An interrupted write leaves both as they were.
  storage.beforeRename = [](const fs::path&) { return false; };
  EXPECT_FALSE(storage.WriteKeepingBackup("gamedata.dat", "fourth", "gamedata.dat.bak"));
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "third");
  // The backup must not be touched before the interrupted step, or it would already read "third"
  // here.
  EXPECT_EQ(storage.Read("gamedata.dat.bak").value_or(""), "second");
}

TEST_F(PosixStorageTest, MoveNeverReplacesAFile) {
  ASSERT_TRUE(storage.Write("a", "A"));
  ASSERT_TRUE(storage.Write("b", "B"));
  // A plain POSIX rename silently replaces an existing target, so Move has to refuse a taken name
  // itself. The same source then moves to the free name "c".
  EXPECT_FALSE(storage.Move("a", "b"));
  EXPECT_EQ(storage.Read("b").value_or(""), "B");
  EXPECT_TRUE(storage.Move("a", "c"));
  EXPECT_FALSE(storage.Exists("a"));
  EXPECT_EQ(storage.Read("c").value_or(""), "A");
}

TEST_F(PosixStorageTest, PreferencesThatAreNotAPlainSmallFileGiveTheDefaultsAndOneLogLine) {
  struct Case {
    const char* what;
    void (*plant)(const fs::path&);
  };
  const Case cases[] = {
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a file over the limit",
       [](const fs::path& p) {
         std::ofstream out(p, std::ios::binary);
         // The file opens with a valid header and a valid a = 5. Reading 7 afterwards proves that
         // no part of an oversized file is used, not even its good beginning.
         out << "verdant-prefs 1\ni\ta\t5\n";
         // The padding alone is as long as the limit, so the lines before it push the file over.
         out << std::string(PrefsFile::kMaxFileBytes, '#');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty folder, because a link, pipe or folder cannot be created under a
    // name that is already taken.
    TempFolder folder;
    PosixStorage s(folder.Path());
    c.plant(folder.Path() / PrefsFile::kFileName);
    std::vector<std::string> lines;
    Log::Sink old = Log::SetSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
    PrefsFile prefs(&s);
    prefs.Load();
    // The sink holds a reference to lines, which dies at the end of this pass, so the old sink
    // must be back before then.
    Log::SetSink(std::move(old));
    EXPECT_EQ(prefs.GetInt("a", 7), 7) << c.what;
    EXPECT_EQ(lines.size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace verdant
