#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace verdant::server {

// A fixed set of database connections shared by the server's threads: a thread borrows one for
// the length of a call and gives it back, waiting when all are out.
template <class Connection>
class ConnectionPool {
 public:
  void Add(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    free_.push_back(std::move(connection));
  }

  template <class Fn>
  auto With(Fn&& fn) {
    std::unique_ptr<Connection> connection;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return !free_.empty(); });
      connection = std::move(free_.back());
      free_.pop_back();
    }
    struct Return {
      ConnectionPool* pool;
      std::unique_ptr<Connection>* connection;
      ~Return() {
        {
          std::lock_guard lock(pool->mutex_);
          pool->free_.push_back(std::move(*connection));
        }
        pool->ready_.notify_one();
      }
    } giveBack{this, &connection};
    return fn(*connection);
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::unique_ptr<Connection>> free_;
};

}  // namespace verdant::server
