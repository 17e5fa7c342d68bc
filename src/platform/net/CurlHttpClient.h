#pragma once

#include <memory>
#include <vector>

#include "engine/HttpClient.h"

namespace verdant {

// The engine's HttpClient on libcurl's multi interface. Poll() lets curl move every transfer on
// without waiting (name lookups run in curl's own resolver threads) and completes the requests
// whose transfers ended. Transfers never raise signals, follow at most a few redirects, speak only
// http and https, and keep at most kMaxBody bytes of a body.
class CurlHttpClient : public HttpClient {
 public:
  // Room for the largest save the online service keeps (1 MiB) as base64 text.
  static constexpr size_t kMaxBody = 2 << 20;

  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {}) override;
  std::shared_ptr<HttpRequest> Send(const HttpMessage& message, const HttpOptions& options = {}) override;
  void Poll() override;
  size_t Pending() const override { return transfers_.size(); }

  // False when curl could not be set up; every request then fails at once.
  bool Ready() const { return multi_ != nullptr; }

 private:
  struct Transfer;
  void Finish(Transfer& t, int curlCode);
  void Remove(size_t index);

  void* multi_ = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace verdant
