#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <thread>

#include "server/Service.h"
#include "server/Store.h"

namespace verdant::server::testing {

// A PostgreSQL of our own for the tests: Debian's server binaries, a cluster in a temporary
// folder, a free port on 127.0.0.1, run as `nobody` when the tests run as root (PostgreSQL
// refuses root). Started once for the test program, stopped at exit.
class TestPostgres {
 public:
  static TestPostgres& Shared();
  ~TestPostgres();

  bool Available() const { return available_; }
  const std::string& WhyNot() const { return whyNot_; }
  // A fresh, empty database; its connection address.
  std::string NewDatabase();

 private:
  TestPostgres();
  bool available_ = false;
  std::string whyNot_;
  std::string bin_;
  std::string dir_;
  std::string runAs_;
  int port_ = 0;
  int databases_ = 0;
};

// A free TCP port on 127.0.0.1 at the moment of asking.
int FreePort();

// The service on an HTTP server of its own on 127.0.0.1, in this process, with a clock the
// test moves.
class TestServer {
 public:
  TestServer(Store& store, Service::Options options);
  ~TestServer();

  int Port() const { return port_; }
  httplib::Client Client() const;

 private:
  Service service_;
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace verdant::server::testing
