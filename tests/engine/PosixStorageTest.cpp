// The desktop data folder against files that are not what they seem: links planted under the
// names the game writes, pipes, devices and huge files under the names it reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefsFile.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixStorage.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

// Reads past the storage under test, so a result does not depend on the code being checked. The
// stream follows links, and a file that cannot be opened gives an empty string.
std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct PosixStorageTest : ::testing::Test {
  // Declared before the storage, which takes its path: members are built in this order and
  // destroyed in reverse.
  TempFolder dir;
  PosixStorage storage{dir.Path()};
  fs::path Path(const char* name) const { return dir.Path() / name; }
};

TEST_F(PosixStorageTest, ALinkPlantedAtTheTemporaryNameIsNotWrittenThrough) {
  const fs::path victim = dir.Path() / "unrelated.txt";
  { std::ofstream(victim) << "precious"; }
  ASSERT_TRUE(storage.Write("gamedata.dat", "old"));
  // A write puts its new bytes under the ".tmp" name first. Opening this link in the ordinary way
  // would follow it and overwrite the victim.
  fs::create_symlink(victim, Path("gamedata.dat.tmp"));
  ASSERT_TRUE(storage.Write("gamedata.dat", "new"));
  EXPECT_EQ(Contents(victim), "precious");
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "new");
  // symlink_status looks at the link itself. Plain fs::exists would follow it and could not tell a
  // leftover dangling link from no entry.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Path("gamedata.dat.tmp"))));
}

TEST_F(PosixStorageTest, AFileThatIsALinkIsWrittenWhereTheLinkLeadsAndTheLinkStays) {
  TempFolder elsewhere;
  const fs::path real = elsewhere.Path() / "real.dat";
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; both paths are
    // handed in.
    void (*plant)(const fs::path& name, const fs::path& real);
    bool hadFile;  // the link led to a file before the write
  };
  const Case cases[] = {
      {"a link to a file",
       [](const fs::path& n, const fs::path& r) {
         std::ofstream(r) << "old";
         fs::create_symlink(r, n);
       },
       true},
      {"a relative link through a second link",
       [](const fs::path& n, const fs::path& r) {
         std::ofstream(r) << "old";
         fs::create_symlink(r, n.parent_path() / "hop");
         // A relative target is resolved from the folder that holds the link, so the chain is
         // linked.dat, then hop, then real.dat in the other folder.
         fs::create_symlink("hop", n);
       },
       true},
      {"a link that leads nowhere", [](const fs::path& n, const fs::path& r) { fs::create_symlink(r, n); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share both folders, so each starts by clearing what the last one left. fs::remove
    // deletes a link and not its target, hence the separate removal of the real file, and a name
    // that is absent is no error.
    fs::remove(Path("linked.dat"));
    fs::remove(Path("hop"));
    fs::remove(Path("linked.dat.bak"));
    fs::remove(real);
    c.plant(Path("linked.dat"), real);
    std::string bytes;
    // A link that leads nowhere counts as a missing file, not as an unreadable one, so the write
    // that follows may create its target.
    EXPECT_EQ(storage.ReadFile("linked.dat", bytes),
              c.hadFile ? Storage::ReadStatus::Ok : Storage::ReadStatus::Missing);
    ASSERT_TRUE(storage.WriteKeepingBackup("linked.dat", "new", "linked.dat.bak"));
    EXPECT_TRUE(fs::is_symlink(Path("linked.dat")));
    EXPECT_EQ(Contents(real), "new");
    EXPECT_EQ(storage.Read("linked.dat").value_or(""), "new");
    // The backup is the file the link led to, kept whole, not a second link to it.
    EXPECT_EQ(storage.Read("linked.dat.bak").value_or("none"), c.hadFile ? "old" : "none");
    EXPECT_FALSE(fs::is_symlink(Path("linked.dat.bak")));
    // The temporary file is named after the link's target, not after the link, and must be gone
    // once the write has succeeded.
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere.Path() / "real.dat.tmp")));
  }
}

TEST_F(PosixStorageTest, ATargetThatIsNotARegularFileIsRefused) {
  fs::create_directory(Path("folder.dat"));
  fs::create_symlink(dir.Path() / "folder.dat", Path("linked-folder.dat"));
  // This link names itself, so following it never reaches a file.
  fs::create_symlink("loop.dat", Path("loop.dat"));
  std::vector<std::string> outcomes;
  // The watcher hears of failed writes too. Comparing the whole list below also proves that one
  // write gives exactly one report.
  storage.SetWriteWatcher(this, [&](bool written) { outcomes.push_back(written ? "written" : "failed"); });
  for (const char* name : {"folder.dat", "linked-folder.dat", "loop.dat"}) {
    SCOPED_TRACE(name);
    outcomes.clear();
    EXPECT_FALSE(storage.Write(name, "x"));
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
  }
  EXPECT_TRUE(fs::is_directory(Path("folder.dat")));
  // The folder must stay empty as well: a refused write leaves no temporary file inside it.
  EXPECT_TRUE(fs::is_empty(Path("folder.dat")));
  EXPECT_TRUE(fs::is_symlink(Path("linked-folder.dat")));
  outcomes.clear();
  EXPECT_TRUE(storage.Write("plain.dat", "x"));
  EXPECT_EQ(outcomes, std::vector<std::string>{"written"});
}

TEST_F(PosixStorageTest, ReadsTellMissingFromUnreadable) {
  std::string big(64, 'x');
  // 64 bytes, so that the limits 64 and 63 below fall on either side of the boundary: a file
  // exactly as long as the limit is still read.
  ASSERT_TRUE(storage.Write("big", big));
  fs::create_directory(Path("folder"));
  // Nobody opens this pipe for writing, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  // The device never reports an end, so it has to be refused for what it is, not by reading until
  // the data runs out.
  fs::create_symlink("/dev/zero", Path("zero"));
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
      {"dangling", Storage::kMaxReadBytes, Storage::ReadStatus::Missing},  // the next write creates it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts non-empty to show that a failed read clears the caller's string instead of leaving
    // old bytes that could pass for file content.
    std::string bytes = "left over";
    std::string problem;
    EXPECT_EQ(storage.ReadFile(c.name, bytes, c.limit, &problem), c.status) << c.name << " " << c.limit;
    if (c.status == Storage::ReadStatus::Ok) {
      EXPECT_EQ(bytes, big);
    } else {
      EXPECT_TRUE(bytes.empty()) << c.name;
    }
    // Only Unreadable comes with an explanation. A missing file is an ordinary outcome and leaves
    // the text empty.
    EXPECT_EQ(problem.empty(), c.status != Storage::ReadStatus::Unreadable) << c.name;
  }
}

TEST_F(PosixStorageTest, TheReplacedFileBecomesTheBackupAndTheModeIsKept) {
  ASSERT_TRUE(storage.WriteKeepingBackup("gamedata.dat", "first", "gamedata.dat.bak"));
  EXPECT_FALSE(storage.Exists("gamedata.dat.bak")) << "nothing was replaced yet";
  ::chmod(Path("gamedata.dat").c_str(), 0640);
  // The new content arrives in a fresh file that is renamed into place, so the mode 0640 survives
  // only if the write copies it from the file being replaced.
  ASSERT_TRUE(storage.WriteKeepingBackup("gamedata.dat", "second", "gamedata.dat.bak"));
  ASSERT_TRUE(storage.WriteKeepingBackup("gamedata.dat", "third", "gamedata.dat.bak"));
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "third");
  // One generation is kept: the third write pushes "second" into the backup and "first" is gone.
  EXPECT_EQ(storage.Read("gamedata.dat.bak").value_or(""), "second");
  struct stat info {};
  ASSERT_EQ(::stat(Path("gamedata.dat").c_str(), &info), 0);
  // The mask leaves the permission bits and drops the file type, which st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // An interrupted write leaves both as they were.
  storage.beforeRename = [](const fs::path&) { return false; };
  // The hook returning false makes the write fail at the point of the rename. The backup must not
  // have moved on to "third" either, or the older copy would be lost for a write that never
  // happened.
  EXPECT_FALSE(storage.WriteKeepingBackup("gamedata.dat", "fourth", "gamedata.dat.bak"));
  EXPECT_EQ(storage.Read("gamedata.dat").value_or(""), "third");
  EXPECT_EQ(storage.Read("gamedata.dat.bak").value_or(""), "second");
}

// The real calls, each recorded with the names of the files it touches.
struct RecordingFiles : PosixFiles {
  // Mutable because the overridden calls are const.
  mutable std::vector<std::string> calls;
  // The system hands out descriptor numbers again after a close, so an entry is valid only until
  // the next open that returns the same number and overwrites it.
  mutable std::map<int, std::string> names;  // open descriptors
  // Only the last part of a path is kept, which leaves the temporary folder's location out of the
  // expected lists.
  static std::string N(const fs::path& p) { return p.filename().string(); }
  void Note(std::string call) const { calls.push_back(std::move(call)); }
  // The real open runs first because its descriptor is the key for the name. The other overrides
  // take their note before the real call. Either way a call that fails is recorded too.
  int Open(const fs::path& p, int flags, mode_t mode) const override {
    const int fd = PosixFiles::Open(p, flags, mode);
    names[fd] = N(p);
    Note("open " + N(p));
    return fd;
  }
  bool WriteAll(int fd, std::string_view b) const override {
    Note("write " + names[fd]);
    return PosixFiles::WriteAll(fd, b);
  }
  bool Chmod(int fd, mode_t mode) const override {
    Note("chmod " + names[fd]);
    return PosixFiles::Chmod(fd, mode);
  }
  bool Sync(int fd) const override {
    Note("fsync " + names[fd]);
    return PosixFiles::Sync(fd);
  }
  bool Close(int fd) const override {
    Note("close " + names[fd]);
    return PosixFiles::Close(fd);
  }
  bool Rename(const fs::path& a, const fs::path& b) const override {
    Note("rename " + N(a) + " " + N(b));
    return PosixFiles::Rename(a, b);
  }
  bool Link(const fs::path& a, const fs::path& b) const override {
    Note("link " + N(a) + " " + N(b));
    return PosixFiles::Link(a, b);
  }
  bool Unlink(const fs::path& p) const override {
    Note("unlink " + N(p));
    return PosixFiles::Unlink(p);
  }
  void SyncFolder(const fs::path& f) const override {
    Note("fsync folder " + N(f));
    PosixFiles::SyncFolder(f);
  }
};

TEST_F(PosixStorageTest, AWriteIsFlushedBeforeItsRenameAndTheFolderAfter) {
  // The data is on disk before the rename makes it the file, and the rename is on disk before
  // the write reports success: a power cut anywhere leaves the old file or the new one.
  TempFolder elsewhere;
  { std::ofstream(elsewhere.Path() / "real.dat") << "old"; }
  // The link and its target lie in different folders, which shows which of the two is flushed
  // after the rename.
  fs::create_symlink(elsewhere.Path() / "real.dat", Path("linked.dat"));
  ASSERT_TRUE(storage.Write("plain.dat", "old"));
  const std::string folder = RecordingFiles::N(dir.Path());
  const std::string linkFolder = RecordingFiles::N(elsewhere.Path());
  struct Case {
    const char* name;
    std::vector<std::string> calls;
  };
  // A new file has no mode to copy and nothing to back up, so its list is the shortest. When a
  // file is replaced, the backup is a hard link to the old one, made under a temporary name and
  // renamed over the previous backup. The unlink comes first because link fails on a name that
  // exists. The old file keeps its own name until the last rename, so there is no moment without
  // one. For a linked file the backup is named after the link, the temporary file after the
  // target.
  const Case cases[] = {
      {"new.dat",
       {"open new.dat.tmp", "write new.dat.tmp", "fsync new.dat.tmp", "close new.dat.tmp", "rename new.dat.tmp new.dat",
        "fsync folder " + folder}},
      {"plain.dat",
       {"open plain.dat.tmp", "chmod plain.dat.tmp", "write plain.dat.tmp", "fsync plain.dat.tmp",
        "close plain.dat.tmp", "unlink plain.dat.bak.tmp", "link plain.dat plain.dat.bak.tmp",
        "rename plain.dat.bak.tmp plain.dat.bak", "rename plain.dat.tmp plain.dat", "fsync folder " + folder}},
      {"linked.dat",
       {"open real.dat.tmp", "chmod real.dat.tmp", "write real.dat.tmp", "fsync real.dat.tmp", "close real.dat.tmp",
        "unlink linked.dat.bak.tmp", "link real.dat linked.dat.bak.tmp", "rename linked.dat.bak.tmp linked.dat.bak",
        "rename real.dat.tmp real.dat", "fsync folder " + linkFolder}},
  };
  RecordingFiles files;
  storage.SetFiles(files);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The storage keeps using this same recorder, so the calls of the previous case are dropped
    // first.
    files.calls.clear();
    ASSERT_TRUE(storage.WriteKeepingBackup(c.name, "new", std::string(c.name) + ".bak"));
    EXPECT_EQ(files.calls, c.calls);
    EXPECT_EQ(storage.Read(c.name).value_or(""), "new");
  }
  files.calls.clear();
  ASSERT_TRUE(storage.Move("plain.dat.bak", "moved.dat"));
  // Moving needs no data flush, as no bytes are written; only the changed folder entry has to
  // reach the disk.
  EXPECT_EQ(files.calls, (std::vector<std::string>{"rename plain.dat.bak moved.dat", "fsync folder " + folder}));
  // The recorder is local to this test while the storage belongs to the fixture and outlives it,
  // so the ordinary calls are put back.
  storage.SetFiles(PosixFiles::System());
}

TEST_F(PosixStorageTest, MoveNeverReplacesAFile) {
  ASSERT_TRUE(storage.Write("a", "A"));
  ASSERT_TRUE(storage.Write("b", "B"));
  // POSIX rename silently replaces an existing target, so the refusal has to come from Move. The
  // source stays too, as the next move of "a" shows.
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
         // The file begins with an entry for "a" holding 5, and the filler alone reaches the
         // limit, so the total is 22 bytes over. A loader that took only the first part would
         // answer 5 instead of the default 7.
         out << "verdant-prefs 1\ni\ta\t5\n";
         out << std::string(PrefsFile::kMaxFileBytes, '#');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    PosixStorage s(folder.Path());
    c.plant(folder.Path() / PrefsFile::kFileName);
    std::vector<std::string> lines;
    // The sink refers to the local list, so the old one is put back right after the load, before
    // the list goes out of scope and before anything else can add lines.
    Log::Sink old = Log::SetSink([&](Log::Level, std::string_view m) { lines.emplace_back(m); });
    PrefsFile prefs(&s);
    prefs.Load();
    Log::SetSink(std::move(old));
    EXPECT_EQ(prefs.GetInt("a", 7), 7) << c.what;
    EXPECT_EQ(lines.size(), 1u) << c.what;
  }
}

}  // namespace
}  // namespace verdant
