/*
 * Drives the score, save and link-code service over HTTP and checks its answers on each store
 * back-end. The fixture opens a fresh store, puts a server on top of it and sends requests through
 * small helpers; the token that registering returns is what later requests identify themselves
 * with. The service reads its time from the fixture, so tests pass minutes by adding to a number
 * instead of sleeping. Restarting the server keeps the store and replaces only the limits. The
 * score bound is also tested by itself, without a server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "persistence/SaveFormat.h"
#include "persistence/SaveSamples.h"
#include "server/ScoreBound.h"
#include "server/ServerHarness.h"
#include "server/SqliteStore.h"

namespace verdant::server {
namespace {

using json = nlohmann::json;
using testing::TestPostgres;
using testing::TestServer;

// Whole seconds added to this value stay exact in a double, which is why the tests can compare
// save times with plain equality.
constexpr double kStart = 1'800'000'000.0;

// A registered device as the tests hold it.
struct Device {
  std::string playerId;
  // Belongs to one device, while playerId is shared: a device added by a link code has the same
  // playerId and a different token.
  std::string token;
};

httplib::Headers Bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// The same level and gold must give the same bytes each time: the conflict test builds its
// expected save a second time and compares it with the stored one.
std::string SaveBytes(int32_t level, int64_t gold) {
  GameData g = samples::NewGame();
  g.playerData->level = level;
  g.playerData->gold = gold;
  return SaveFormat::Write(g);
}

// Every API test runs on each back-end: a fresh SQLite file, or a fresh PostgreSQL database.
class ApiTest : public ::testing::TestWithParam<std::string> {
 protected:
  // A skip returns from here before a store is opened. The test body is then not run, but TearDown
  // still is, so it has to cope with null pointers and an empty path.
  void SetUp() override {
    if (GetParam() == "postgres") {
      auto& pg = TestPostgres::Shared();
      if (!pg.Available()) GTEST_SKIP() << "PostgreSQL tests skipped: " << pg.WhyNot();
      store_ = OpenStore(pg.NewDatabase(), 4);
    } else {
      // The process id keeps test runs going on side by side apart, and the counter keeps the
      // tests of one process apart: the second file of process 4321 is verdant-api-4321-2.db.
      path_ = std::filesystem::temp_directory_path() /
              ("verdant-api-" + std::to_string(getpid()) + "-" + std::to_string(++files_) + ".db");
      store_ = OpenStore("sqlite:" + path_.string(), 4);
    }
    Start({});
  }
  // The server works on a reference to the store, so it goes first; the store is closed before its
  // files are deleted.
  void TearDown() override {
    server_.reset();
    store_.reset();
    if (!path_.empty()) {
      // SQLite may keep a write-ahead log and a shared-memory file beside the database. Removing a
      // file that does not exist is no error, so the list can name all three.
      for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + end);
    }
  }

  // (Re)starts the service with these limits; the clock is the test's.
  void Start(Service::Options options) {
    // The old server is gone before the new one opens on the same store. Players, scores and saves
    // written so far remain.
    server_.reset();
    // An untouched addressPerSecond means the caller chose no limits, and all four are then raised
    // out of the way so that ordinary tests are not throttled. A test with limits of its own must
    // therefore set addressPerSecond, even when it is only about tokens; otherwise its token
    // limits are overwritten here.
    if (options.addressPerSecond == Service::Options{}.addressPerSecond) {
      options.addressPerSecond = options.tokenPerSecond = 1e6;
      options.addressBurst = options.tokenBurst = 1e6;
    }
    // Reads the member at each call, not a copy taken now, so a later change to now_ is seen by
    // the running server.
    options.now = [this] { return now_; };
    server_ = std::make_unique<TestServer>(*store_, options);
  }

  httplib::Client Client() { return server_->Client(); }

  // Without a name the body is an empty object, so the field is absent rather than empty. The
  // checks are EXPECT with an early return because gtest's ASSERT macros cannot be used in a
  // function that returns a value; a caller gets an empty Device if no response came.
  Device Register(const std::string& name = "") {
    auto res = Client().Post("/v1/devices", name.empty() ? "{}" : json{{"name", name}}.dump(), "application/json");
    EXPECT_TRUE(res);
    if (!res) return {};
    EXPECT_EQ(res->status, 201) << res->body;
    const json j = json::parse(res->body);
    return {j["playerId"], j["token"]};
  }

  // Hands back the response without judging it, since callers expect refusals such as 422 and 429
  // as well as 200.
  httplib::Result PostScore(const Device& d, int64_t score, const std::string& board = "gold") {
    return Client().Post("/v1/boards/" + board + "/scores", Bearer(d.token), json{{"score", score}}.dump(),
                         "application/json");
  }

  // For requests that should succeed: any status but 200 fails the test. An empty token sends no
  // Authorization header at all. Text that is not JSON gives a discarded value instead of an
  // exception.
  json Get(const std::string& path, const std::string& token = "") {
    auto res = token.empty() ? Client().Get(path.c_str()) : Client().Get(path.c_str(), Bearer(token));
    EXPECT_TRUE(res);
    if (!res) return {};
    EXPECT_EQ(res->status, 200) << path << ": " << res->body;
    return json::parse(res->body, nullptr, false);
  }

  // The base is the save version the device last knew, 0 for none. An accepted upload on base 0
  // becomes version 1, the next one on base 1 becomes version 2, and a base behind the stored
  // version is answered with 409.
  httplib::Result PutSave(const Device& d, const std::string& bytes, int64_t base) {
    httplib::Headers h = Bearer(d.token);
    h.emplace("X-Base-Version", std::to_string(base));
    return Client().Put("/v1/save", h, bytes, "application/octet-stream");
  }

  double now_ = kStart;
  // Declared before the server, so that it is also destroyed after it should TearDown not have
  // emptied both.
  std::unique_ptr<Store> store_;
  std::unique_ptr<TestServer> server_;
  std::filesystem::path path_;
  // Static because gtest makes a new fixture object for each test; an ordinary member would start
  // at 0 each time and repeat file names.
  static inline int files_ = 0;
};

TEST_P(ApiTest, HealthNamesTheBackEnd) { EXPECT_EQ(Get("/v1/health")["db"], GetParam()); }

TEST_P(ApiTest, EmptyBoardHasNoRowsAndNoRank) {
  const Device d = Register();
  EXPECT_TRUE(Get("/v1/boards/gold/top")["entries"].empty());
  const json me = Get("/v1/boards/gold/me", d.token);
  // A registered player who has posted nothing has a null rank, not 0 or last place.
  EXPECT_TRUE(me["rank"].is_null());
  EXPECT_TRUE(me["around"].empty());
}

// Twelve players, with ties; ranks are 1 + the number of strictly higher scores, and among equal
// scores the one reached first is listed first.
TEST_P(ApiTest, TopRankAndAroundWithTies) {
  // Sorted from high to low, so the index of a score is also its place on the board and devices[i]
  // is the player expected in row i.
  const std::vector<int64_t> scores = {900, 800, 800, 700, 600, 500, 500, 500, 400, 300, 200, 100};
  std::vector<Device> devices;
  for (size_t i = 0; i < scores.size(); ++i) {
    devices.push_back(Register("P" + std::to_string(i)));
    // Gives each score its own time. Without it the two players on 800 would tie on time as well,
    // and their order would not be settled by who came first.
    now_ += 1;
    auto res = PostScore(devices.back(), scores[i]);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
  }
  // Works the rank out independently of the service. One score is above 800, so both players on it
  // have rank 2; three are above 700, so the next rank is 4 and 3 is left out.
  auto rankOf = [&](int64_t s) {
    return 1 + std::count_if(scores.begin(), scores.end(), [&](int64_t o) { return o > s; });
  };

  const json top = Get("/v1/boards/gold/top?limit=5")["entries"];
  ASSERT_EQ(top.size(), 5u);
  for (size_t i = 0; i < top.size(); ++i) {
    EXPECT_EQ(top[i]["playerId"], devices[i].playerId) << i;
    EXPECT_EQ(top[i]["score"], scores[i]);
    EXPECT_EQ(top[i]["rank"], rankOf(scores[i]));
    EXPECT_EQ(top[i]["name"], "P" + std::to_string(i));
  }
  // The second of three players on 500: five above, five below, in board order.
  const json me = Get("/v1/boards/gold/me", devices[6].token);
  EXPECT_EQ(me["rank"], rankOf(500));
  const json around = me["around"];
  // Five above, the player's own row and five below make 11. For devices[6] the window starts at
  // devices[1], hence the shift by one in the loop.
  ASSERT_EQ(around.size(), 11u);
  for (size_t i = 0; i < around.size(); ++i) {
    EXPECT_EQ(around[i]["playerId"], devices[i + 1].playerId) << i;
    EXPECT_EQ(around[i]["rank"], rankOf(scores[i + 1])) << i;
  }
  // Near the top the window is cut at the first row.
  EXPECT_EQ(Get("/v1/boards/gold/me", devices[0].token)["around"].size(), 6u);

  // A lower score keeps the best; a higher one moves the player up.
  auto lower = PostScore(devices[11], 50);
  ASSERT_TRUE(lower);
  EXPECT_EQ(json::parse(lower->body)["best"], 100);
  // The previous best on the board is 900, so 1000 takes the last player straight to the first
  // row.
  auto higher = PostScore(devices[11], 1000);
  ASSERT_TRUE(higher);
  EXPECT_EQ(json::parse(higher->body)["rank"], 1);
  EXPECT_EQ(Get("/v1/boards/gold/top?limit=1")["entries"][0]["playerId"], devices[11].playerId);
  // Boards are separate.
  EXPECT_TRUE(Get("/v1/boards/other/top")["entries"].empty());
}

TEST_P(ApiTest, UploadAndDownloadTheLatestSave) {
  const Device d = Register();
  EXPECT_EQ(Client().Get("/v1/save", Bearer(d.token))->status, 404);
  const std::string first = SaveBytes(7, 12345);
  auto put = PutSave(d, first, 0);
  ASSERT_TRUE(put);
  ASSERT_EQ(put->status, 201) << put->body;
  EXPECT_EQ(json::parse(put->body)["version"], 1);
  now_ += 60;
  const std::string second = SaveBytes(9, 99999);
  put = PutSave(d, second, 1);
  ASSERT_TRUE(put);
  ASSERT_EQ(put->status, 201) << put->body;

  auto got = Client().Get("/v1/save", Bearer(d.token));
  ASSERT_TRUE(got);
  ASSERT_EQ(got->status, 200);
  EXPECT_EQ(got->body, second);
  EXPECT_EQ(got->get_header_value("X-Save-Version"), "2");
  EXPECT_EQ(got->get_header_value("X-Save-Level"), "9");
  const json info = Get("/v1/save/info", d.token);
  EXPECT_EQ(info["level"], 9);
  EXPECT_EQ(info["gold"], 99999);
  // The time is the service's clock at the second upload, not a time taken from the save.
  EXPECT_EQ(info["savedAt"], now_);
  EXPECT_EQ(info["size"], second.size());

  // A browser sends and fetches the bytes in base64: the same save either way.
  auto text = Client().Get("/v1/save?encoding=base64", Bearer(d.token));
  ASSERT_EQ(text->status, 200);
  EXPECT_NE(text->body, second);
  httplib::Headers h = Bearer(d.token);
  // Two saves are stored by now, so the base is 2; this upload becomes version 3 although its
  // content equals version 2.
  h.emplace("X-Base-Version", "2");
  h.emplace("X-Save-Encoding", "base64");
  auto again = Client().Put("/v1/save", h, text->body, "text/plain");
  ASSERT_EQ(again->status, 201) << again->body;
  EXPECT_EQ(Client().Get("/v1/save", Bearer(d.token))->body, second);
  // The header container allows several values for one name, so emplace alone would add a second
  // version beside the old one. The base is brought up to 3 so that the refusal below comes from
  // the spoilt base64 and not from a version conflict.
  h.erase("X-Base-Version");
  h.emplace("X-Base-Version", "3");
  EXPECT_EQ(Client().Put("/v1/save", h, text->body + "=", "text/plain")->status, 400);
}

// Two devices of one player: the one that saved on an old version is told, and nothing is lost.
TEST_P(ApiTest, AnUploadOnAnOlderVersionIsRefusedWithBothVersions) {
  const Device a = Register();
  // Linking is how the test gets a second device for the same player: the code made with the first
  // token is exchanged for a new one.
  const std::string code =
      json::parse(Client().Post("/v1/link-codes", Bearer(a.token), "{}", "application/json")->body)["code"];
  auto linked = Client().Post("/v1/links", json{{"code", code}}.dump(), "application/json");
  ASSERT_EQ(linked->status, 201);
  const Device b{json::parse(linked->body)["playerId"], json::parse(linked->body)["token"]};
  ASSERT_EQ(PutSave(a, SaveBytes(5, 100), 0)->status, 201);
  now_ += 30;
  ASSERT_EQ(PutSave(a, SaveBytes(6, 200), 1)->status, 201);
  now_ += 30;
  // The second device still builds on version 1 while the cloud is at 2. The refusal describes
  // both sides: the cloud save from 30 seconds after the start, and this upload stamped with the
  // present time, 60 seconds after it.
  auto conflict = PutSave(b, SaveBytes(3, 50), 1);
  ASSERT_TRUE(conflict);
  ASSERT_EQ(conflict->status, 409) << conflict->body;
  const json j = json::parse(conflict->body);
  EXPECT_EQ(j["cloud"]["version"], 2);
  EXPECT_EQ(j["cloud"]["level"], 6);
  EXPECT_EQ(j["cloud"]["savedAt"], kStart + 30);
  EXPECT_EQ(j["upload"]["level"], 3);
  EXPECT_EQ(j["upload"]["savedAt"], now_);
  EXPECT_EQ(Client().Get("/v1/save", Bearer(a.token))->body, SaveBytes(6, 200));
  // A first upload from a device when the cloud already has one is a conflict too.
  EXPECT_EQ(PutSave(b, SaveBytes(3, 50), 0)->status, 409);
}

TEST_P(ApiTest, ALinkCodeGivesANewTokenForTheSamePlayerOnceWithinTenMinutes) {
  const Device a = Register("Ann");
  ASSERT_EQ(PostScore(a, 2000)->status, 200);
  auto link = [&](const std::string& code) {
    return Client().Post("/v1/links", json{{"code", code}}.dump(), "application/json");
  };
  auto newCode = [&] {
    return json::parse(Client().Post("/v1/link-codes", Bearer(a.token), "{}", "application/json")->body)["code"]
        .get<std::string>();
  };
  const std::string code = newCode();
  std::string typed = code;  // as a person types it: lower case, a space for the dash
  std::transform(typed.begin(), typed.end(), typed.begin(), ::tolower);
  std::replace(typed.begin(), typed.end(), '-', ' ');
  auto res = link(typed);
  ASSERT_EQ(res->status, 201) << res->body;
  const json b = json::parse(res->body);
  EXPECT_EQ(b["playerId"], a.playerId);
  EXPECT_EQ(b["name"], "Ann");
  EXPECT_NE(b["token"], a.token);
  // The score was posted with the first device's token; reading it with the new one shows that
  // scores belong to the player, not to the device.
  EXPECT_EQ(Get("/v1/boards/gold/me", b["token"])["score"], 2000);
  // The code was redeemed in its retyped form and is refused here in its original form, so both
  // spellings stand for one code.
  EXPECT_EQ(link(code)->status, 404);  // used

  const std::string late = newCode();
  // One second past the lifetime is refused and, below, one second short of it is accepted. The
  // exact moment of expiry is not pinned down.
  now_ += Service::kLinkCodeSeconds + 1;
  EXPECT_EQ(link(late)->status, 404);  // expired
  const std::string inTime = newCode();
  now_ += Service::kLinkCodeSeconds - 1;
  EXPECT_EQ(link(inTime)->status, 201);
}

// Everything the service refuses, with the word it refuses it with; the table holds afterwards.
TEST_P(ApiTest, RefusalsAreClearAndChangeNothing) {
  const Device good = Register("Good");
  ASSERT_EQ(PostScore(good, 1000)->status, 200);
  enum Auth { kNone, kGood, kWrong, kMalformed };
  struct Case {
    const char* what;
    const char* method;
    std::string path;
    Auth auth;
    std::string body;
    int status;
    const char* error;
  };
  // The wrong token is plain letters and the malformed one below has quotes and spaces, yet both
  // expect the same 401 and word.
  const std::string wrongToken(64, 'a');
  // Each row is meant to break one rule. Sizes sit just past their limits where that matters: 33
  // bytes for a name, 65 for a board, 0 and 101 for the limit, one byte over 1 MiB for a save. The
  // score 18446744073709551615 fits an unsigned 64-bit number but not a signed one, so it must be
  // refused instead of wrapping to -1.
  const std::vector<Case> cases = {
      {"missing token", "POST", "/v1/boards/gold/scores", kNone, R"({"score":5})", 401, "no-token"},
      {"wrong token", "POST", "/v1/boards/gold/scores", kWrong, R"({"score":5})", 401, "bad-token"},
      {"malformed token", "GET", "/v1/save", kMalformed, "", 401, "bad-token"},
      {"missing token for the save", "PUT", "/v1/save", kNone, SaveBytes(1, 1), 401, "no-token"},
      {"missing token for a link code", "POST", "/v1/link-codes", kNone, "{}", 401, "no-token"},
      {"body over 4 KiB", "POST", "/v1/boards/gold/scores", kGood,
       R"({"score":5,"x":")" + std::string(5000, 'x') + "\"}", 413, "too-large"},
      {"save over 1 MiB", "PUT", "/v1/save", kGood, std::string(1024 * 1024 + 1, 'x'), 413, "too-large"},
      {"malformed JSON", "POST", "/v1/boards/gold/scores", kGood, R"({"score":)", 400, "bad-json"},
      {"JSON that is not an object", "POST", "/v1/devices", kNone, "[1,2]", 400, "bad-json"},
      {"score as text", "POST", "/v1/boards/gold/scores", kGood, R"({"score":"5"})", 400, "bad-score"},
      {"negative score", "POST", "/v1/boards/gold/scores", kGood, R"({"score":-5})", 400, "bad-score"},
      {"score past 64 bits", "POST", "/v1/boards/gold/scores", kGood, R"({"score":18446744073709551615})", 400,
       "bad-score"},
      {"fractional score", "POST", "/v1/boards/gold/scores", kGood, R"({"score":1.5})", 400, "bad-score"},
      {"name over 32 bytes", "POST", "/v1/devices", kNone, json{{"name", std::string(33, 'n')}}.dump(), 400,
       "bad-name"},
      {"name with a control character", "POST", "/v1/devices", kNone, R"({"name":"a\u0007b"})", 400, "bad-name"},
      {"board id over 64 bytes", "GET", "/v1/boards/" + std::string(65, 'b') + "/top", kNone, "", 400, "bad-board"},
      {"limit of 0", "GET", "/v1/boards/gold/top?limit=0", kNone, "", 400, "bad-limit"},
      {"limit over 100", "GET", "/v1/boards/gold/top?limit=101", kNone, "", 400, "bad-limit"},
      {"bytes that are no save", "PUT", "/v1/save", kGood, "not a save", 400, "bad-save"},
      {"unknown link code", "POST", "/v1/links", kNone, R"({"code":"AAAA-AAAA"})", 404, "unknown-code"},
      {"link code of the wrong type", "POST", "/v1/links", kNone, R"({"code":12})", 404, "unknown-code"},
      {"no such address", "GET", "/v1/nothing", kNone, "", 404, "not-found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    httplib::Headers h;
    if (c.auth == kGood) h = Bearer(good.token);
    if (c.auth == kWrong) h = Bearer(wrongToken);
    if (c.auth == kMalformed) h = Bearer("x' OR '1'='1");
    httplib::Client client = Client();
    // A method other than GET or PUT is sent as a POST, and the body of a GET row is ignored.
    httplib::Result res = std::string(c.method) == "GET" ? client.Get(c.path.c_str(), h)
                          : std::string(c.method) == "PUT"
                              ? client.Put(c.path.c_str(), h, c.body, "application/octet-stream")
                              : client.Post(c.path.c_str(), h, c.body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status) << res->body;
    const json j = json::parse(res->body, nullptr, false);
    EXPECT_EQ(j.value("error", ""), c.error) << res->body;
    EXPECT_FALSE(j.value("message", "").empty());
  }
  // One row, the old score and still no save show that no refused request left anything behind.
  EXPECT_EQ(Get("/v1/boards/gold/top")["entries"].size(), 1u);
  EXPECT_EQ(Get("/v1/boards/gold/me", good.token)["score"], 1000);
  EXPECT_EQ(Client().Get("/v1/save", Bearer(good.token))->status, 404);
}

// Quotes, semicolons, comments and wildcards in every text the service takes are only text.
TEST_P(ApiTest, SqlMetacharactersInEveryStringFieldAreOnlyText) {
  // At 28 bytes this stays within the 32 allowed for a name. A longer string would be refused for
  // its length and no longer show how the characters are stored.
  const std::string nasty = R"('; DROP TABLE scores; --"%_\)";
  const Device d = Register(nasty);
  ASSERT_FALSE(d.token.empty());
  ASSERT_EQ(PostScore(d, 10)->status, 200);
  EXPECT_EQ(Get("/v1/boards/gold/top")["entries"][0]["name"], nasty);
  const std::string renamed = R"(" OR 1=1; --)";
  // A score may carry a new name, which replaces the registered one; this covers the update of a
  // name as well as its first insertion.
  auto res = Client().Post("/v1/boards/gold/scores", Bearer(d.token), json{{"score", 11}, {"name", renamed}}.dump(),
                           "application/json");
  ASSERT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(Get("/v1/boards/gold/top")["entries"][0]["name"], renamed);
  // Board ids, link codes, tokens, versions and limits with the same characters are refused
  // by their shape before any query.
  EXPECT_EQ(Client().Get("/v1/boards/gold'%3B%20DROP%20TABLE%20scores%3B--/top")->status, 400);
  // The address escapes a lone percent sign, which is a wildcard in SQL's LIKE.
  EXPECT_EQ(Client().Get("/v1/boards/%25/top")->status, 400);
  EXPECT_EQ(Client().Post("/v1/links", json{{"code", "' OR ''='"}}.dump(), "application/json")->status, 404);
  EXPECT_EQ(Client().Get("/v1/save", Bearer("' OR 1=1 --"))->status, 401);
  httplib::Headers h = Bearer(d.token);
  h.emplace("X-Base-Version", "0; DROP TABLE saves");
  EXPECT_EQ(Client().Put("/v1/save", h, SaveBytes(1, 1), "application/octet-stream")->status, 400);
  EXPECT_EQ(Client().Get("/v1/boards/gold/top?limit=1%3B%20DROP%20TABLE%20scores")->status, 400);
  // Everything is still there.
  EXPECT_EQ(Get("/v1/boards/gold/me", d.token)["score"], 11);
  EXPECT_EQ(Get("/v1/boards/gold/top")["entries"].size(), 1u);
}

// A score no game could reach since registering, or since the last cloud save, is refused;
// a garden restored from the cloud keeps its gold.
// Ranks count the players in whole groups of scores above and one by one inside the score's own
// group: scores on and beside the groups' edges, ties among them, rank the same on each back-end
// as counting every higher score would.
TEST_P(ApiTest, RanksAreExactAtTheEdgesOfScoreGroups) {
  // 2 to the power of 40, 1099511627776: the values around it test ranking far above the small
  // scores.
  const int64_t big = int64_t{1} << 40;
  const std::vector<int64_t> scores = {0,
                                       1,
                                       255,
                                       256,
                                       257,
                                       511,
                                       512,
                                       512,
                                       513,
                                       767,
                                       768,
                                       1023,
                                       1024,
                                       65535,
                                       65536,
                                       65537,
                                       big - 1,
                                       big,
                                       big,
                                       big + (int64_t{1} << 31),
                                       3'999'999'999'999'999'999};
  std::vector<Device> devices;
  const std::string rich = SaveBytes(187, 4'000'000'000'000'000'000);  // any of these scores is plausible
  for (int64_t score : scores) {
    devices.push_back(Register());
    now_ += 1;
    // The save has to come before the score, because a new player's score of this size would be
    // refused as implausible.
    ASSERT_EQ(PutSave(devices.back(), rich, 0)->status, 201);
    auto res = PostScore(devices.back(), score);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << score << ": " << res->body;
  }
  // Of the 21 scores, 13 are above 512, so both players on 512 have rank 14, and the one on 511
  // has rank 16.
  auto rankOf = [&](int64_t s) {
    return 1 + std::count_if(scores.begin(), scores.end(), [&](int64_t o) { return o > s; });
  };
  for (size_t i = 0; i < scores.size(); ++i) {
    const json me = Get("/v1/boards/gold/me", devices[i].token);
    EXPECT_EQ(me["rank"], rankOf(scores[i])) << scores[i];
    // The neighbours' ranks are checked against their own scores too, so a window lying across a
    // group's edge has to be right in each row.
    for (const json& row : me["around"]) EXPECT_EQ(row["rank"], rankOf(row["score"].get<int64_t>())) << scores[i];
  }
}

TEST_P(ApiTest, ImplausibleScoresAreRefused) {
  const Device d = Register();
  now_ += 60;
  // Uses the same 60 seconds that have passed on the service's clock since registering, so the
  // limit is met exactly: one gold more is refused, the bound itself is accepted.
  const int64_t bound = ScoreBound::MaxGold(ScoreBound::NewGame(), 60);
  auto over = PostScore(d, bound + 1);
  ASSERT_EQ(over->status, 422) << over->body;
  EXPECT_EQ(json::parse(over->body)["error"], "implausible-score");
  EXPECT_EQ(PostScore(d, bound)->status, 200);
  EXPECT_EQ(Get("/v1/boards/gold/me", d.token)["score"], bound);

  const int64_t rich = 4'000'000'000'000'000'000;
  EXPECT_EQ(PostScore(d, rich)->status, 422);
  ASSERT_EQ(PutSave(d, SaveBytes(187, rich), 0)->status, 201);
  // The clock has not moved since the upload, so the score is allowed by the save's gold alone and
  // not by time played.
  EXPECT_EQ(PostScore(d, rich)->status, 200);  // the save's gold, at once
}

TEST(ScoreBoundTest, GrowsWithTimeAndStartsFromTheSave) {
  const ScoreBound::Start fresh = ScoreBound::NewGame();
  EXPECT_EQ(ScoreBound::MaxGold(fresh, 0), fresh.gold);
  int64_t last = fresh.gold;
  for (double t : {1.0, 60.0, 3600.0, 86400.0}) {
    // Each bound must exceed the one for the shorter time before it, not just the starting gold.
    const int64_t b = ScoreBound::MaxGold(fresh, t);
    EXPECT_GT(b, last) << t;
    last = b;
  }
  // A minute of a new game stays far below what a long-played garden holds.
  EXPECT_LT(ScoreBound::MaxGold(fresh, 60), 1'000'000'000'000);
  ScoreBound::Start rich{200, 5'000'000'000'000, 100, {30, 30}};
  // With no time passed, the bound is already above the gold held: the stored reward counts three
  // times.
  EXPECT_EQ(ScoreBound::MaxGold(rich, 0), rich.gold + 3 * rich.storedRewardGold);
  EXPECT_GT(ScoreBound::MaxGold(rich, 10), ScoreBound::MaxGold(fresh, 10));
  EXPECT_EQ(ScoreBound::MaxGold(rich, -5), ScoreBound::MaxGold(rich, 0));  // a clock that went back
}

TEST_P(ApiTest, AnAddressOverItsRateGets429WithRetryAfter) {
  Service::Options o;
  o.addressPerSecond = 1;
  o.addressBurst = 3;
  // Token limits are set out of reach so that the address limit is the only one that can answer
  // 429; the next test does the reverse.
  o.tokenPerSecond = o.tokenBurst = 1e6;
  Start(o);
  // Uses up the burst of 3. The test's clock stands still, so nothing is regained between requests
  // however slowly the test runs.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Client().Get("/v1/health")->status, 200) << i;
  auto res = Client().Get("/v1/health");
  ASSERT_EQ(res->status, 429);
  EXPECT_EQ(json::parse(res->body)["error"], "rate-limited");
  EXPECT_GE(std::stoi(res->get_header_value("Retry-After")), 1);
  // Two seconds at one request per second are enough for another request to pass.
  now_ += 2;
  EXPECT_EQ(Client().Get("/v1/health")->status, 200);
}

TEST_P(ApiTest, ATokenOverItsRateGets429WithRetryAfter) {
  Service::Options o;
  o.addressPerSecond = o.addressBurst = 1e6;
  o.tokenPerSecond = 0.5;
  o.tokenBurst = 2;
  Start(o);
  const Device d = Register();
  const Device other = Register();
  EXPECT_EQ(PostScore(d, 1)->status, 200);
  EXPECT_EQ(PostScore(d, 2)->status, 200);
  auto res = PostScore(d, 3);
  ASSERT_EQ(res->status, 429);
  // The burst of 2 is spent, and at 0.5 requests per second the next one is due after 1 / 0.5 = 2
  // seconds.
  EXPECT_EQ(res->get_header_value("Retry-After"), "2");
  EXPECT_EQ(PostScore(other, 3)->status, 200);  // another device is not held up
}

// The strings do more than label the runs: SetUp opens PostgreSQL for exactly "postgres" and
// SQLite for anything else, the health test expects the service to report the same word, and gtest
// puts it in the test's name, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(BackEnds, ApiTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace verdant::server
