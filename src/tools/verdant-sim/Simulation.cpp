/*
 * Plays one configured run and condenses it into a RunResult, and prints such results as CSV.
 * RunSimulation alternates between letting the strategy press until it has nothing to do and
 * advancing the game to the nearest event: a minute row, the end of a play session, the strategy's
 * wake-up or the run's end. Three lambdas share its local state to record level times, gaps
 * between purchases and minute rows. They have to run after every step that can move the game on.
 */
#include "Simulation.h"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "SimGame.h"

namespace verdant {
namespace {

constexpr double kMinute = 60.0;
// Bounds one batch of presses, so a strategy whose Act keeps returning true without time passing
// cannot hold the loop forever.
constexpr int kMaxPressesAtOnce = 10000;

// Reads the state as it is now but stamps it with the given time; the two gains are amounts since
// the previous row, spread over one minute.
SimRow RowOf(const SimGame& game, double time, int64_t goldGained, int64_t expGained) {
  SimRow r;
  r.time = time;
  r.level = game.Level();
  r.gold = game.Gold();
  r.ruby = game.Ruby();
  r.goldPerSecond = static_cast<double>(goldGained) / kMinute;
  r.expPerSecond = static_cast<double>(expGained) / kMinute;
  r.rows = game.Rows();
  r.plants = game.PlantsPlanted();
  r.items = game.Items();
  r.hungItems = game.HungItems();
  const std::vector<SimGame::BoosterView> boosters = game.Boosters();
  for (size_t i = 0; i < 4 && i < boosters.size(); ++i) r.boosterLevels[i] = boosters[i].level;
  return r;
}

}  // namespace

RunResult RunSimulation(const RunConfig& config) {
  StrategySettings player = config.player;
  std::unique_ptr<Strategy> strategy = StrategyRegistry::Create(config.strategy, player);
  if (!strategy) throw std::invalid_argument("unknown strategy " + config.strategy);
  // Without chosen spans the strategy may supply its own absence. The result is copied back so
  // that the strategy and the loop below work from the same settings.
  if (!config.awayGiven) {
    strategy->DefaultAway(player.awaySeconds, player.awayCycle);
    strategy->Settings() = player;
  }
  const auto cpuStart = std::chrono::steady_clock::now();
  SimGame::Settings settings;
  settings.seed = config.seed;
  settings.adverts = player.adverts;
  settings.jump = config.jump;
  settings.saveBytes = config.fromSave;
  SimGame game(settings);

  RunResult result;
  result.strategy = config.strategy;
  const double end = config.untilSeconds > 0.0 ? config.untilSeconds : 1e12;
  // For 8h every 24h the play part is 57600 s, so the first session ends there. The absence lasts
  // until 86400, and adding the cycle puts the next session end at 144000. A negative sessionEnd
  // means no absences.
  const double playPerCycle = player.awayCycle > 0.0 ? player.awayCycle - player.awaySeconds : 0.0;
  double sessionEnd = playPerCycle > 0.0 ? playPerCycle : -1.0;
  double nextRow = kMinute;
  int64_t rowGold = game.GoldGained();
  int64_t rowExp = game.ExpGained();
  double lastPurchase = 0.0;
  int64_t purchases = game.Purchases();
  // Keeps the first time for each level; the rate comes from the last finished row, or is 0 before
  // there is one.
  auto noteLevel = [&] {
    if (!result.levelTime.count(game.Level())) {
      result.levelTime[game.Level()] = game.Now();
      result.levelGoldPerSecond[game.Level()] = result.rows.empty() ? 0.0 : result.rows.back().goldPerSecond;
    }
  };
  // Compares the newest purchase with the one known before: purchases at 100 s and then 400 s make
  // a stretch of 300 starting at 100. Only a strictly longer stretch replaces the record.
  auto notePurchases = [&] {
    if (game.Purchases() == purchases) return;
    purchases = game.Purchases();
    const double at = game.LastPurchase();
    if (at - lastPurchase > result.wallLength) {
      result.wallLength = at - lastPurchase;
      result.wallStart = lastPurchase;
    }
    lastPurchase = at;
  };
  // May emit many rows at once, about 480 after an absence of eight hours. They share the current
  // state, and the gain since the last row is booked on the first of them.
  auto emitRows = [&] {
    while (game.Now() >= nextRow) {
      result.rows.push_back(RowOf(game, nextRow, game.GoldGained() - rowGold, game.ExpGained() - rowExp));
      rowGold = game.GoldGained();
      rowExp = game.ExpGained();
      nextRow += kMinute;
    }
  };
  noteLevel();
  for (;;) {
    // Presses that wait for the game (a chest opening, an item's upgrade) let time pass: the
    // player stops pressing at the run's end.
    for (int i = 0; i < kMaxPressesAtOnce && game.Now() < end && strategy->Act(game); ++i) noteLevel();
    notePurchases();
    noteLevel();
    if ((config.untilLevel > 0 && game.Level() >= config.untilLevel) || game.Now() >= end) break;
    if (sessionEnd >= 0.0 && game.Now() >= sessionEnd) {
      // Cut to the time left, so the last absence does not run past the end.
      const double away = std::min(player.awaySeconds, end - game.Now());
      game.GoAway(away);
      // Counts from the planned end, not from Now(), so a session that overran does not shift
      // later cycles. The continue then lets the strategy act right after the return, before time
      // advances.
      sessionEnd += player.awayCycle;
      emitRows();
      continue;
    }
    // The next row is always a candidate, so skipped frames do not jump over a minute boundary
    // unnoticed.
    double wake = std::min(nextRow, end);
    if (sessionEnd >= 0.0) wake = std::min(wake, sessionEnd);
    const double strategyWake = strategy->NextWake(game);
    if (strategyWake >= 0.0) wake = std::min(wake, strategyWake);
    // Has to be set before Advance, which may skip frames up to this time but runs the one that
    // reaches it.
    game.SetPlayerWake(wake);
    game.Advance(wake);
    emitRows();
  }
  // The last batch of presses may have let time pass a minute mark before the loop broke off.
  emitRows();
  result.endTime = game.Now();
  result.endLevel = game.Level();
  // The stretch since the last purchase counts too.
  if (result.endTime - lastPurchase > result.wallLength) {
    result.wallLength = result.endTime - lastPurchase;
    result.wallStart = lastPurchase;
  }
  result.wallLevel = result.levelTime.empty() ? 1 : result.levelTime.begin()->first;
  // The map runs in ascending level order, so the last match wins: with level 2 at 120 s and level
  // 3 at 500 s, a stretch starting at 300 belongs to level 2.
  for (const auto& [level, at] : result.levelTime) {
    if (at <= result.wallStart) result.wallLevel = level;
  }
  const std::pair<const char*, GainSource> sources[] = {
      {"garden", GainSource::Garden},       {"taps", GainSource::Taps},
      {"pesticide", GainSource::Pesticide}, {"butterflies", GainSource::Butterflies},
      {"level-ups", GainSource::LevelUps},  {"idle reward", GainSource::IdleReward},
      {"other", GainSource::Other}};
  for (const auto& [name, source] : sources) result.goldBySource[name] = game.GoldGainedFrom(source);
  result.advertsWatched = game.AdvertsWatched();
  result.framesRun = game.FramesRun();
  result.framesSkipped = game.FramesSkipped();
  result.save = game.SaveBytes();
  // Elapsed real time from steady_clock, including the set-up of the game and the final save.
  result.cpuSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - cpuStart).count();
  return result;
}

// The format's arguments have to stay in the order of the header's columns. A run without rows
// adds no lines.
std::string ToCsv(const std::vector<RunResult>& runs) {
  std::string out =
      "strategy,time_s,level,gold,rubies,gold_per_s,exp_per_s,rows,plants,items,hung_items,"
      "watering_level,fertilizer_level,pesticide_level,scarecrow_level\n";
  char line[512];
  for (const RunResult& run : runs) {
    for (const SimRow& r : run.rows) {
      std::snprintf(line, sizeof line, "%s,%.0f,%d,%" PRId64 ",%" PRId64 ",%.3f,%.3f,%d,%d,%d,%d,%d,%d,%d,%d\n",
                    run.strategy.c_str(), r.time, r.level, r.gold, r.ruby, r.goldPerSecond, r.expPerSecond, r.rows,
                    r.plants, r.items, r.hungItems, r.boosterLevels[0], r.boosterLevels[1], r.boosterLevels[2],
                    r.boosterLevels[3]);
      out += line;
    }
  }
  return out;
}

}  // namespace verdant
