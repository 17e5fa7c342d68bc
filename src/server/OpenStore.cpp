/*
 * Chooses the store from the address's prefix and throws when none fits.
 */
#include <stdexcept>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"
#include "server/Store.h"

namespace verdant::server {

std::unique_ptr<Store> OpenStore(const std::string& address, int connections) {
  if (address.rfind("sqlite:", 0) == 0) {
    // The prefix is seven characters long, so "sqlite:data.db" opens "data.db"; the PostgreSQL
    // address below is passed on whole, scheme included.
    const std::string path = address.substr(7);
    if (path.empty()) throw std::runtime_error("--db sqlite:PATH needs a file path");
    return std::make_unique<SqliteStore>(path, connections);
  }
  if (address.rfind("postgres://", 0) == 0 || address.rfind("postgresql://", 0) == 0) {
    return std::make_unique<PostgresStore>(address, connections);
  }
  throw std::runtime_error("--db must be sqlite:PATH or postgres://...; got \"" + address + "\"");
}

}  // namespace verdant::server
