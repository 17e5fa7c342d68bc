#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace verdant {

// A least-recently-used map with a cost budget. Each entry carries a cost (bytes of texture,
// say); inserting past the budget drops the least recently used entries through `onEvict`, so
// the owner can free what they hold. The entry just inserted is never evicted, even when it
// alone exceeds the budget.
template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  using Evictor = std::function<void(const Key&, Value&)>;

  explicit LruCache(size_t budget, Evictor onEvict = {}) : budget_(budget), onEvict_(std::move(onEvict)) {}
  ~LruCache() { Clear(); }
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The value for `key`, marked as most recently used; null when absent.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }
  // Looks without touching the order.
  const Value* Peek(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->value;
  }

  // Inserts or replaces; the replaced value goes through the evictor.
  Value& Insert(const Key& key, Value value, size_t cost) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it);
    order_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, order_.begin());
    used_ += cost;
    Trim();
    return order_.front().value;
  }

  void Remove(const Key& key) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it);
  }

  void Clear() {
    while (!order_.empty()) Erase(index_.find(order_.back().key));
  }

  void SetBudget(size_t budget) {
    budget_ = budget;
    Trim();
  }
  size_t Budget() const { return budget_; }
  size_t Used() const { return used_; }
  size_t Size() const { return index_.size(); }

  // Visits entries from most to least recently used.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const Entry& e : order_) fn(e.key, e.value);
  }

 private:
  struct Entry {
    Key key;
    Value value;
    size_t cost;
  };
  using Iter = typename std::list<Entry>::iterator;

  void Erase(typename std::unordered_map<Key, Iter, Hash>::iterator it) {
    Iter e = it->second;
    used_ -= e->cost;
    if (onEvict_) onEvict_(e->key, e->value);
    index_.erase(it);
    order_.erase(e);
  }

  void Trim() {
    while (used_ > budget_ && order_.size() > 1) Erase(index_.find(order_.back().key));
  }

  size_t budget_;
  size_t used_ = 0;
  Evictor onEvict_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<Key, Iter, Hash> index_;
};

}  // namespace verdant
