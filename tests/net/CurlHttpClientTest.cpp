/*
 * Runs the libcurl-backed client against a real server on the loopback address. Get only queues a
 * request; the transfer moves forward when the test calls Poll, as a frame loop would, and the
 * result is then read from the shared request object. The tests cover a good answer, failures with
 * and without an HTTP reply, the time limit, and cancelling by letting go of the request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/LoopbackHttpServer.h"
#include "platform/net/CurlHttpClient.h"

namespace verdant {
namespace {

using testing::LoopbackHttpServer;

// The server is declared before the client, so it is destroyed after it and outlives any transfer
// still open.
struct CurlHttpClientTest : ::testing::Test {
  LoopbackHttpServer server;
  CurlHttpClient client;
  int pollsTaken = 0;

  // Polls as the frame loop would (a frame every few milliseconds) until the request is done.
  void PollUntilDone(const std::shared_ptr<HttpRequest>& r, double limitSeconds = 5.0) {
    // The limit keeps a stuck request from hanging the run. The loop then simply returns, so
    // callers must check IsDone() themselves.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!r->IsDone() && std::chrono::steady_clock::now() < until) {
      client.Poll();
      ++pollsTaken;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(CurlHttpClientTest, AGoodAnswerHasItsStatusAndHeadersReadWithoutRegardToCase) {
  server.Reply("/time",
               LoopbackHttpServer::Canned(200, "date: Wed, 23 Dec 2026 15:00:00 GMT\r\nX-Two: a\r\n", "hello"));
  auto r = client.Get(server.Url("/time"));
  EXPECT_FALSE(r->IsDone());  // nothing happens before the frame loop polls
  PollUntilDone(r);
  ASSERT_TRUE(r->IsDone());
  EXPECT_GT(pollsTaken, 1);  // the answer took several frames: the poll did not wait for it
  const HttpResponse& a = r->Response();
  EXPECT_FALSE(a.isError);
  EXPECT_EQ(a.status, 200);
  // An assertion rather than an expectation, because the next line dereferences the pointer and an
  // absent header yields null.
  ASSERT_NE(a.Header("Date"), nullptr);
  EXPECT_EQ(*a.Header("DATE"), "Wed, 23 Dec 2026 15:00:00 GMT");  // no trailing CR
  EXPECT_EQ(*a.Header("x-two"), "a");
  EXPECT_EQ(a.Header("Server"), nullptr);
  EXPECT_EQ(a.body, "hello");
  EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(CurlHttpClientTest, FailuresAreErrors) {
  server.Reply("/broken", LoopbackHttpServer::Canned(500, "Date: Wed, 23 Dec 2026 15:00:00 GMT\r\n"));
  struct Case {
    std::string url;
    int status;
    bool headers;
  };
  // A closed port: bind one, note it, close it again.
  int closedPort = 0;
  {
    LoopbackHttpServer gone;
    // The server's destructor closes the listening socket at the end of this block, leaving a port
    // number with nobody behind it.
    closedPort = gone.Port();
  }
  // An HTTP error still delivers its status and headers. Where no HTTP reply arrives, the status
  // is 0 and there are no headers, but the request still completes with an error text.
  const std::vector<Case> cases = {
      {server.Url("/broken"), 500, true},
      {server.Url("/missing"), 404, true},
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 0, false},
      {"file:///etc/passwd", 0, false},
      {"gopher://127.0.0.1/", 0, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    auto r = client.Get(c.url);
    PollUntilDone(r);
    ASSERT_TRUE(r->IsDone()) << c.url;
    EXPECT_TRUE(r->Response().isError) << c.url;
    EXPECT_EQ(r->Response().status, c.status) << c.url;
    EXPECT_EQ(r->Response().HasHeaders(), c.headers) << c.url;
    EXPECT_FALSE(r->Response().error.empty()) << c.url;
  }
}

TEST_F(CurlHttpClientTest, AServerThatNeverAnswersEndsOnTheTotalTimeout) {
  server.Hang("/silent");
  HttpOptions options;
  options.connectTimeoutSeconds = 0.5;
  // The server accepts the connection and reads the request, so the connect limit is met and only
  // this one can end the wait.
  options.totalTimeoutSeconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  auto r = client.Get(server.Url("/silent"), options);
  PollUntilDone(r);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(r->IsDone());
  EXPECT_TRUE(r->Response().isError);
  EXPECT_EQ(r->Response().status, 0);
  EXPECT_GE(took, 0.25);
  // Stays below the 5 seconds of PollUntilDone, so the request must have ended by its own limit.
  EXPECT_LT(took, 4.0);
}

TEST_F(CurlHttpClientTest, ADroppedRequestIsCancelledAndOthersCarryOn) {
  server.Hang("/silent");
  server.Reply("/ok", LoopbackHttpServer::Canned(200, "Date: x\r\n"));
  auto dropped = client.Get(server.Url("/silent"));
  auto kept = client.Get(server.Url("/ok"));
  EXPECT_EQ(client.Pending(), 2u);
  // This was the test's only reference to the request, and releasing it is the whole act of
  // cancelling.
  dropped.reset();
  PollUntilDone(kept);
  EXPECT_TRUE(kept->IsDone());
  EXPECT_FALSE(kept->Response().isError);
  // The silent path never answers, so a count of zero shows that the dropped request was removed
  // and not merely finished.
  EXPECT_EQ(client.Pending(), 0u);
}

}  // namespace
}  // namespace verdant
