// Where the game finds its content when it starts: --data, beside the executable, the installed
// share folder, and the source tree only for a developer build run from its build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ContentFolder.h"
#include "platform/headless/TempFolder.h"
#include "platform/posix/InstallFolders.h"

namespace verdant {
namespace {
namespace fs = std::filesystem;

// Makes a folder that passes for game content: settings.json is what marks it, and an empty JSON
// object is enough here. The temporary stream closes at the end of its statement, so the file is
// on disk before any lookup.
void MakeContent(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "settings.json") << "{}";
}

TEST(ContentFolderTest, TheFoldersAreTriedInOrderAndAMissingOneNamesThemAll) {
  struct Case {
    const char* name;
    bool beside;         // <root>/bin/data holds content
    bool share;          // <root>/share/verdant/data holds content
    bool emptyBeside;    // <root>/bin/data exists without settings.json
    const char* expect;  // folder found, relative to root; "" when none
  };
  // In the third row bin/data exists but lacks settings.json, so the search must go on to
  // share/verdant/data. A check for the folder alone would stop too early.
  const Case cases[] = {
      {"beside the executable first", true, true, false, "bin/data"},
      {"then the installed share folder", false, true, false, "share/verdant/data"},
      {"a data folder without content is passed over", false, true, true, "share/verdant/data"},
      {"nowhere", false, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A root per case, so folders made for one row cannot satisfy the next.
    TempFolder root;
    const fs::path bin = root.Path() / "bin";
    fs::create_directories(bin);
    if (c.beside) MakeContent(bin / "data");
    if (c.emptyBeside) fs::create_directories(bin / "data");
    if (c.share) MakeContent(root.Path() / "share" / "verdant" / "data");
    fs::path found;
    std::string error;
    // nullopt stands for no --data given; bin plays the executable's folder, and the share folder
    // is found as its sibling.
    const bool ok = ContentFolder::Locate(std::nullopt, bin, found, error);
    // An empty expect starts with the terminating zero, so the "nowhere" row takes the else
    // branch.
    if (*c.expect) {
      ASSERT_TRUE(ok) << c.name << ": " << error;
      EXPECT_EQ(found, fs::weakly_canonical(root.Path() / c.expect)) << c.name;
    } else {
      EXPECT_FALSE(ok) << c.name;
      // weakly_canonical also accepts paths that do not exist, as the share folder does not in
      // this row.
      const std::string beside = fs::weakly_canonical(bin / "data").string();
      const std::string share = fs::weakly_canonical(root.Path() / "share" / "verdant" / "data").string();
      EXPECT_NE(error.find(beside), std::string::npos) << error;
      EXPECT_NE(error.find(share), std::string::npos) << error;
      EXPECT_NE(error.find("--data"), std::string::npos) << error;
    }
  }
}

TEST(ContentFolderTest, AGivenFolderIsUsedAsItIsOrRefusedByName) {
  TempFolder root;
  MakeContent(root.Path() / "mine");
  fs::path found;
  std::string error;
  ASSERT_TRUE(ContentFolder::Locate(root.Path() / "mine", root.Path() / "bin", found, error)) << error;
  // Compared without weakly_canonical, unlike the searched folders: a given path must come back
  // unchanged.
  EXPECT_EQ(found, root.Path() / "mine");
  EXPECT_FALSE(ContentFolder::Locate(root.Path() / "nowhere", root.Path() / "bin", found, error));
  EXPECT_NE(error.find((root.Path() / "nowhere").string()), std::string::npos) << error;
}

TEST(InstallFoldersTest, OnlyAnExecutableInsideTheBuildFolderLooksAtTheSourceTree) {
  const fs::path sources = fs::weakly_canonical(fs::path(VERDANT_SOURCE_DIR) / "data");
  TempFolder elsewhere;
  for (const fs::path& c : InstallFolders::Candidates("data", elsewhere.Path() / "bin")) {
    EXPECT_NE(c, sources) << "an installed game must not read the source tree";
  }
  EXPECT_FALSE(InstallFolders::InBuildFolder(elsewhere.Path() / "bin"));

  const fs::path exeDir = InstallFolders::ExecutableDir();  // this test runs from the build folder
  // The source tree is a candidate only for a build folder, so the checks below mean nothing if
  // this fails.
  ASSERT_TRUE(InstallFolders::InBuildFolder(exeDir));
  const std::vector<fs::path> candidates = InstallFolders::Candidates("data", exeDir);
  // Calling back() on an empty vector is undefined, hence the assertion first.
  ASSERT_FALSE(candidates.empty());
  // The source tree comes last, so the other candidates are preferred to it.
  EXPECT_EQ(candidates.back(), sources);
}

}  // namespace
}  // namespace verdant
