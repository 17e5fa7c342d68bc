#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/Service.h"

namespace verdant::server {

// verdant-server's command line.
struct ServerOptions {
  std::string db = "sqlite:verdant-server.db";
  std::string host = "127.0.0.1";
  int port = 8475;
  int threads = 16;
  std::string tlsCert;
  std::string tlsKey;
  Service::Options service;
  bool help = false;

  // The options, or a message saying what is wrong with them (plain HTTP on an address other
  // than the loopback one needs TLS or --behind-proxy).
  static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static bool IsLoopback(const std::string& host);
  static const char* Usage();
};

}  // namespace verdant::server
