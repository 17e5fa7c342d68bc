/*
 * Runs the HTTP or HTTPS server process: it parses the options, opens the store, configures the
 * server, mounts the service, binds the port and then blocks in listen_after_bind until SIGINT or
 * SIGTERM stops it. A stage that fails returns at once, so no port is bound unless the store has
 * opened. The exit code is 2 for options that do not parse, 1 for a later start-up failure, and 0
 * for help or once listening ends.
 */
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

#include "server/ServerOptions.h"
#include "server/Service.h"
#include "server/Store.h"

namespace {
// Non-owning: the unique_ptr in main owns the server. It stays null until the port is bound, just
// before the handlers that read it are installed.
httplib::Server* running = nullptr;
void Stop(int) {
  if (running) running->stop();
}
}  // namespace

int main(int argc, char** argv) {
  using namespace verdant::server;
  std::string error;
  const auto options = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "verdant-server: %s\n%s", error.c_str(), ServerOptions::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(ServerOptions::Usage(), stdout);
    return 0;
  }
  std::unique_ptr<Store> store;
  try {
    store = OpenStore(options->db, options->threads);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "verdant-server: %s\n", e.what());
    return 1;
  }
  std::unique_ptr<httplib::Server> server;
  if (!options->tlsCert.empty()) {
    auto tls = std::make_unique<httplib::SSLServer>(options->tlsCert.c_str(), options->tlsKey.c_str());
    if (!tls->is_valid()) {
      std::fprintf(stderr, "verdant-server: cannot use the certificate %s with the key %s\n", options->tlsCert.c_str(),
                   options->tlsKey.c_str());
      return 1;
    }
    server = std::move(tls);
  } else {
    server = std::make_unique<httplib::Server>();
  }
  const int threads = options->threads;
  // The server takes ownership of the pool, hence the bare new.
  server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // Answers go out at once: without it a kept-alive connection waits on delayed ACKs (40 ms).
  server->set_tcp_nodelay(true);
  server->set_keep_alive_max_count(1000);
  // Each open connection holds one of the request threads while it idles: a kept-alive one
  // gives its thread back after two quiet seconds.
  server->set_keep_alive_timeout(2);
  server->set_read_timeout(10);
  server->set_write_timeout(10);
  Service service(*store, options->service);
  service.Mount(*server);

  int port = options->port;
  // Port 0 lets the system pick a free port. Both branches leave a negative port on failure.
  if (port == 0) port = server->bind_to_any_port(options->host);
  else if (!server->bind_to_port(options->host, port)) port = -1;
  if (port < 0) {
    std::fprintf(stderr, "verdant-server: cannot listen on %s:%d\n", options->host.c_str(), options->port);
    return 1;
  }
  running = server.get();
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::printf("verdant-server: listening on %s://%s:%d with %s\n", options->tlsCert.empty() ? "http" : "https",
              options->host.c_str(), port, store->Kind().c_str());
  // Flushed because the next call blocks, and a piped stdout would keep the line in its buffer.
  std::fflush(stdout);
  server->listen_after_bind();
  return 0;
}
