/*
 * Feeds argument lists to AppOptions::Parse and checks its three results: Run with the fields
 * filled in, Help, and Error with a message. ParseArgs puts the program name in front, so the
 * lists hold only what a user would type after it. The last checks pin wording of the usage text.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace verdant {
namespace {

// The list is taken by value, so the insertion does not touch the caller's copy. Unlike the argv
// of main, it has no null pointer after the last argument, so Parse has to stop at the count.
AppOptions::Result ParseArgs(std::vector<const char*> args, AppOptions& out, std::string& error) {
  args.insert(args.begin(), "verdant");
  return AppOptions::Parse(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(AppOptionsTest, ReadsEveryOptionInBothForms) {
  AppOptions o;
  std::string error;
  // Values come both as the next argument (--data-dir /tmp/d) and joined with an equals sign
  // (--assets=/tmp/a).
  ASSERT_EQ(ParseArgs({"--data-dir", "/tmp/d", "--assets=/tmp/a", "--size", "720x1280", "--capture", "out.png",
                       "--capture-frames=30", "--input", "taps.txt", "--software", "--mute", "--debug"},
                      o, error),
            AppOptions::Result::Run)
      << error;
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.assetsDir, std::filesystem::path("/tmp/a"));
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.capture, std::filesystem::path("out.png"));
  EXPECT_EQ(o.captureFrames, 30);
  EXPECT_EQ(o.input, std::filesystem::path("taps.txt"));
  EXPECT_TRUE(o.software);
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.debug);

  // Reuses the options filled above: each parse must start again from the defaults, or debug and
  // the 720x1280 size would still be set.
  ASSERT_EQ(ParseArgs({}, o, error), AppOptions::Result::Run);
  EXPECT_FALSE(o.debug) << "a player's game has no debug panel";
  EXPECT_EQ(o.width, 540);
  EXPECT_EQ(o.height, 960);
  EXPECT_EQ(o.captureFrames, 0);
  // Naming a capture without a frame count means one frame; with no capture the count stays 0.
  ASSERT_EQ(ParseArgs({"--capture", "x.png"}, o, error), AppOptions::Result::Run);
  EXPECT_EQ(o.captureFrames, 1);
  EXPECT_EQ(ParseArgs({"--data-dir", "d", "--help"}, o, error), AppOptions::Result::Help);
  EXPECT_EQ(ParseArgs({"-h"}, o, error), AppOptions::Result::Help);
}

TEST(AppOptionsTest, RefusesWrongOptionsWithAMessage) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // An unknown option is reported without its "=1" part. Sizes that are well formed but out of
  // range, 10x10 and 99999x960, get the same message as malformed ones. The frame counts "0" and
  // "ten" come with --capture so that the count is the only thing wrong, while 5 is a good count
  // that lacks its capture.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--assets="}, "--assets needs a value"},
      {{"--size", "540"}, "--size expects WxH"},
      {{"--size", "540x"}, "--size expects WxH"},
      {{"--size", "10x10"}, "--size expects WxH"},
      {{"--size", "-540x960"}, "--size expects WxH"},
      {{"--size", "99999x960"}, "--size expects WxH"},
      {{"--capture-frames", "0", "--capture", "a.png"}, "--capture-frames expects"},
      {{"--capture-frames", "ten", "--capture", "a.png"}, "--capture-frames expects"},
      {{"--capture-frames", "5"}, "--capture-frames needs --capture"},
      {{"--software=yes"}, "--software takes no value"},
      {{"--debug=1"}, "--debug takes no value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    // Fresh for each case, so a message left by one cannot satisfy the next.
    AppOptions o;
    std::string error;
    EXPECT_EQ(ParseArgs(c.args, o, error), AppOptions::Result::Error) << c.args.front();
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
  EXPECT_NE(AppOptions::Usage("verdant").find("--capture-frames N"), std::string::npos);
  EXPECT_NE(AppOptions::Usage("verdant").find("--debug"), std::string::npos);
  // The script's scroll: which way and how far.
  EXPECT_NE(AppOptions::Usage("verdant").find("scroll d is in mouse-wheel\n"), std::string::npos);
  // The line breaks in the expected text also fix where the usage text wraps, so rewrapping that
  // paragraph means changing these strings.
  EXPECT_NE(AppOptions::Usage("verdant").find("steps, positive towards the user: the list under the pointer\n"),
            std::string::npos);
  EXPECT_NE(AppOptions::Usage("verdant").find("moves up, showing what is below (60 reference pixels a step);"),
            std::string::npos);
}

}  // namespace
}  // namespace verdant
