#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/HttpClient.h"

namespace verdant {

// The engine's HttpClient in a browser: each GET is the page's fetch(), answered while the page
// runs between frames and completed at the next Poll. A browser lets the page read the headers
// of answers from its own origin (and from servers that allow it) only; any other answer arrives
// as an error, so the network time is asked of the page's own origin (WebPage::Origin) whose
// answers carry the server's Date. Bodies are kept up to kMaxBody bytes.
class WebHttpClient : public HttpClient {
 public:
  // Room for the largest save the online service keeps (1 MiB) as base64 text.
  static constexpr size_t kMaxBody = 2 << 20;

  WebHttpClient() = default;
  ~WebHttpClient() override;
  WebHttpClient(const WebHttpClient&) = delete;
  WebHttpClient& operator=(const WebHttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {}) override;
  // Bodies are sent as text (the game's are JSON or base64).
  std::shared_ptr<HttpRequest> Send(const HttpMessage& message, const HttpOptions& options = {}) override;
  void Poll() override;
  size_t Pending() const override { return transfers_.size(); }

 private:
  struct Transfer {
    int32_t id;
    std::weak_ptr<HttpRequest> request;
  };
  std::vector<Transfer> transfers_;
  int32_t nextId_ = 1;
};

}  // namespace verdant
