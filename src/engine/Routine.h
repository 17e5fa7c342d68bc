#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace verdant {

class Scheduler;

// Identifies a running routine or delayed call; stays safe to use after it has ended.
struct RoutineHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  bool Valid() const { return index != UINT32_MAX; }
  bool operator==(const RoutineHandle&) const = default;
};

// Awaitables a routine may co_await.
struct WaitForSeconds {
  float seconds;  // game time: stands still while the time scale is 0
};
struct WaitForSecondsRealtime {
  float seconds;  // real time: runs on while the game is frozen
};
struct NextFrame {};
struct WaitUntilGameTime {
  double time;  // resumes on the first frame whose game time reaches it
};
struct WaitUntil {
  std::function<bool()> predicate;  // checked once per frame
};

// A timed routine: a C++20 coroutine owned by a component and resumed by the frame loop.
//
//   Routine Tick() { while (true) { co_await WaitForSeconds{1.0f}; Pay(); } }
//   StartRoutine(Tick());
//
// StartRoutine runs the body at once up to its first wait. A routine may co_await another
// Routine: the inner one starts at once and the outer one resumes when it ends.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Scheduler* scheduler = nullptr;
    uint32_t slot = UINT32_MAX;            // the top-level routine this frame runs under
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Waits.
    struct TimedAwaiter {
      promise_type* promise;
      int kind;
      float seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> h) noexcept;
      void await_resume() const noexcept {}
    };
    struct GameTimeAwaiter {
      promise_type* promise;
      double time;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> h) noexcept;
      void await_resume() const noexcept {}
    };
    struct UntilAwaiter {
      promise_type* promise;
      std::function<bool()> predicate;
      bool await_ready() const { return !predicate || predicate(); }
      void await_suspend(std::coroutine_handle<> h) noexcept;
      void await_resume() const noexcept {}
    };
    // Owns the inner routine's frame while the outer one waits for it.
    struct NestedAwaiter {
      promise_type* promise;
      std::coroutine_handle<promise_type> inner;
      NestedAwaiter(promise_type* p, std::coroutine_handle<promise_type> h) : promise(p), inner(h) {}
      NestedAwaiter(NestedAwaiter&& o) noexcept : promise(o.promise), inner(std::exchange(o.inner, {})) {}
      NestedAwaiter(const NestedAwaiter&) = delete;
      ~NestedAwaiter() {
        if (inner) inner.destroy();
      }
      bool await_ready() const noexcept { return !inner || inner.done(); }
      void await_suspend(std::coroutine_handle<> outer) noexcept;
      void await_resume() const noexcept {}
    };

    TimedAwaiter await_transform(WaitForSeconds w) noexcept { return {this, 0, w.seconds}; }
    TimedAwaiter await_transform(WaitForSecondsRealtime w) noexcept { return {this, 1, w.seconds}; }
    TimedAwaiter await_transform(NextFrame) noexcept { return {this, 2, 0.0f}; }
    GameTimeAwaiter await_transform(WaitUntilGameTime w) noexcept { return {this, w.time}; }
    UntilAwaiter await_transform(WaitUntil w) { return {this, std::move(w.predicate)}; }
    NestedAwaiter await_transform(Routine r) noexcept { return NestedAwaiter(this, r.Release()); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  friend class Scheduler;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace verdant
