/*
 * Gives the server tests their surroundings: a throwaway PostgreSQL cluster and an in-process HTTP
 * server around the service. The cluster is set up on the first call of Shared(); each step that
 * fails leaves its reason in whyNot_ and available_ false, so callers ask Available() before
 * NewDatabase(). TestServer binds, listens on its own thread and hands out clients for the bound
 * port.
 */
#include "server/ServerHarness.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pqxx/pqxx>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace verdant::server::testing {
namespace fs = std::filesystem;

int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still 0 here, so the kernel picks a free port, and getsockname reads back which
  // one.
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

TestPostgres& TestPostgres::Shared() {
  static TestPostgres instance;
  return instance;
}

TestPostgres::TestPostgres() {
  // With the error code, a missing folder gives an empty loop instead of an exception, and bin_
  // stays empty.
  std::error_code ec;
  for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    if (fs::exists(version.path() / "bin" / "initdb")) bin_ = (version.path() / "bin").string();
  }
  if (bin_.empty()) {
    whyNot_ = "PostgreSQL is not installed (Debian's postgresql package; scripts/install-deps.sh installs it)";
    return;
  }
  char pattern[] = "/tmp/verdant-pg-XXXXXX";
  if (!mkdtemp(pattern)) {
    whyNot_ = "no temporary folder for PostgreSQL";
    return;
  }
  // Set as soon as the folder exists, so the destructor removes it even when a later step fails.
  dir_ = pattern;
  if (geteuid() == 0) {
    runAs_ = "runuser -u nobody -- ";
    if (std::system(("chown nobody " + dir_).c_str()) != 0) {
      whyNot_ = "cannot hand " + dir_ + " to the user nobody";
      return;
    }
  }
  port_ = FreePort();
  const std::string init = "cd " + dir_ + " && " + runAs_ + bin_ + "/initdb -D " + dir_ + "/data -U verdant -A trust " +
                           "--no-sync -E UTF8 >" + dir_ + "/initdb.log 2>&1";
  // -w makes pg_ctl wait until the server takes connections. The settings switched off trade crash
  // safety for speed, which costs nothing in a cluster that is deleted afterwards.
  const std::string start = "cd " + dir_ + " && " + runAs_ + bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ +
                            "/server.log -w -o \"-p " + std::to_string(port_) + " -k " + dir_ +
                            " -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off"
                            " -c full_page_writes=off\" start >/dev/null 2>&1";
  if (std::system(init.c_str()) != 0) {
    whyNot_ = "initdb failed; see " + dir_ + "/initdb.log";
    return;
  }
  if (std::system(start.c_str()) != 0) {
    whyNot_ = "PostgreSQL did not start; see " + dir_ + "/server.log";
    return;
  }
  available_ = true;
}

TestPostgres::~TestPostgres() {
  if (available_) {
    std::system(
        ("cd " + dir_ + " && " + runAs_ + bin_ + "/pg_ctl -D " + dir_ + "/data -m immediate stop >/dev/null 2>&1")
            .c_str());
  }
  if (!dir_.empty()) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
}

std::string TestPostgres::NewDatabase() {
  const std::string base = "postgresql://verdant@127.0.0.1:" + std::to_string(port_) + "/";
  // The process id and a counter keep names apart: process 4321 makes t4321_1, then t4321_2.
  const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  pqxx::connection c(base + "postgres");
  // PostgreSQL refuses CREATE DATABASE inside a transaction block.
  pqxx::nontransaction w(c);
  w.exec("CREATE DATABASE " + name);
  return base + name;
}

TestServer::TestServer(Store& store, Service::Options options) : service_(store, std::move(options)) {
  service_.Mount(http_);
  // Binding before the thread starts makes the port known, and connectable, without waiting for
  // the listener.
  port_ = http_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_.listen_after_bind(); });
  while (!http_.is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
  // stop() makes the listening call return; the thread uses http_, so it must be joined before the
  // members are destroyed.
  http_.stop();
  thread_.join();
}

httplib::Client TestServer::Client() const {
  httplib::Client c("127.0.0.1", port_);
  c.set_connection_timeout(5);
  c.set_read_timeout(10);
  return c;
}

}  // namespace verdant::server::testing
