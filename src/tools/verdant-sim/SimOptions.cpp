/*
 * Turns the command line into a SimOptions, or into a single error line at the first argument that
 * does not fit. ParseSimOptions walks the arguments once, left to right, starting from built-in
 * defaults that later options overwrite, and hands the structured values to ParseUntil, ParseAway
 * and, through it, ParseSpan. Numbers are accepted only when the whole text is consumed, so
 * trailing characters are errors. Strategy names and file paths pass through unchecked; an unknown
 * strategy surfaces only when RunSimulation throws.
 */
#include "SimOptions.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace verdant {

const char* const SIM_USAGE =
    "usage: verdant-sim [options]\n"
    "  plays the real game headless with a simulated player and reports its progress\n"
    "\n"
    "  --strategy NAME[,NAME...]  idle, casual, greedy, tapper, or all (default greedy)\n"
    "  --until level=N|hours=H    stop at a level or after hours of play; both, comma-joined:\n"
    "                             whichever comes first (default level=30,hours=168)\n"
    "  --seed N                   the game's random draws (default 1)\n"
    "  --taps-per-second X        the tapper's taps (default 5)\n"
    "  --away \"A every P\"         closes the game for A in every P (e.g. \"8h every 24h\"); the\n"
    "                             idle reward pays for it as the game does\n"
    "  --adverts watched|never    whether the player watches the advertisements the game offers (the\n"
    "                             wheel's when it has nothing else to do; default never)\n"
    "  --without LIST             leaves parts alone: watering,fertilizer,pesticide,scarecrow,\n"
    "                             chests,butterflies\n"
    "  --csv FILE                 one row per game minute\n"
    "  --chart FILE.svg           level against time (log scale), one line per strategy\n"
    "  --report                   a Markdown table of time to levels 5..30 and the wall\n"
    "  --from SAVE                continue a save (gamedata.dat)\n"
    "  --save-to FILE             the game's save at the end (one strategy only)\n"
    "  --step                     run every frame instead of skipping idle ones\n"
    "  --check-baseline FILE      plays the balance baseline's runs and compares (exit 1 if moved)\n"
    "  --write-baseline FILE      plays them and writes FILE\n"
    "\n"
    "exit codes: 0 done, 1 the baseline moved, 2 wrong usage, 3 file could not be read or written\n";

// Sums number-and-unit pairs from left to right, so "1h30m" gives 3600 + 1800 = 5400. Units may
// repeat or come in any order. A sign, a space or an exponent fails, because only digits and dots
// are collected before the unit letter.
std::optional<double> ParseSpan(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double total = 0.0;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
    // Fails when no number stands before the unit ("h") or no unit follows the number ("90"). The
    // second test also keeps text[j] below within bounds.
    if (j == i || j == text.size()) return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + j, value);
    // The digit scan lets several dots through; from_chars stops at the second one, so "1.2.3s" is
    // rejected here because end falls short of j.
    if (ec != std::errc{} || end != text.data() + j || !std::isfinite(value)) return std::nullopt;
    double unit = 0.0;
    switch (text[j]) {
      case 's': unit = 1.0; break;
      case 'm': unit = 60.0; break;
      case 'h': unit = 3600.0; break;
      case 'd': unit = 86400.0; break;
      default: return std::nullopt;
    }
    total += value * unit;
    i = j + 1;
  }
  // A zero span such as "0s" is refused, so callers can rely on a positive result of at most 1e9
  // seconds.
  if (!(total > 0.0) || total > 1e9) return std::nullopt;
  return total;
}

// Writes away and cycle only on success; on failure they keep their values and error is set.
// Missing words leave p empty, which ParseSpan turns into nullopt, and a fourth word is refused by
// the extraction into rest.
bool ParseAway(const std::string& text, double& away, double& cycle, std::string& error) {
  std::istringstream words(text);
  std::string a, every, p, rest;
  words >> a >> every >> p;
  const std::optional<double> as = ParseSpan(a), ps = ParseSpan(p);
  if (every != "every" || !as || !ps || (words >> rest)) {
    error = "--away wants \"A every P\" with spans like 90s, 15m, 8h, 2d (got \"" + text + "\")";
    return false;
  }
  // Equality is refused too: RunSimulation plays for cycle minus away seconds, and a difference of
  // zero would make it schedule no absences at all.
  if (*as >= *ps) {
    error = "--away: the absence must be shorter than its cycle (got \"" + text + "\")";
    return false;
  }
  away = *as;
  cycle = *ps;
  return true;
}

// Each comma-separated part sets one limit, and a repeated key overwrites the earlier one. The
// outputs may already be changed when this returns false.
bool ParseUntil(const std::string& text, int32_t& level, double& seconds, std::string& error) {
  // Clearing both first means that a limit which is not named is off, since RunSimulation reads 0
  // as none: "level=10" also drops the default of 168 hours.
  level = 0;
  seconds = 0.0;
  // getline yields no empty part after a final comma, so "level=5," would otherwise pass. An empty
  // part in the middle fails below, as its key is empty.
  if (text.empty() || text.back() == ',') {
    error = "--until wants level=N or hours=H (got \"" + text + "\")";
    return false;
  }
  std::istringstream parts(text);
  std::string part;
  bool any = false;
  while (std::getline(parts, part, ',')) {
    const size_t eq = part.find('=');
    const std::string key = eq == std::string::npos ? part : part.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : part.substr(eq + 1);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    const bool number = !value.empty() && ec == std::errc{} && end == value.data() + value.size() && std::isfinite(v);
    // The value is parsed as a double, so "5.5" has to be refused by the floor test. The range
    // test comes before the cast and keeps it within int32_t.
    if (key == "level" && number && v >= 2 && v <= 1000 && v == std::floor(v)) {
      level = static_cast<int32_t>(v);
    } else if (key == "hours" && number && v > 0 && v <= 24 * 365) {
      seconds = v * 3600.0;
    } else {
      error = "--until wants level=N (2..1000) or hours=H (up to a year), comma-joined (got \"" + text + "\")";
      return false;
    }
    any = true;
  }
  if (!any) {
    error = "--until wants level=N or hours=H";
    return false;
  }
  return true;
}

// Flags without a value are handled first and skip the rest of the loop body. Asking for help does
// not stop the parsing, so a bad argument after it still yields an error.
SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
  SimOptions o;
  o.run.untilLevel = 30;
  o.run.untilSeconds = 168 * 3600.0;
  auto fail = [](std::string e) { return SimOptionsResult{std::nullopt, std::move(e)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      o.help = true;
      continue;
    }
    if (a == "--report") {
      o.report = true;
      continue;
    }
    if (a == "--step") {
      o.run.jump = false;
      continue;
    }
    // An option that takes a value needs an entry here and a branch below. Without the entry it is
    // reported as unknown; without the branch its value would be consumed and ignored.
    static const char* const kWithValue[] = {
        "--strategy", "--until", "--seed", "--taps-per-second", "--away",           "--adverts",       "--without",
        "--csv",      "--chart", "--from", "--save-to",         "--check-baseline", "--write-baseline"};
    bool known = false;
    for (const char* k : kWithValue) known = known || a == k;
    if (!known) return fail("unknown option " + a + " (see --help)");
    if (i + 1 >= args.size()) return fail(a + " needs a value");
    // The next argument is the value whatever it looks like, even if it starts with dashes.
    // Advancing i keeps the loop from reading it again as an option.
    const std::string& v = args[++i];
    std::string error;
    if (a == "--strategy") {
      // Drops the default "greedy" or the names from an earlier --strategy, so the last list wins.
      o.strategies.clear();
      std::istringstream names(v);
      std::string name;
      while (std::getline(names, name, ',')) o.strategies.push_back(name);
      if (o.strategies.empty()) return fail("--strategy needs a name");
    } else if (a == "--until") {
      if (!ParseUntil(v, o.run.untilLevel, o.run.untilSeconds, error)) return fail(error);
    } else if (a == "--seed") {
      uint64_t seed = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      // Parsing into an unsigned type rejects a minus sign, and a number beyond 64 bits sets ec.
      if (v.empty() || ec != std::errc{} || end != v.data() + v.size())
        return fail("--seed wants a whole number, got " + v);
      o.run.seed = seed;
    } else if (a == "--taps-per-second") {
      double x = 0.0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
      // Written as !(x >= 0.0) so that "nan", which from_chars accepts, fails as well; infinity
      // fails the upper bound.
      if (v.empty() || ec != std::errc{} || end != v.data() + v.size() || !(x >= 0.0) || x > 60.0) {
        return fail("--taps-per-second wants a number from 0 to 60, got " + v);
      }
      o.run.player.tapsPerSecond = x;
    } else if (a == "--away") {
      if (!ParseAway(v, o.run.player.awaySeconds, o.run.player.awayCycle, error)) return fail(error);
      // Makes RunSimulation keep these spans instead of asking the strategy for its own.
      o.run.awayGiven = true;
    } else if (a == "--adverts") {
      if (v != "watched" && v != "never") return fail("--adverts wants watched or never, got " + v);
      o.run.player.adverts = v == "watched";
    } else if (a == "--without") {
      std::istringstream parts(v);
      std::string part;
      static const char* const kParts[] = {"watering", "fertilizer", "pesticide", "scarecrow", "chests", "butterflies"};
      while (std::getline(parts, part, ',')) {
        bool ok = false;
        for (const char* k : kParts) ok = ok || part == k;
        if (!ok) return fail("--without: unknown part " + part);
        // Parts add up over repeated --without options, unlike --strategy, which starts over.
        o.run.player.without.insert(part);
      }
    } else if (a == "--csv") {
      o.csvPath = v;
    } else if (a == "--chart") {
      o.chartPath = v;
    } else if (a == "--from") {
      o.fromPath = v;
    } else if (a == "--save-to") {
      o.saveToPath = v;
    } else if (a == "--check-baseline") {
      o.checkBaselinePath = v;
    } else if (a == "--write-baseline") {
      o.writeBaselinePath = v;
    }
  }
  return SimOptionsResult{std::move(o), {}};
}

}  // namespace verdant
