/*
 * Turns the command line into an AppOptions in one pass from left to right, stopping at the first
 * argument it cannot accept. Each argument is split into a name and an optional inline value, then
 * matched against a chain of names whose branches share two small helpers: one fetches a value,
 * the other refuses one. Numbers are range-checked as they are read, while the rule that ties two
 * options together waits until the loop is over, so their order does not matter. The usage text is
 * written by hand, apart from the parser and the defaults in the header, so a change to an option
 * has to be made in each.
 */
#include "app/AppOptions.h"

#include <charconv>

namespace verdant {
namespace {
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;
// At 1/60 s a frame this is about 4.6 hours of play.
constexpr int kMaxCaptureFrames = 1000000;

// The whole string must be the number: "12x" parses as 12 but leaves p short of the end, so it
// fails, with 12 already stored in out. Empty text, a leading plus or space and overflow fail too.
// A minus sign is accepted, so callers check the range themselves.
bool ParseInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

// Splits at the first x of either case: "540x960" gives 540 and 960, while "540x960x2" fails
// because "960x2" is not a whole number. w may already be set when h fails.
bool ParseSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h);
}
}  // namespace

std::string AppOptions::Usage(std::string_view program) {
  std::string u = "usage: ";
  u += program;
  u += " [options]\n"
       "\n"
       "  --data-dir DIR        keep the save and preferences in DIR\n"
       "                        (default $XDG_DATA_HOME/verdant or ~/.local/share/verdant)\n"
       "  --data DIR            read the game's content (plants, items, ...) from DIR\n"
       "  --assets DIR          read pictures, sounds and fonts from DIR\n"
       "  --size WxH            window size in window coordinates (default 540x960)\n"
       "  --capture FILE.png    write a frame to FILE.png and quit\n"
       "  --capture-frames N    the frame to capture (default 1); frames are exactly 1/60 s\n"
       "  --input FILE          scripted pointer input, one event per line, in frame order:\n"
       "                        <frame> down|move|up <x> <y> | <frame> back | <frame> scroll <d>\n"
       "                        x and y in pixels of the picture from its top-left; each down\n"
       "                        needs its up before the next down; scroll d is in mouse-wheel\n"
       "                        steps, positive towards the user: the list under the pointer\n"
       "                        moves up, showing what is below (60 reference pixels a step);\n"
       "                        <frame> key tab|shift-tab|enter|up|down|left|right presses a key\n"
       "  --software            use SDL's software renderer\n"
       "  --mute                no sound\n"
       "  --link CODE           join the player whose other device showed CODE (Settings, Link\n"
       "                        another device): this device gets the same board and cloud save\n"
       "  --debug               show the debug toggle and its panel of test buttons\n"
       "  --startup-report      print how long each start-up phase took and quit once the\n"
       "                        first frame is on screen\n"
       "  --help                show this and quit\n";
  return u;
}

AppOptions::Result AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
  // Starts from the defaults, so nothing the caller had in out survives. After an Error it may
  // hold the options read so far.
  out = AppOptions{};
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    // Only double-dash arguments are split, at the first '=', so a value may itself contain one:
    // "--data=a=b" gives "a=b".
    if (arg.starts_with("--")) {
      if (size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    auto value = [&](std::string_view& v) {
      if (inlineValue) {
        v = *inlineValue;
      } else if (i + 1 < argc) {
        // Moving the loop's own index on consumes the value, so the next turn does not read it as
        // an option.
        v = argv[++i];
      } else {
        error = "option " + std::string(name) + " needs a value";
        return false;
      }
      // Catches both "--size=" and an empty argument after the name.
      if (v.empty()) {
        error = "option " + std::string(name) + " needs a value";
        return false;
      }
      return true;
    };
    // Refuses "--mute=1", and "--mute=" as well, since an empty inline value still counts as
    // given.
    auto flag = [&]() {
      if (inlineValue) {
        error = "option " + std::string(name) + " takes no value";
        return false;
      }
      return true;
    };
    std::string_view v;
    if (name == "--help" || name == "-h") {
      if (!flag()) return Result::Error;
      // Returns at once: later arguments are not looked at, but a mistake before this one has
      // already been reported.
      return Result::Help;
    } else if (name == "--data-dir") {
      if (!value(v)) return Result::Error;
      out.dataDir = std::filesystem::path(v);
    } else if (name == "--data") {
      if (!value(v)) return Result::Error;
      out.contentDir = std::filesystem::path(v);
    } else if (name == "--assets") {
      if (!value(v)) return Result::Error;
      out.assetsDir = std::filesystem::path(v);
    } else if (name == "--capture") {
      if (!value(v)) return Result::Error;
      out.capture = std::filesystem::path(v);
    } else if (name == "--input") {
      if (!value(v)) return Result::Error;
      out.input = std::filesystem::path(v);
    } else if (name == "--capture-frames") {
      if (!value(v)) return Result::Error;
      // The parse must come first, as the range tests read the number it stores.
      if (!ParseInt(v, out.captureFrames) || out.captureFrames < 1 || out.captureFrames > kMaxCaptureFrames) {
        error = "--capture-frames expects a whole number from 1 to " + std::to_string(kMaxCaptureFrames) + ", not '" +
                std::string(v) + "'";
        return Result::Error;
      }
      framesGiven = true;
    } else if (name == "--size") {
      if (!value(v)) return Result::Error;
      if (!ParseSize(v, out.width, out.height) || out.width < kMinSide || out.height < kMinSide ||
          out.width > kMaxSide || out.height > kMaxSide) {
        error = "--size expects WxH with sides from " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                ", not '" + std::string(v) + "'";
        return Result::Error;
      }
    } else if (name == "--software") {
      if (!flag()) return Result::Error;
      out.software = true;
    } else if (name == "--mute") {
      if (!flag()) return Result::Error;
      out.mute = true;
    } else if (name == "--link") {
      if (!value(v)) return Result::Error;
      out.linkCode = std::string(v);
    } else if (name == "--debug") {
      if (!flag()) return Result::Error;
      out.debug = true;
    } else if (name == "--startup-report") {
      if (!flag()) return Result::Error;
      out.startupReport = true;
    } else if (arg.starts_with("-")) {
      error = "unknown option '" + std::string(name) + "'";
      return Result::Error;
    } else {
      error = "unexpected argument '" + std::string(arg) + "'";
      return Result::Error;
    }
  }
  // Checked after the loop so that --capture-frames may come before --capture.
  if (framesGiven && !out.capture) {
    error = "--capture-frames needs --capture FILE.png";
    return Result::Error;
  }
  // The default of 0 means no capture, so a capture without a frame number has to be given its
  // first frame here.
  if (out.capture && !framesGiven) out.captureFrames = 1;
  return Result::Run;
}

}  // namespace verdant
