#pragma once

namespace verdant {

// A bool field that calls its owner back when a write changes its value, so whatever depends on
// it (a button's tint, the buttons below a canvas group) follows at once instead of checking
// every frame. It reads and writes like the plain bool it replaces: `b->interactable = false`,
// `if (b->interactable)`. Writing the value it already has does nothing.
template <class Owner>
class NotifyingFlag {
 public:
  using Hook = void (Owner::*)();

  NotifyingFlag(Owner* owner, Hook changed, bool value) : owner_(owner), changed_(changed), value_(value) {}
  NotifyingFlag(const NotifyingFlag&) = delete;

  NotifyingFlag& operator=(bool value) {
    if (value != value_) {
      value_ = value;
      (owner_->*changed_)();
    }
    return *this;
  }
  NotifyingFlag& operator=(const NotifyingFlag& other) { return *this = other.value_; }

  operator bool() const { return value_; }

 private:
  Owner* owner_;
  Hook changed_;
  bool value_;
};

}  // namespace verdant
