/*
 * Plays scripted answers to web requests in three steps. Serve and Hang store a script per
 * address, Send copies that script into a pending request, and Poll counts the pending ones down
 * and completes them. Send itself answers nothing, so a caller has to hold on to its request and
 * keep polling.
 */
#include "platform/headless/FakeHttpClient.h"

namespace verdant {

// A count below 1 is taken as 1. With 3, Poll lowers it to 2, then 1, then 0, and answers on the
// third call. A new script for an address replaces the old one, but requests already sent keep
// their copy.
void FakeHttpClient::Serve(const std::string& address, HttpResponse response, int pollCount) {
  Script s;
  s.response = std::move(response);
  s.polls = pollCount < 1 ? 1 : pollCount;
  scripts_[address] = std::move(s);
}

void FakeHttpClient::Hang(const std::string& address) {
  Script s;
  s.hang = true;
  scripts_[address] = std::move(s);
}

HttpResponse FakeHttpClient::Answer(int status, const std::string& date) {
  HttpResponse r;
  r.status = status;
  r.isError = status >= 400;
  if (r.isError) r.error = "HTTP " + std::to_string(status);
  r.headers.emplace_back("Content-Type", "text/html");
  if (!date.empty()) r.headers.emplace_back("Date", date);
  return r;
}

std::shared_ptr<HttpRequest> FakeHttpClient::Get(std::string_view url, const HttpOptions& options) {
  return Send(HttpMessage{"GET", std::string(url), {}, {}}, options);
}

std::shared_ptr<HttpRequest> FakeHttpClient::Send(const HttpMessage& message, const HttpOptions& options) {
  const std::string_view url = message.url;
  requested.emplace_back(url);
  sent.push_back(message);
  auto request = std::make_shared<HttpRequest>(std::string(url));
  InFlight p;
  p.request = request;
  auto it = scripts_.find(std::string(url));
  // An unscripted address keeps the default count of one poll, so it fails at the next Poll.
  if (it == scripts_.end()) {
    p.response.error = "could not resolve host";
  } else {
    p.response = it->second.response;
    p.pollsLeft = it->second.polls;
    p.hang = it->second.hang;
  }
  p.deadline = (clock_ ? clock_->Now() : 0.0) + options.totalTimeoutSeconds;
  pending_.push_back(std::move(p));
  return request;
}

void FakeHttpClient::Poll() {
  ++polls;
  // In request order, so answers due in the same poll arrive as they were asked for.
  size_t kept = 0;
  for (size_t i = 0; i < pending_.size(); ++i) {
    InFlight& p = pending_[i];
    bool done = false;
    if (p.request.use_count() == 1) {
      done = true;  // released by its caller: cancelled
    } else if (p.hang) {
      // Without a clock, a hanging request stays pending until its caller lets go of it.
      if (clock_ && clock_->Now() >= p.deadline) {
        HttpResponse timedOut;
        timedOut.error = "timed out";
        p.request->Complete(std::move(timedOut));
        done = true;
      }
    } else if (--p.pollsLeft <= 0) {
      p.request->Complete(p.response);
      done = true;
    }
    if (!done) {
      // Waiting requests slide down over finished ones and keep their order. The check avoids
      // moving an entry onto itself, which could empty it.
      if (kept != i) pending_[kept] = std::move(p);
      ++kept;
    }
  }
  pending_.resize(kept);
}

}  // namespace verdant
