#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/HttpClient.h"
#include "platform/net/CurlHttpClient.h"

namespace verdant {

// A listening socket on 127.0.0.1 that never answers (accepted connections just wait).
struct SilentPort {
  int fd = -1;
  int port = 0;
  SilentPort() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 8);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~SilentPort() { ::close(fd); }
};

// verdant-server on SQLite in a temporary folder, on a free port of 127.0.0.1.
struct ServerProcess {
  std::filesystem::path dir;
  int port = 0;
  pid_t pid = -1;
  ServerProcess() {
    char pattern[] = "/tmp/verdant-cloud-XXXXXX";
    dir = mkdtemp(pattern);
    {
      SilentPort probe;
      port = probe.port;
    }
    const std::string db = "sqlite:" + (dir / "server.db").string();
    const std::string p = std::to_string(port);
    pid = fork();
    if (pid == 0) {
      std::freopen("/dev/null", "w", stdout);
      execl(VERDANT_SERVER_EXE, VERDANT_SERVER_EXE, "--db", db.c_str(), "--port", p.c_str(), "--threads", "4",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    // Until it accepts connections (a few milliseconds; at most ten seconds).
    for (int i = 0; i < 1000; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(static_cast<uint16_t>(port));
      const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      ::close(fd);
      if (up) break;
      ::usleep(10'000);
    }
  }
  ~ServerProcess() {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
};

// The web as the tests may use it: the loopback address through curl, anything else refused at
// once (the main scene's time check asks outside addresses).
struct LoopbackOnly : HttpClient {
  CurlHttpClient curl;
  std::shared_ptr<HttpRequest> Get(std::string_view url, const HttpOptions& options = {}) override {
    return Send(HttpMessage{"GET", std::string(url), {}, {}}, options);
  }
  std::shared_ptr<HttpRequest> Send(const HttpMessage& message, const HttpOptions& options = {}) override {
    if (message.url.rfind("http://127.0.0.1:", 0) == 0) return curl.Send(message, options);
    auto refused = std::make_shared<HttpRequest>(message.url);
    HttpResponse none;
    none.error = "only the loopback address in tests";
    refused->Complete(none);
    return refused;
  }
  void Poll() override { curl.Poll(); }
  size_t Pending() const override { return curl.Pending(); }
};

}  // namespace verdant
