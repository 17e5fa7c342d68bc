/*
 * Runs the built server executable as a child process and talks to it over HTTP, then checks the
 * option parser directly in the test program. ServerProcess forks and execs the server on a free
 * port, and its constructor returns when the health route answers or the wait runs out, so a test
 * has to ask Healthy() to know which it was. Register hands out the token that Post needs, and
 * Names reads the board back. What must outlast one process lives in the database that the test
 * names.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "server/ServerHarness.h"
#include "server/ServerOptions.h"

namespace verdant::server {
namespace {

using json = nlohmann::json;
using testing::TestPostgres;

// The real verdant-server, started with a free port on 127.0.0.1; stopped with SIGTERM.
class ServerProcess {
 public:
  explicit ServerProcess(const std::string& db) : port_(testing::FreePort()) {
    // Made before the fork, so the child has only to redirect its output and exec.
    const std::string port = std::to_string(port_);
    pid_ = fork();
    if (pid_ == 0) {
      // Only stdout is silenced. stderr stays shared with the test program, so the server's error
      // messages still show in the test log.
      std::freopen("/dev/null", "w", stdout);
      execl(VERDANT_SERVER_EXE, VERDANT_SERVER_EXE, "--db", db.c_str(), "--port", port.c_str(), "--threads", "4",
            static_cast<char*>(nullptr));
      // Reached only when exec failed. _exit skips the static destructors the child inherited, one
      // of which would stop the shared PostgreSQL under the parent.
      _exit(127);
    }
    // At most 500 tries with 10 ms between them, so about 5 s plus the time of the requests.
    // Running out of tries raises no error here.
    for (int i = 0; i < 500 && !Healthy(); ++i) usleep(10'000);
  }
  ~ServerProcess() {
    kill(pid_, SIGTERM);
    int status = 0;
    // Blocks until the child is gone, so a following ServerProcess on the same SQLite file never
    // overlaps with this one.
    waitpid(pid_, &status, 0);
  }
  bool Healthy() {
    auto res = Client().Get("/v1/health");
    return res && res->status == 200;
  }
  httplib::Client Client() {
    httplib::Client c("127.0.0.1", port_);
    c.set_connection_timeout(1);
    return c;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. With no response the
// token is empty.
std::string Register(ServerProcess& server, const std::string& name) {
  auto res = server.Client().Post("/v1/devices", json{{"name", name}}.dump(), "application/json");
  EXPECT_TRUE(res && res->status == 201);
  return res ? json::parse(res->body).value("token", "") : "";
}

void Post(ServerProcess& server, const std::string& token, int64_t score) {
  auto res = server.Client().Post("/v1/boards/gold/scores", {{"Authorization", "Bearer " + token}},
                                  json{{"score", score}}.dump(), "application/json");
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << res->body;
}

std::vector<std::string> Names(ServerProcess& server) {
  auto res = server.Client().Get("/v1/boards/gold/top");
  std::vector<std::string> names;
  if (!res) return names;
  const json board = json::parse(res->body);
  for (const auto& e : board["entries"]) names.push_back(e["name"]);
  return names;
}

TEST(ServerProcessTest, TwoServersOnOnePostgresSeeEachOthersScores) {
  auto& pg = TestPostgres::Shared();
  if (!pg.Available()) GTEST_SKIP() << "PostgreSQL tests skipped: " << pg.WhyNot();
  const std::string db = pg.NewDatabase();
  ServerProcess a(db), b(db);
  ASSERT_TRUE(a.Healthy());
  ASSERT_TRUE(b.Healthy());
  // 300 is above 200, so both servers must list "on A" first, whichever of them took the score.
  Post(a, Register(a, "on A"), 300);
  Post(b, Register(b, "on B"), 200);
  const std::vector<std::string> both = {"on A", "on B"};
  EXPECT_EQ(Names(a), both);
  EXPECT_EQ(Names(b), both);
}

TEST(ServerProcessTest, StartsOnSqliteAndKeepsTheBoardAcrossARestart) {
  const auto path = std::filesystem::temp_directory_path() / ("verdant-proc-" + std::to_string(getpid()) + ".db");
  {
    ServerProcess s("sqlite:" + path.string());
    ASSERT_TRUE(s.Healthy());
    Post(s, Register(s, "kept"), 100);
  }
  {
    ServerProcess s("sqlite:" + path.string());
    EXPECT_EQ(Names(s), std::vector<std::string>{"kept"});
  }
  // The empty suffix is the database itself, the others are SQLite's write-ahead log and shared
  // memory; removing an absent file is no error.
  for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + end);
}

TEST(ServerOptionsTest, PlainHttpOnlyOnLoopbackAndBadOptionsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{"--listen", "127.0.0.2", "--port", "9000"}, ""},
      {{"--listen", "::1"}, ""},
      {{"--listen", "0.0.0.0"}, "plain HTTP only on the loopback address"},
      {{"--listen", "192.168.1.2"}, "plain HTTP only on the loopback address"},
      {{"--listen", "0.0.0.0", "--behind-proxy"}, ""},
      {{"--listen", "0.0.0.0", "--tls-cert", "c.pem", "--tls-key", "k.pem"}, ""},
      {{"--tls-cert", "c.pem"}, "--tls-cert and --tls-key go together"},
      {{"--port", "http"}, "--port has a bad value"},
      {{"--port", "70000"}, "--port has a bad value"},
      {{"--threads", "0"}, "--threads has a bad value"},
      {{"--db"}, "--db needs a value"},
      {{"--frobnicate"}, "unknown option"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = ServerOptions::Parse(c.args, error);
    const std::string expected = c.error;
    EXPECT_EQ(o.has_value(), expected.empty()) << error;
    // Compares only the start of the message: "unknown option" checks its first 14 characters,
    // whatever follows. An accepted row compares two empty strings, so there has_value() decides.
    EXPECT_EQ(error.substr(0, expected.size()), expected);
  }
}

TEST(ServerProcessTest, AnUnknownDatabaseAddressStopsTheServerWithAMessage) {
  // popen reads stdout alone, so stderr is joined to it to catch the message.
  const std::string command = std::string(VERDANT_SERVER_EXE) + " --db mysql://x 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_TRUE(p);
  char line[512] = {};
  const bool read = std::fgets(line, sizeof line, p) != nullptr;
  const int status = pclose(p);
  EXPECT_TRUE(read);
  EXPECT_NE(std::string(line).find("--db must be sqlite:PATH or postgres://"), std::string::npos) << line;
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace verdant::server
