// The balance simulator: its runs on the real main scene, its idle reward, its baseline check,
// and the program's answers to bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Baseline.h"
#include "SimGame.h"
#include "SimOptions.h"
#include "Simulation.h"
#include "boosters/ScarecrowBooster.h"
#include "core/Formula.h"
#include "core/MConstant.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

RunResult Play(const std::string& strategy, uint64_t seed, double seconds, bool jump = true) {
  RunConfig config;
  config.strategy = strategy;
  config.seed = seed;
  config.untilSeconds = seconds;
  config.jump = jump;
  return RunSimulation(config);
}

struct StrategyRun {
  const char* strategy;
  uint64_t seed;
};

class SimStrategyTest : public ::testing::TestWithParam<StrategyRun> {};

// A few game minutes of every player: the same seed plays the same game, and the numbers
// move as the game's rules allow.
TEST_P(SimStrategyTest, SameSeedSameGameAndNothingGoesBack) {
  const StrategyRun p = GetParam();
  const RunResult first = Play(p.strategy, p.seed, 4 * 60.0);
  const RunResult again = Play(p.strategy, p.seed, 4 * 60.0);
  ASSERT_EQ(first.rows.size(), 4u);
  EXPECT_EQ(ToCsv({first}), ToCsv({again}));
  for (size_t i = 0; i < first.rows.size(); ++i) {
    const SimRow& r = first.rows[i];
    EXPECT_GE(r.gold, 0) << "minute " << i + 1;
    EXPECT_GE(r.ruby, 0) << "minute " << i + 1;
    if (i == 0) continue;
    EXPECT_GE(r.level, first.rows[i - 1].level) << "minute " << i + 1;
    EXPECT_GE(r.rows, first.rows[i - 1].rows) << "minute " << i + 1;
  }
  // Every player buys the first plant; an active one keeps buying.
  EXPECT_GE(first.rows.back().plants, 1);
  if (std::string(p.strategy) != "idle") {
    EXPECT_GT(first.rows.back().level, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Strategies, SimStrategyTest,
                         ::testing::Values(StrategyRun{"idle", 1}, StrategyRun{"idle", 7}, StrategyRun{"casual", 1},
                                           StrategyRun{"casual", 7}, StrategyRun{"greedy", 1}, StrategyRun{"greedy", 7},
                                           StrategyRun{"tapper", 1}, StrategyRun{"tapper", 7}),
                         [](const auto& p) {
                           return std::string(p.param.strategy) + "_seed" + std::to_string(p.param.seed);
                         });

TEST(SimRunTest, DifferentSeedsDrawDifferentGames) {
  EXPECT_NE(ToCsv({Play("greedy", 1, 5 * 60.0)}), ToCsv({Play("greedy", 2, 5 * 60.0)}));
}

// Skipping the frames in which only timed waits are left plays the very game that stepping
// every frame plays.
TEST(SimRunTest, JumpingAndSteppingGiveTheSameCsv) {
  const RunResult jumped = Play("greedy", 3, 10 * 60.0, true);
  const RunResult stepped = Play("greedy", 3, 10 * 60.0, false);
  EXPECT_GT(jumped.framesSkipped, jumped.framesRun);
  EXPECT_EQ(stepped.framesSkipped, 0);
  ASSERT_EQ(jumped.rows.size(), 10u);
  EXPECT_EQ(ToCsv({jumped}), ToCsv({stepped}));
}

// Going away pays what the game's idle reward pays: nothing for 5 seconds or less, the
// Scarecrow's gold for every second beyond, up to ten hours.
TEST(SimAwayTest, IdleRewardFollowsTheGamesRules) {
  struct Case {
    double away;
    double paidSeconds;
  };
  for (const Case c : {Case{5, 0}, Case{6, 6}, Case{3600, 3600}, Case{20 * 3600, 36000}}) {
    SCOPED_TRACE(c.away);
    SimGame game(SimGame::Settings{});
    game.RunUntil(10.0);
    const int64_t rate = ScarecrowBooster::Instance()->TotalAmount();
    ASSERT_GT(rate, 0);
    game.GoAway(c.away);
    game.CloseDialogs();
    EXPECT_EQ(game.GoldGainedFrom(GainSource::IdleReward), static_cast<int64_t>(c.paidSeconds) * rate);
    EXPECT_NEAR(game.Now(), 10.0 + c.away, 1.0);
  }
}

// The level-up dialog's advert: watched, it doubles the level's gold and rubies, and the player
// spends its five seconds with the game paused; without the advertisement network the level
// pays once and at once.
TEST(SimAdvertsTest, AWatchedLevelUpAdvertDoublesTheReward) {
  struct Case {
    bool adverts;
    int64_t factor;
    double advertSeconds;
  };
  for (const Case c : {Case{false, 1, 0.0}, Case{true, 2, 5.0}}) {
    SCOPED_TRACE(c.adverts);
    SimGame::Settings settings;
    settings.adverts = c.adverts;
    SimGame game(settings);
    ASSERT_TRUE(game.BuyPlant(0));
    while (!game.LevelUpReady() && game.Now() < 120.0) game.RunUntil(game.Now() + 1.0);
    ASSERT_TRUE(game.LevelUpReady());
    const int64_t gold = Formula::GetGoldLevelUpReward(game.Level());
    const int64_t ruby = game.Ruby();
    const double playerTime = game.Now();
    const double gameTime = game.Host().engine().GetTime().time;
    ASSERT_TRUE(game.ClaimLevelUp(true));
    EXPECT_EQ(game.GoldGainedFrom(GainSource::LevelUps), c.factor * gold);
    EXPECT_EQ(game.Ruby() - ruby, c.factor * MConstant::LEVELUP_RUBY_REWARD);
    EXPECT_EQ(game.AdvertsWatched(), c.factor - 1);
    EXPECT_GE(game.Now() - playerTime, c.advertSeconds);
    EXPECT_LT(game.Host().engine().GetTime().time - gameTime, 0.1);
  }
}

// A run with `--adverts watched` watches the adverts the game offers (the wheel's whenever the
// player has nothing else to do) and still plays the game; `never` watches none.
TEST(SimAdvertsTest, WatchedAdvertsLeaveTheGameToBePlayed) {
  for (const bool adverts : {false, true}) {
    SCOPED_TRACE(adverts);
    RunConfig config;
    config.strategy = "greedy";
    config.untilSeconds = 4 * 60.0;
    config.player.adverts = adverts;
    const RunResult r = RunSimulation(config);
    EXPECT_EQ(r.advertsWatched > 0, adverts);
    EXPECT_GT(r.endLevel, 5);
    ASSERT_FALSE(r.rows.empty());
    EXPECT_GT(r.rows.back().plants, 1);
  }
}

TEST(SimBaselineTest, MovesBeyondTheToleranceFail) {
  const std::vector<BaselineEntry> baseline = {{"greedy", 5, 1000}, {"greedy", 10, 4000}, {"idle", 10, 800}};
  struct Case {
    double shift;
    bool ok;
  };
  for (const Case c : {Case{0.03, false}, Case{-0.03, false}, Case{0.019, true}, Case{-0.015, true}, Case{0, true}}) {
    SCOPED_TRACE(c.shift);
    std::vector<BaselineEntry> measured = baseline;
    measured[1].seconds *= 1.0 + c.shift;
    const BaselineCheck check = CompareBaseline(baseline, measured);
    EXPECT_EQ(check.ok, c.ok);
    ASSERT_EQ(check.lines.size(), baseline.size());
    // Both figures are printed.
    const std::string& line = check.lines[1];
    EXPECT_NE(line.find("baseline 4000 s"), std::string::npos) << line;
    EXPECT_NE(line.find("now " + std::to_string(static_cast<int>(std::lround(4000 * (1.0 + c.shift)))) + " s"),
              std::string::npos)
        << line;
  }
  // A figure the run never reached fails too.
  std::vector<BaselineEntry> missing = baseline;
  missing.pop_back();
  EXPECT_FALSE(CompareBaseline(baseline, missing).ok);
}

TEST(SimBaselineTest, FileReadsBackAndMalformedOnesAreRefused) {
  const std::vector<BaselineEntry> entries = {{"greedy", 5, 12.5}, {"idle", 10, 700}};
  std::string error;
  const auto back = ParseBaseline(FormatBaseline(entries), error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(CompareBaseline(entries, *back, 0.0).ok);
  for (const char* bad : {"", "greedy five 12\n", "greedy 5 12 extra\n", "greedy 5 -3\n"}) {
    EXPECT_FALSE(ParseBaseline(bad, error)) << bad;
  }
}

TEST(SimOptionsTest, SpansAwayAndUntil) {
  EXPECT_EQ(ParseSpan("90s"), 90.0);
  EXPECT_EQ(ParseSpan("1h30m"), 5400.0);
  EXPECT_EQ(ParseSpan("1.5d"), 129600.0);
  for (const char* bad : {"", "8", "h", "8x", "-1h", "0s", "1h 2m"}) EXPECT_FALSE(ParseSpan(bad)) << bad;
  double away = 0, cycle = 0;
  std::string error;
  EXPECT_TRUE(ParseAway("8h every 24h", away, cycle, error));
  EXPECT_EQ(away, 8 * 3600.0);
  EXPECT_EQ(cycle, 24 * 3600.0);
  for (const char* bad : {"8h", "8h each 24h", "24h every 8h", "8h every 24h please"}) {
    EXPECT_FALSE(ParseAway(bad, away, cycle, error)) << bad;
  }
  int32_t level = 0;
  double seconds = 0;
  EXPECT_TRUE(ParseUntil("level=30,hours=168", level, seconds, error));
  EXPECT_EQ(level, 30);
  EXPECT_EQ(seconds, 168 * 3600.0);
  for (const char* bad : {"", "level=", "level=2.5", "hours=-1", "days=3", "level=30,"}) {
    EXPECT_FALSE(ParseUntil(bad, level, seconds, error)) << bad;
  }
}

// The program itself: bad input gets one line and its exit code, and leaves no file behind.
class VerdantSimToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef VERDANT_SIM_TOOL
    GTEST_SKIP() << "verdant-sim is not built";
#else
    std::string pattern = (fs::temp_directory_path() / "verdant-sim-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
#endif
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  int Run(const std::string& args) {
#ifdef VERDANT_SIM_TOOL
    const std::string command =
        std::string("'") + VERDANT_SIM_TOOL + "' " + args + " >'" + dir_ + "/out.txt' 2>'" + dir_ + "/err.txt'";
    const int status = std::system(command.c_str());
    std::ifstream in(dir_ + "/err.txt");
    std::ostringstream s;
    s << in.rdbuf();
    err_ = s.str();
    fs::remove(dir_ + "/out.txt");
    fs::remove(dir_ + "/err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
    (void)args;
    return -1;
#endif
  }
  std::string dir_;
  std::string err_;
};

TEST_F(VerdantSimToolTest, BadInputExitsWithOneLineAndLeavesNoFile) {
  { std::ofstream(dir_ + "/broken.dat") << "not a save"; }
  struct Case {
    std::string args;
    int code;
  };
  const std::string csv = " --csv '" + dir_ + "/out.csv'";
  const Case cases[] = {
      {"--strategy nobody", 2},
      {"--until level=x", 2},
      {"--until", 2},
      {"--away '8h each 24h'", 2},
      {"--adverts sometimes", 2},
      {"--seed -4", 2},
      {"--frobnicate", 2},
      {"--from '" + dir_ + "/missing.dat'", 3},
      {"--from '" + dir_ + "/broken.dat'", 3},
      {"--chart '" + dir_ + "/no/such/folder/chart.svg'", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(Run(c.args + csv + " --until hours=0.01"), c.code);
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    EXPECT_EQ(err_.rfind("verdant-sim: ", 0), 0u) << err_;
    EXPECT_FALSE(fs::exists(dir_ + "/out.csv"));
  }
}

TEST_F(VerdantSimToolTest, WritesCsvChartAndSaveThatTheGameReads) {
  const std::string args = "--strategy greedy --until hours=0.05 --csv '" + dir_ + "/run.csv' --chart '" + dir_ +
                           "/run.svg' --save-to '" + dir_ + "/end.dat' --report";
  ASSERT_EQ(Run(args), 0) << err_;
  std::ifstream csv(dir_ + "/run.csv");
  std::string header, line;
  std::getline(csv, header);
  EXPECT_EQ(header.rfind("strategy,time_s,level,gold,rubies,gold_per_s,exp_per_s,rows,plants,items,hung_items", 0), 0u);
  int lines = 0;
  while (std::getline(csv, line)) ++lines;
  EXPECT_EQ(lines, 3);
  std::ifstream svg(dir_ + "/run.svg");
  std::ostringstream chart;
  chart << svg.rdbuf();
  EXPECT_NE(chart.str().find("<polyline"), std::string::npos);
  EXPECT_NE(chart.str().find(">greedy</text>"), std::string::npos);
  // The save continues: a run from it starts at the level it ended on.
  ASSERT_EQ(Run("--strategy idle --until hours=0.02 --from '" + dir_ + "/end.dat' --csv '" + dir_ + "/more.csv'"), 0)
      << err_;
  std::ifstream more(dir_ + "/more.csv");
  std::getline(more, header);
  std::getline(more, line);
  std::istringstream fields(line);
  std::string strategy, time, level;
  std::getline(fields, strategy, ',');
  std::getline(fields, time, ',');
  std::getline(fields, level, ',');
  EXPECT_GT(std::stoi(level), 10);
}

}  // namespace
}  // namespace verdant
