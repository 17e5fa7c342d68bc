#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/HttpClient.h"

namespace verdant {

// A scripted web for tests: each address answers what the test set, after a number of polls, or
// never. Addresses nobody scripted fail as an unknown host would. With a clock set, a request that
// has not been answered within its total time limit fails with "timed out".
class FakeHttpClient : public HttpClient {
 public:
  // `address` answers `response` at the `polls`-th poll after the request (1: the next frame).
  void Serve(const std::string& address, HttpResponse response, int polls = 1);
  // `address` accepts the request and never answers.
  void Hang(const std::string& address);
  // Forgets every script: all addresses fail again.
  void Clear() { scripts_.clear(); }
  void SetClock(const Clock* clock) { clock_ = clock; }

  std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {}) override;
  // Any method: answered by the address's script alike; the message is kept in `sent`.
  std::shared_ptr<HttpRequest> Send(const HttpMessage& message, const HttpOptions& options = {}) override;
  void Poll() override;
  size_t Pending() const override { return pending_.size(); }

  // A plain answer: the status and a Date header unless `date` is empty.
  static HttpResponse Answer(int status, const std::string& date = "Wed, 23 Dec 2026 15:00:00 GMT");

  std::vector<std::string> requested;  // every address asked for, in order
  std::vector<HttpMessage> sent;       // every request, in order
  int polls = 0;                       // polls so far

 private:
  struct Script {
    HttpResponse response;
    int polls = 1;
    bool hang = false;
  };
  struct InFlight {
    std::shared_ptr<HttpRequest> request;
    HttpResponse response;
    int pollsLeft = 1;
    bool hang = false;
    double deadline = 0.0;  // clock time after which it times out (with a clock)
  };
  std::map<std::string, Script> scripts_;
  std::vector<InFlight> pending_;
  const Clock* clock_ = nullptr;
};

}  // namespace verdant
