#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace verdant {

// Runs the timed routines and delayed calls of one scene. Game-time waits and delayed calls sit
// in one queue ordered by wake-up time (then by when they were scheduled); real-time waits in a
// second; next-frame and wait-until routines in lists. A routine or call scheduled while the
// frame's routines run is looked at from the next frame on, so a zero wait never spins.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // The clock the waits are measured against (owned by the engine).
  void SetTime(const Time* time) { time_ = time; }
  const Time& Clock() const { return *time_; }

  // Runs the routine's body up to its first wait, then keeps it until it ends or is stopped.
  RoutineHandle Start(const void* owner, Routine routine);
  // Calls fn once after `seconds` of game time.
  RoutineHandle Invoke(const void* owner, std::function<void()> fn, float seconds);
  // Ends a routine or cancels a delayed call. A routine stopping itself ends at its next wait.
  void Stop(RoutineHandle handle);
  // Ends everything this owner started (routines only, or delayed calls too).
  void StopOwned(const void* owner, bool includeDelayedCalls);
  // Cancels only the delayed calls of this owner.
  void StopOwnedCalls(const void* owner);
  // The owner is gone for good (destroyed): drop its bookkeeping once nothing of it is left.
  void ForgetOwner(const void* owner);
  bool IsAlive(RoutineHandle handle) const;

  // Resumes everything due in this frame. Called once per frame by the scene.
  void Advance();

  size_t LiveCount() const { return live_; }

  // For hosts that skip frames in which nothing is due (a simulation): whether a routine waits
  // for the next frame or on a condition tested every frame, and the earliest game-time and
  // real-time wake-ups queued (+infinity when none). An entry of a stopped routine may still
  // count, which only makes a wake-up look earlier than it is.
  bool HasFrameWaiters() const { return !nextFrame_.empty() || !until_.empty(); }
  double NextGameWake() const;
  double NextRealWake() const;

 private:
  friend struct Routine::promise_type;
  friend struct Routine::FinalAwaiter;
  friend struct Routine::promise_type::TimedAwaiter;
  friend struct Routine::promise_type::UntilAwaiter;
  friend struct Routine::promise_type::GameTimeAwaiter;
  friend struct Routine::promise_type::NestedAwaiter;

  enum class Wait : uint8_t { None, GameTime, RealTime, NextFrame, Until };

  struct Slot {
    uint32_t generation = 0;
    bool used = false;
    bool isCall = false;
    bool stopRequested = false;
    int running = 0;  // depth of resumes on the stack
    Wait wait = Wait::None;
    uint64_t ticket = 0;  // sequence number of the current wait; stale queue entries differ
    const void* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  // innermost suspended coroutine
    // Set when the running coroutine suspended only to hand over to another one of this routine
    // (a nested routine starting, or ending into the one that awaited it): Resume runs `current`
    // next. A loop instead of a tail call, so no platform needs tail calls (WebAssembly
    // without them cannot).
    bool handOver = false;
    std::function<bool()> predicate;
    std::function<void()> call;
  };
  struct Entry {
    double wake;
    uint64_t seq;
    uint32_t index;
    bool operator>(const Entry& o) const { return wake != o.wake ? wake > o.wake : seq > o.seq; }
  };
  using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

  uint32_t Allocate(const void* owner);
  bool OwnsAnything(const void* owner) const;
  void Free(uint32_t index);
  void Resume(uint32_t index);
  void RunDue(Queue& queue, double now, uint64_t limit);
  void Suspend(uint32_t index, std::coroutine_handle<> h, Wait wait, double wake, std::function<bool()> pred);
  RoutineHandle HandleOf(uint32_t index) const { return {index, slots_[index].generation}; }

  const Time* time_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeList_;
  Queue gameQueue_;
  Queue realQueue_;
  std::vector<Entry> nextFrame_;
  std::vector<Entry> nextFrameSpare_;  // swapped with nextFrame_ each frame; keeps capacity
  std::vector<Entry> until_;
  std::vector<Entry> untilSpare_;
  std::vector<Entry> scratch_;
  uint64_t seq_ = 0;
  size_t live_ = 0;
  std::unordered_map<const void*, uint32_t> ownedCount_;  // lets StopOwned skip owners with nothing
};

}  // namespace verdant
