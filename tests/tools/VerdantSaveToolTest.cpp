// Runs the built verdant-save program on files in a scratch folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/SaveFormat.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveSamples.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

// Each test works in its own folder, and a run replaces out_ and err_, so checks on one run's
// messages must come before the next Run call.
class VerdantSaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef VERDANT_SAVE_TOOL
    // The skip also keeps the test body from running, and dir_ stays empty, which TearDown relies
    // on.
    GTEST_SKIP() << "verdant-save is not built";
#else
    std::string pattern = (fs::temp_directory_path() / "verdant-save-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer, and dir_
    // is set only once the folder exists.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
#endif
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs the tool with `args` (already quoted); returns its exit code, keeps stdout and stderr.
  int Run(const std::string& args) {
#ifdef VERDANT_SAVE_TOOL
    // The paths are in single quotes for the shell, while args goes in as it is so that the shell
    // splits it into separate arguments.
    const std::string command =
        std::string("'") + VERDANT_SAVE_TOOL + "' " + args + " >'" + Path("out.txt") + "' 2>'" + Path("err.txt") + "'";
    const int status = std::system(command.c_str());
    out_ = Read("out.txt");
    err_ = Read("err.txt");
    // The two capture files go away again so that FileCount sees just what the test and the tool
    // left behind.
    fs::remove(Path("out.txt"));
    fs::remove(Path("err.txt"));
    // std::system returns a wait status, not the exit code itself, so the code has to be unpacked;
    // -1 matches none of the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    (void)args;
    return -1;
#endif
  }

  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }
  std::string Quoted(const std::string& name) const { return "'" + Path(name) + "'"; }

  // A file that is missing or cannot be opened reads as an empty string, not as a failure.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // tool is started.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  size_t FileCount() const {
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) n += entry.is_regular_file() ? 1 : 0;
    return n;
  }

  std::string dir_;
  std::string out_;
  std::string err_;
};

TEST_F(VerdantSaveToolTest, WrongUsageShowsUsageAndExitsWithTwo) {
  // "export --force a" has as many words as a valid export; code 2 instead of 3, the code for a
  // missing file, shows that the option was not taken for a file name.
  for (const char* args : {"", "frobnicate", "export", "import onlyone.json", "export a b c", "export --force a"}) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_NE(err_.find("usage: verdant-save export SAVE [OUT.json]"), std::string::npos) << args;
  }
  // Help that was asked for goes to stdout with code 0, whereas the usage text after a mistake
  // goes to stderr.
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(out_.find("usage:"), std::string::npos);
  EXPECT_NE(out_.find("gamedata.dat"), std::string::npos) << "the help names the save file";
  EXPECT_NE(out_.find("~/.local/share/verdant"), std::string::npos) << "and where the game keeps it";
}

TEST_F(VerdantSaveToolTest, ExportWritesTheJsonMirror) {
  const GameData game = samples::LargeGame();
  Write("gamedata.dat", SaveFormat::Write(game));
  ASSERT_EQ(Run("export " + Quoted("gamedata.dat")), 0) << err_;
  // ordered_json compares members in sequence, so a mirror with the right values in another order
  // fails too.
  EXPECT_EQ(nlohmann::ordered_json::parse(out_), SaveJson::ToJson(game));
  ASSERT_EQ(Run("export " + Quoted("gamedata.dat") + " " + Quoted("save.json")), 0) << err_;
  EXPECT_EQ(nlohmann::ordered_json::parse(Read("save.json")), SaveJson::ToJson(game));
}

TEST_F(VerdantSaveToolTest, ImportReplacesTheSaveAndLeavesNoTemporaryFile) {
  Write("gamedata.dat", SaveFormat::Write(samples::NewGame()));
  ASSERT_EQ(Run("export " + Quoted("gamedata.dat") + " " + Quoted("save.json")), 0) << err_;
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(Read("save.json"));
  // Changing one number in the exported text proves that the save read back below came from the
  // JSON and is not the old file left in place.
  j["playerData"]["gold"] = 123456789;
  Write("save.json", j.dump());
  ASSERT_EQ(Run("import " + Quoted("save.json") + " " + Quoted("gamedata.dat")), 0) << err_;
  const SaveResult<GameData> read = SaveFormat::Read(Read("gamedata.dat"));
  ASSERT_TRUE(read.Ok()) << read.error.ToString();
  EXPECT_EQ(read.value->playerData->gold, 123456789);
  // The two files are gamedata.dat and save.json; a temporary file left by the import would make
  // three.
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(VerdantSaveToolTest, RefusedImportWritesNothing) {
  const std::string original = SaveFormat::Write(samples::NewGame());
  Write("gamedata.dat", original);
  nlohmann::ordered_json j = SaveJson::ToJson(samples::NewGame());
  // Plant 3 is replaced whole, and the fraction 2.5 must be refused instead of rounded, with the
  // full path to the member in the message.
  j["gardenData"]["plantDatas"][3] = {{"id", 1},          {"generation", 1},     {"level", 2.5},
                                      {"inGarden", true}, {"inPlantShop", true}, {"inPlantInventory", false}};
  Write("bad.json", j.dump());
  EXPECT_EQ(Run("import " + Quoted("bad.json") + " " + Quoted("gamedata.dat")), 1);
  EXPECT_NE(err_.find("gardenData.plantDatas[3].level: expected a 32-bit integer"), std::string::npos) << err_;
  // This text breaks off after the colon, so it fails as JSON before there is a member to complain
  // about.
  Write("broken.json", "{\"playerData\": ");
  EXPECT_EQ(Run("import " + Quoted("broken.json") + " " + Quoted("gamedata.dat")), 1);
  EXPECT_NE(err_.find("not valid JSON"), std::string::npos) << err_;
  EXPECT_EQ(Read("gamedata.dat"), original);
  // The three are the save and the two refused inputs.
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(VerdantSaveToolTest, ADeeplyNestedImportIsRefusedLikeAShallowOne) {
  const std::string original = SaveFormat::Write(samples::NewGame());
  Write("gamedata.dat", original);
  // Both texts are well-formed JSON, depth 3 giving [[[]]] for playerData, so the refusal concerns
  // their shape. At 100000 levels, code that recurses once per level could run out of stack, and a
  // crash would not give exit code 1.
  for (const size_t depth : {size_t{3}, size_t{100000}}) {
    SCOPED_TRACE(depth);
    Write("deep.json", "{\"playerData\": " + std::string(depth, '[') + std::string(depth, ']') + ", \"spinData\": 1}");
    EXPECT_EQ(Run("import " + Quoted("deep.json") + " " + Quoted("gamedata.dat")), 1) << err_;
    EXPECT_NE(err_.find("refused, nothing written"), std::string::npos) << err_;
  }
  EXPECT_EQ(Read("gamedata.dat"), original);
}

TEST_F(VerdantSaveToolTest, ADamagedFilesNamesReachTheTerminalEscaped) {
  std::string bytes = SaveFormat::Write(samples::NewGame());
  // The literal is split because a hex escape takes every hex digit after it, and the c of
  // currentExp would join it. The byte 0x0A is ten, the length of the name.
  const std::string name =
      "\x0A"
      "currentExp";
  const size_t at = bytes.find(name);
  ASSERT_NE(at, std::string::npos);
  // The new name is ten bytes as well: five for the colour sequence, four letters and the bell.
  // The leading 0x0A still fits and everything after it stays at its old offset.
  bytes.replace(at, name.size(), "\x0A\x1b[41mPWNX\x07");
  Write("gamedata.dat", bytes);
  EXPECT_EQ(Run("export " + Quoted("gamedata.dat")), 1);
  EXPECT_NE(err_.find("member \"\\x1b[41mPWNX\\x07\""), std::string::npos) << err_;
  // Newline is the one control character allowed. The cast keeps bytes from 0x80 up from counting
  // as negative where char is signed.
  for (const char c : err_) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << static_cast<int>(c);
  // A JSON key typed with an escape is quoted the same way when import refuses it.
  nlohmann::ordered_json j = SaveJson::ToJson(samples::NewGame());
  // dump() writes control characters as JSON escapes, so they turn into raw bytes only when the
  // tool parses the file.
  j["playerData"]["\x1b]0;owned\x07"] = 1;
  Write("keyed.json", j.dump());
  EXPECT_EQ(Run("import " + Quoted("keyed.json") + " " + Quoted("gamedata.dat")), 1);
  EXPECT_NE(err_.find("unknown member \"\\x1b]0;owned\\x07\""), std::string::npos) << err_;
  EXPECT_EQ(err_.find('\x1b'), std::string::npos) << err_;
}

TEST_F(VerdantSaveToolTest, UnreadableInputsGiveDistinctExitCodes) {
  Write("garbage.dat", "not a save at all");
  // Code 1 means the content was refused and 3 that a file could not be read; garbage.dat exists,
  // so it gets 1.
  EXPECT_EQ(Run("export " + Quoted("garbage.dat")), 1);
  EXPECT_NE(err_.find("is not a readable save: byte 0"), std::string::npos) << err_;
  EXPECT_EQ(Run("export " + Quoted("missing.dat")), 3);
  EXPECT_EQ(Run("import " + Quoted("missing.json") + " " + Quoted("gamedata.dat")), 3);
  // An import whose source is missing must not create its target either.
  EXPECT_FALSE(fs::exists(Path("gamedata.dat")));
}

}  // namespace
}  // namespace verdant
