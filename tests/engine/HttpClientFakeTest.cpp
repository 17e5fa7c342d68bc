/*
 * Checks the fake HTTP client against the frame loop of a headless host, and the header lookup of
 * a response. The engine polls the client it is given, a request completes after some polls or by
 * timeout, and a waiting routine then resumes in that same frame.
 */
#include <gtest/gtest.h>

#include "engine/HttpClient.h"
#include "engine/Scene.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

// Asks for one address and notes the frame its answer arrived in.
class Asker : public Component {
 public:
  std::shared_ptr<HttpRequest> request;
  int64_t answeredFrame = -1;
  // The address is taken by value because the routine is suspended across frames and keeps its own
  // copy. The request is a member so that the test can read its response afterwards.
  Routine Ask(std::string url) {
    request = engine().http->Get(url);
    co_await WaitUntil{[this] { return request->IsDone(); }};
    answeredFrame = time().frameCount;
  }
};

struct HttpClientFakeTest : ::testing::Test {
  HeadlessHost host{60.0f};
  FakeHttpClient http;
  Asker* asker = nullptr;
  void SetUp() override {
    // Timeouts are measured on the host's clock, so they pass with simulated frames and not with
    // real waiting.
    http.SetClock(&host.clock());
    host.engine().http = &http;
    host.engine().LoadScene("test", [&](Scene& s) { asker = s.CreateObject("a")->AddComponent<Asker>(); });
  }
};

TEST_F(HttpClientFakeTest, TheEnginePollsOncePerFrameAndARoutineWakesInTheFrameOfTheAnswer) {
  http.Serve("http://time.test/", FakeHttpClient::Answer(200), 3);
  host.Frames(2);
  const int pollsBefore = http.polls;
  asker->StartRoutine(asker->Ask("http://time.test/"));
  host.Frames(2);
  EXPECT_EQ(asker->answeredFrame, -1);
  host.Frame();
  EXPECT_EQ(http.polls - pollsBefore, 3);
  // Two frames ran before the request and the answer takes three polls, hence frame 5.
  EXPECT_EQ(asker->answeredFrame, 5);
  EXPECT_FALSE(asker->request->Response().isError);
  ASSERT_NE(asker->request->Response().Header("date"), nullptr);
  EXPECT_EQ(http.requested, std::vector<std::string>{"http://time.test/"});
}

TEST_F(HttpClientFakeTest, UnknownAddressesFailAndSilentOnesTimeOutOnTheClock) {
  auto unknown = http.Get("http://nowhere.test/");
  http.Hang("http://silent.test/");
  HttpOptions options;
  options.totalTimeoutSeconds = 1.0;
  auto silent = http.Get("http://silent.test/", options);
  host.Frame();
  ASSERT_TRUE(unknown->IsDone());
  EXPECT_TRUE(unknown->Response().isError);
  EXPECT_FALSE(unknown->Response().HasHeaders());
  // At 60 frames a second the 1 s limit is 60 frames: after 59 the request is still open, after 61
  // it has ended.
  host.Frames(58);
  EXPECT_FALSE(silent->IsDone());
  host.Frames(2);
  ASSERT_TRUE(silent->IsDone());
  EXPECT_EQ(silent->Response().error, "timed out");
  EXPECT_EQ(http.Pending(), 0u);
}

TEST(HttpResponseTest, HeadersAreFoundWithoutRegardToCaseFirstMatchWins) {
  HttpResponse r;
  r.headers = {{"date", "one"}, {"DATE", "two"}, {"Content-Type", "x"}};
  ASSERT_NE(r.Header("Date"), nullptr);
  EXPECT_EQ(*r.Header("Date"), "one");
  EXPECT_EQ(*r.Header("content-TYPE"), "x");
  // The whole name has to match, neither a shorter nor a longer one.
  EXPECT_EQ(r.Header("Dat"), nullptr);
  EXPECT_EQ(r.Header("Dates"), nullptr);
}

}  // namespace
}  // namespace verdant
