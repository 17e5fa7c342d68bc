#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace verdant {

// Identity of a handler: the target object plus the operation. Two handlers added with the same
// key are the same handler for removal, as with a bound method.
struct DelegateKey {
  const void* target = nullptr;
  std::array<unsigned char, 16> operation{};

  bool operator==(const DelegateKey&) const = default;

  template <class T, class M>
  static DelegateKey Of(const T* object, M member) {
    static_assert(sizeof(M) <= 16, "member pointer too large");
    DelegateKey key;
    key.target = object;
    std::memcpy(key.operation.data(), &member, sizeof(M));
    return key;
  }
  // A free-standing handler identified by its target and a tag of the caller's choosing.
  static DelegateKey Tagged(const void* object, uintptr_t tag) {
    DelegateKey key;
    key.target = object;
    std::memcpy(key.operation.data(), &tag, sizeof(tag));
    return key;
  }
};

// Multicast callback. The handler list is copy-on-write: raising takes a snapshot (a reference
// count, no allocation), so handlers may add or remove handlers while it is being raised; the
// change takes effect from the next raise. Duplicates are allowed; Remove drops the most
// recently added match, like removing a bound method from a multicast delegate.
template <class... Args>
class Delegate {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(DelegateKey key, Handler handler) {
    // Copied only while a raise holds a snapshot; otherwise changed in place, so subscribing
    // many handlers in a row (a large garden loading) costs no copy per handler.
    if (!handlers_ || handlers_.use_count() > 1) {
      handlers_ = std::make_shared<List>(handlers_ ? *handlers_ : List{});
    }
    handlers_->push_back(Entry{key, std::move(handler)});
  }

  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    Add(DelegateKey::Of(object, method), [object, method](Args... args) { (object->*method)(args...); });
  }

  bool Remove(DelegateKey key) {
    if (!handlers_) return false;
    auto it = std::find_if(handlers_->rbegin(), handlers_->rend(), [&](const Entry& e) { return e.key == key; });
    if (it == handlers_->rend()) return false;
    const auto index = std::distance(it, handlers_->rend()) - 1;
    if (handlers_.use_count() > 1) handlers_ = std::make_shared<List>(*handlers_);
    handlers_->erase(handlers_->begin() + index);
    if (handlers_->empty()) handlers_.reset();
    return true;
  }

  template <class T>
  bool Remove(T* object, void (T::*method)(Args...)) {
    return Remove(DelegateKey::Of(object, method));
  }

  // Removes every handler whose target is this object.
  void RemoveTarget(const void* target) {
    if (!handlers_) return;
    auto next = std::make_shared<List>(*handlers_);
    std::erase_if(*next, [&](const Entry& e) { return e.key.target == target; });
    handlers_ = next->empty() ? nullptr : std::move(next);
  }

  void Clear() { handlers_.reset(); }
  bool Empty() const { return !handlers_ || handlers_->empty(); }
  size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  bool Contains(DelegateKey key) const {
    return handlers_ && std::any_of(handlers_->begin(), handlers_->end(), [&](const Entry& e) { return e.key == key; });
  }

  void operator()(Args... args) const { Invoke(args...); }
  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = handlers_;
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.handler(args...);
  }

 private:
  struct Entry {
    DelegateKey key;
    Handler handler;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<List> handlers_;  // shared with the snapshots of raises under way
};

}  // namespace verdant
