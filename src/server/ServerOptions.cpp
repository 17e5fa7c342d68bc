/*
 * Turns the words of the command line into a ServerOptions value or an error message. Parse walks
 * the words once from left to right over the struct's defaults, so a repeated option overwrites
 * its earlier value, while --cors-origin adds to a list. Rules that join several options are
 * checked after the loop, so the order of options does not matter to them. Nothing here prints:
 * the usage text and the errors are handed back to the caller.
 */
#include "server/ServerOptions.h"

#include <cstdlib>

namespace verdant::server {
namespace {

// strtod stops at the first character it cannot use, so "80x" fails the end test. Empty text would
// read as 0 and is refused by itself. The range test is negated so that NaN, which strtod accepts,
// fails it too. On failure `out` keeps its old value.
bool ToNumber(const std::string& text, double low, double high, double& out) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v >= low && v <= high)) return false;
  out = v;
  return true;
}

}  // namespace

const char* ServerOptions::Usage() {
  return "usage: verdant-server [options]\n"
         "  --db ADDRESS          sqlite:PATH (default sqlite:verdant-server.db) or postgres://...\n"
         "  --listen HOST         address to listen on (default 127.0.0.1)\n"
         "  --port N              port (default 8475; 0 picks a free one)\n"
         "  --threads N           request threads and database connections (default 16); each open\n"
         "                        connection holds a thread while it is open\n"
         "  --tls-cert FILE       serve HTTPS with this certificate chain...\n"
         "  --tls-key FILE        ...and this private key\n"
         "  --behind-proxy        plain HTTP for a TLS proxy in front; client addresses from X-Forwarded-For\n"
         "  --cors-origin ORIGIN  a web page origin allowed to call (repeatable; * for any)\n"
         "  --rate-address N      requests a second from one address (default 20, bursts of 6 s)\n"
         "  --rate-token N        requests a second with one token (default 5, bursts of 12 s)\n"
         "Plain HTTP is served only on the loopback address unless --behind-proxy is given.\n";
}

// Compares the text as given, with no name lookup. rfind at position 0 can match only at the
// start, which makes it a prefix test.
bool ServerOptions::IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  ServerOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop's own step then passes it and does not read it as an
    // option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    double n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--db") {
      if (!value(o.db)) return std::nullopt;
    } else if (a == "--listen") {
      if (!value(o.host)) return std::nullopt;
    } else if (a == "--port" || a == "--threads" || a == "--rate-address" || a == "--rate-token") {
      if (!value(v)) return std::nullopt;
      const bool port = a == "--port", threads = a == "--threads";
      // The lowest rate is above zero because RateLimiter divides by it. The cast test refuses
      // fractions for the two counts only: --port 80.5 fails, --rate-token 0.5 passes.
      if (!ToNumber(v,
                    port      ? 0
                    : threads ? 1
                              : 0.001,
                    port      ? 65535
                    : threads ? 256
                              : 1e9,
                    n) ||
          ((port || threads) && n != static_cast<int>(n))) {
        error = a + " has a bad value: " + v;
        return std::nullopt;
      }
      if (port) o.port = static_cast<int>(n);
      else if (threads) o.threads = static_cast<int>(n);
      else if (a == "--rate-address") {
        // The burst follows the rate: 20 a second gives a bucket of 120 requests.
        o.service.addressPerSecond = n;
        o.service.addressBurst = n * 6;
      } else {
        o.service.tokenPerSecond = n;
        o.service.tokenBurst = n * 12;
      }
    } else if (a == "--tls-cert") {
      if (!value(o.tlsCert)) return std::nullopt;
    } else if (a == "--tls-key") {
      if (!value(o.tlsKey)) return std::nullopt;
    } else if (a == "--behind-proxy") {
      o.service.behindProxy = true;
    } else if (a == "--cors-origin") {
      if (!value(v)) return std::nullopt;
      o.service.corsOrigins.push_back(v);
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  // True when just one of the two is empty; both given or both absent compare equal.
  if (o.tlsCert.empty() != o.tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together";
    return std::nullopt;
  }
  if (o.tlsCert.empty() && !o.service.behindProxy && !IsLoopback(o.host)) {
    error =
        "plain HTTP only on the loopback address: give --tls-cert and --tls-key, or --behind-proxy "
        "when a TLS proxy stands in front";
    return std::nullopt;
  }
  return o;
}

}  // namespace verdant::server
