#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/MConstant.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "net/LoopbackHttpServer.h"
#include "persistence/CheckInternetConnection.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/net/CurlHttpClient.h"

namespace verdant {
namespace {

using testing::LoopbackHttpServer;
using Clock = std::chrono::steady_clock;

// The launch's time check through the real libcurl client, against a server on the loopback
// address. Frames are paced at 60 a second of wall time, so the manual clock the check reads and
// the real time curl's limits run on agree.
struct NetworkTimeCheck : ::testing::Test {
  LoopbackHttpServer server;
  CurlHttpClient web;
  HeadlessHost host;
  CheckInternetConnection* check = nullptr;

  void SetUp() override { host.engine().http = &web; }

  void Open(std::vector<std::string> urls, double totalTimeout, double checkTimeout) {
    host.engine().LoadScene("Splash", [&](Scene& s) {
      check = s.CreateObject("CheckInternetConnection")->AddComponent<CheckInternetConnection>();
      check->urls = std::move(urls);
      check->totalTimeout = totalTimeout;
      check->checkTimeout = checkTimeout;
    });
  }
  // Runs paced frames until the check has ended (or `limit` seconds of wall time); returns the
  // wall time it took.
  double RunUntilCompleted(double limit = 8.0) {
    const auto start = Clock::now();
    const auto until = start + std::chrono::duration<double>(limit);
    auto next = start;
    while (!CheckInternetConnection::completed && Clock::now() < until) {
      host.Frame();
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  std::string Stored() { return host.prefs().GetString(MConstant::START_TIMESTAMPS, "none"); }
};

TEST_F(NetworkTimeCheck, AddressesAnswering500ThenNoDateThenAGoodOneGiveTheThirdsTime) {
  server.Reply("/broken", LoopbackHttpServer::Canned(500, "Date: Mon, 01 Jan 2024 00:00:00 GMT\r\n"));
  server.Reply("/nodate", LoopbackHttpServer::Canned(200, ""));
  server.Reply("/good", LoopbackHttpServer::Canned(200, "date: Tue, 14 Nov 2023 22:13:20 GMT\r\n"));
  host.prefs().SetString(MConstant::START_TIMESTAMPS, "1600000000");  // an earlier launch's time
  Open({server.Url("/broken"), server.Url("/nodate"), server.Url("/good")}, 5.0, 10.0);
  RunUntilCompleted();
  ASSERT_TRUE(CheckInternetConnection::completed);
  EXPECT_TRUE(check->result);
  EXPECT_EQ(check->dateString, "Tue, 14 Nov 2023 22:13:20 GMT");
  EXPECT_EQ(CheckInternetConnection::startTimestamp, 1700000000.0);  // not the 500's Date
  EXPECT_EQ(Stored(), "1700000000");
  EXPECT_EQ(server.Requests(), 3);
}

TEST_F(NetworkTimeCheck, EveryAddressFailingEndsTheCheckWithNoTime) {
  server.Reply("/broken", LoopbackHttpServer::Canned(500, "Date: Mon, 01 Jan 2024 00:00:00 GMT\r\n"));
  server.Reply("/junk", LoopbackHttpServer::Canned(200, "Date: sometime soon\r\n"));
  host.prefs().SetString(MConstant::START_TIMESTAMPS, "1600000000");
  Open({server.Url("/broken"), server.Url("/junk"), server.Url("/missing")}, 5.0, 10.0);
  RunUntilCompleted();
  ASSERT_TRUE(CheckInternetConnection::completed);
  EXPECT_FALSE(check->result);
  EXPECT_EQ(CheckInternetConnection::startTimestamp, 0.0);
  EXPECT_EQ(Stored(), "0");  // never the earlier launch's time
}

// A server that takes the request and never answers: the address's total limit ends it, and
// the next address is still asked.
TEST_F(NetworkTimeCheck, AServerThatNeverAnswersEndsOnItsTimeLimit) {
  server.Hang("/silent");
  server.Reply("/good", LoopbackHttpServer::Canned(200, "Date: Tue, 14 Nov 2023 22:13:20 GMT\r\n"));
  Open({server.Url("/silent"), server.Url("/good")}, 0.4, 10.0);
  const double took = RunUntilCompleted();
  ASSERT_TRUE(CheckInternetConnection::completed);
  EXPECT_GE(took, 0.35);
  EXPECT_LT(took, 4.0);
  EXPECT_TRUE(check->result);
  EXPECT_EQ(CheckInternetConnection::startTimestamp, 1700000000.0);
}

// The whole check has one limit: silent addresses share it rather than adding theirs up, and
// an address left when it has run out is not asked.
TEST_F(NetworkTimeCheck, SilentAddressesShareTheWholeChecksLimit) {
  server.Hang("/silent");
  server.Hang("/silent2");
  server.Reply("/good", LoopbackHttpServer::Canned(200, "Date: Tue, 14 Nov 2023 22:13:20 GMT\r\n"));
  Open({server.Url("/silent"), server.Url("/silent2"), server.Url("/good")}, 0.4, 0.6);
  const double took = RunUntilCompleted();
  ASSERT_TRUE(CheckInternetConnection::completed);
  EXPECT_GE(took, 0.55);
  // Each taking its own 0.4 s, the good address would have been asked at 0.8 s and answered.
  EXPECT_FALSE(check->result);
  EXPECT_EQ(Stored(), "0");
  EXPECT_EQ(server.Requests(), 2);  // the good address came after the limit
}

}  // namespace
}  // namespace verdant
