#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace verdant::testing {

// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) inside the test process. Each path answers a
// canned raw reply; a path set to hang reads the request and never answers. Unknown paths get 404.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~LoopbackHttpServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listen_);
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The whole reply for `path`: status line, headers, blank line and body.
  void Reply(const std::string& path, const std::string& raw) {
    std::lock_guard<std::mutex> lock(mutex_);
    replies_[path] = raw;
  }
  void Hang(const std::string& path) { Reply(path, ""); }

  // A reply with the given status and extra header lines ("Name: value\r\n" each).
  static std::string Canned(int status, const std::string& headerLines, const std::string& body = "ok") {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\n" + headerLines +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }

  int Requests() const { return requests_; }

 private:
  void Run() {
    while (!stop_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request;
      char buf[2048];
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd q{fd, POLLIN, 0};
        if (::poll(&q, 1, 1000) <= 0) break;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      ++requests_;
      const size_t start = request.find(' ');
      const size_t end = request.find(' ', start + 1);
      const std::string path = start == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
      std::string reply;
      bool known = false;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = replies_.find(path);
        if (it != replies_.end()) {
          known = true;
          reply = it->second;
        }
      }
      if (known && reply.empty()) {
        held_.push_back(fd);  // never answered; closed when the server goes
        continue;
      }
      if (!known) reply = Canned(404, "");
      ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
      ::shutdown(fd, SHUT_WR);
      ::close(fd);
    }
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, std::string> replies_;
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace verdant::testing
