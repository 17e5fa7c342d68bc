/*
 * Runs coroutines and delayed calls, each in a slot named by an index and a generation. Start
 * resumes a routine at once; a timed, next-frame or predicate await goes through Suspend, which
 * gives the slot a new ticket and files an entry under the kind of wait. Advance goes through
 * those entries and continues the due ones, and Resume frees the slot once its root routine ends
 * or is stopped. Stopping does not search the queues: an entry left behind is dropped when its
 * slot is unused or carries another ticket.
 */
#include "engine/Scheduler.h"

#include <limits>

#include <string>

#include "engine/Log.h"

namespace verdant {
namespace {
// Game time accumulates in steps of 1/60 s; a wait of n steps must not slip a frame over rounding.
constexpr double kTimeEpsilon = 1e-9;
// The constructor points time_ here, so a new scheduler already has a clock to read.
const Time kNoTime{};
}  // namespace

// --- Coroutine plumbing -------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
  // Nested routines share the slot, so an exception in an inner one ends the whole chain:
  // FinalAwaiter sees the flag and does not hand over to the awaiting routine, and Resume then
  // frees the slot.
  if (scheduler && slot != UINT32_MAX) scheduler->slots_[slot].stopRequested = true;
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // A root routine has no continuation, so nothing is handed over and Resume finds it done.
  if (p.continuation && p.scheduler && p.slot != UINT32_MAX) {
    Scheduler::Slot& s = p.scheduler->slots_[p.slot];
    if (!s.stopRequested) {
      s.current = p.continuation;
      s.handOver = true;  // the awaiting routine goes on in the same resume
    }
  }
}

void Routine::promise_type::TimedAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
  Scheduler* sch = promise->scheduler;
  // Wake times are absolute: a 0.5 s game-time wait begun at 2.0 is queued for 2.5. Game time and
  // real time are read from separate clocks and go to separate queues.
  const Time& t = sch->Clock();
  switch (kind) {
    case 0: sch->Suspend(promise->slot, h, Scheduler::Wait::GameTime, t.time + static_cast<double>(seconds), {}); break;
    case 1:
      sch->Suspend(promise->slot, h, Scheduler::Wait::RealTime, t.unscaledTime + static_cast<double>(seconds), {});
      break;
    default: sch->Suspend(promise->slot, h, Scheduler::Wait::NextFrame, 0.0, {}); break;
  }
}

void Routine::promise_type::GameTimeAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
  promise->scheduler->Suspend(promise->slot, h, Scheduler::Wait::GameTime, time, {});
}

void Routine::promise_type::UntilAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
  promise->scheduler->Suspend(promise->slot, h, Scheduler::Wait::Until, 0.0, std::move(predicate));
}

void Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<> outer) noexcept {
  promise_type& ip = inner.promise();
  // The inner routine borrows the outer one's slot, so its waits are filed under the same index
  // and stopping the one handle stops both.
  ip.scheduler = promise->scheduler;
  ip.slot = promise->slot;
  ip.continuation = outer;
  Scheduler::Slot& s = promise->scheduler->slots_[promise->slot];
  s.current = inner;
  s.handOver = true;  // the inner routine starts in the same resume
}

// --- Scheduler ----------------------------------------------------------------------------

Scheduler::Scheduler() : time_(&kNoTime) {
  slots_.reserve(64);
  nextFrame_.reserve(64);
  until_.reserve(16);
  scratch_.reserve(64);
}

Scheduler::~Scheduler() {
  for (Slot& s : slots_) {
    if (s.used && s.root) s.root.destroy();
    s.root = {};
  }
}

// May grow slots_, which invalidates references to slots held by the caller. The generation is
// left alone, since Free has already moved it past the old handles.
uint32_t Scheduler::Allocate(const void* owner) {
  uint32_t index;
  if (!freeList_.empty()) {
    index = freeList_.back();
    freeList_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.used = true;
  s.owner = owner;
  s.stopRequested = false;
  s.running = 0;
  s.wait = Wait::None;
  ++live_;
  ++ownedCount_[owner];
  return index;
}

void Scheduler::Free(uint32_t index) {
  Slot& s = slots_[index];
  Routine::Handle root = s.root;
  // The entry stays at zero: an effect that arms a delayed call every time it is shown must not
  // allocate a map node each time. ForgetOwner drops it when the owner goes for good.
  if (auto it = ownedCount_.find(s.owner); it != ownedCount_.end() && it->second > 0) --it->second;
  s.root = {};
  s.current = {};
  s.used = false;
  s.isCall = false;
  s.wait = Wait::None;
  s.owner = nullptr;
  // Handles given out for the previous use stop matching here, before the index can be reused.
  ++s.generation;
  s.predicate = nullptr;
  // Moved to a local so that the callback's captures are destroyed on return, after the slot has
  // been reset.
  std::function<void()> call = std::move(s.call);
  s.call = nullptr;
  freeList_.push_back(index);
  --live_;
  // Destroying the frame runs its locals' destructors, which may start or stop routines:
  // do it last, once the slot is consistent (and may already be reused).
  if (root) root.destroy();
}

void Scheduler::Suspend(uint32_t index, std::coroutine_handle<> h, Wait wait, double wake, std::function<bool()> pred) {
  Slot& s = slots_[index];
  s.current = h;
  s.wait = wait;
  // A slot has one current ticket, so an entry from an earlier wait can no longer wake it, even if
  // the slot has been reused since.
  s.ticket = seq_++;
  const Entry e{wake, s.ticket, index};
  switch (wait) {
    case Wait::GameTime: gameQueue_.push(e); break;
    case Wait::RealTime: realQueue_.push(e); break;
    case Wait::NextFrame: nextFrame_.push_back(e); break;
    case Wait::Until:
      s.predicate = std::move(pred);
      until_.push_back(e);
      break;
    case Wait::None: break;
  }
}

RoutineHandle Scheduler::Start(const void* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const uint32_t index = Allocate(owner);
  Slot& s = slots_[index];
  s.root = h;
  s.current = h;
  h.promise().scheduler = this;
  h.promise().slot = index;
  // Taken before Resume, because a routine that finishes without waiting is freed there and its
  // generation changes. The caller then receives a handle that is already dead.
  const RoutineHandle handle = HandleOf(index);
  Resume(index);
  return handle;
}

// Never calls fn directly, even for zero seconds; RunDue does so once the entry is due.
RoutineHandle Scheduler::Invoke(const void* owner, std::function<void()> fn, float seconds) {
  const uint32_t index = Allocate(owner);
  Slot& s = slots_[index];
  s.isCall = true;
  s.call = std::move(fn);
  s.wait = Wait::GameTime;
  s.ticket = seq_++;
  gameQueue_.push(Entry{time_->time + static_cast<double>(seconds), s.ticket, index});
  return HandleOf(index);
}

void Scheduler::Resume(uint32_t index) {
  {
    Slot& s = slots_[index];
    s.wait = Wait::None;
    // While this is above zero, Stop only sets a flag, so a coroutine frame is not destroyed while
    // its own code is executing.
    ++s.running;
  }
  // Runs the routine's current coroutine, and the next one each time it hands over (a nested
  // routine starting or ending), until one of them waits or the routine ends.
  bool more = true;
  while (more) {
    std::coroutine_handle<> h = slots_[index].current;
    slots_[index].handOver = false;
    h.resume();  // may grow slots_: re-fetch the slot afterwards
    const Slot& after = slots_[index];
    more = after.handOver;
  }
  Slot& s = slots_[index];
  --s.running;
  if (s.running == 0 && (s.stopRequested || s.root.done())) Free(index);
}

bool Scheduler::IsAlive(RoutineHandle handle) const {
  // A routine that was told to stop while running counts as dead at once, although its slot is
  // freed later.
  return handle.Valid() && handle.index < slots_.size() && slots_[handle.index].used &&
         slots_[handle.index].generation == handle.generation && !slots_[handle.index].stopRequested;
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!IsAlive(handle)) return;
  Slot& s = slots_[handle.index];
  if (s.running > 0) {
    s.stopRequested = true;  // ends when it next suspends
    return;
  }
  Free(handle.index);
}

bool Scheduler::OwnsAnything(const void* owner) const {
  auto it = ownedCount_.find(owner);
  return it != ownedCount_.end() && it->second > 0;
}

void Scheduler::ForgetOwner(const void* owner) {
  // An owner that still has live slots keeps its entry, because Free has yet to count them down.
  if (auto it = ownedCount_.find(owner); it != ownedCount_.end() && it->second == 0) ownedCount_.erase(it);
}

void Scheduler::StopOwned(const void* owner, bool includeDelayedCalls) {
  if (!OwnsAnything(owner)) return;
  // Walks by index, because freeing a slot can run destructors that start routines and grow
  // slots_.
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    if (!s.used || s.owner != owner || (s.isCall && !includeDelayedCalls)) continue;
    Stop(HandleOf(i));
  }
}

void Scheduler::StopOwnedCalls(const void* owner) {
  if (!OwnsAnything(owner)) return;
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used && slots_[i].owner == owner && slots_[i].isCall) Stop(HandleOf(i));
  }
}

void Scheduler::RunDue(Queue& queue, double now, uint64_t limit) {
  scratch_.clear();
  // The tolerance absorbs rounding: if summed steps reach 0.9999999999, a wake at 1.0 is still due
  // in this frame.
  while (!queue.empty() && queue.top().wake <= now + kTimeEpsilon) {
    const Entry e = queue.top();
    queue.pop();
    Slot& s = slots_[e.index];
    if (!s.used || s.ticket != e.seq || s.stopRequested) continue;  // stale
    // Set aside until the loop ends; pushed straight back, a due entry would be popped again
    // without end.
    if (e.seq >= limit) {
      scratch_.push_back(e);  // scheduled during this frame: next frame
      continue;
    }
    if (s.isCall) {
      std::function<void()> call = std::move(s.call);
      // The slot is released before the call, so the callback may schedule new work that reuses
      // it, and stopping its own handle does nothing.
      Free(e.index);
      if (call) call();
    } else {
      Resume(e.index);
    }
  }
  for (const Entry& e : scratch_) queue.push(e);
}

// The top entry may belong to a wait that was stopped, so the real next wake can be later than
// this but not earlier.
double Scheduler::NextGameWake() const {
  return gameQueue_.empty() ? std::numeric_limits<double>::infinity() : gameQueue_.top().wake;
}

double Scheduler::NextRealWake() const {
  return realQueue_.empty() ? std::numeric_limits<double>::infinity() : realQueue_.top().wake;
}

void Scheduler::Advance() {
  // Tickets from this value on are issued during this pass. With a limit of 12, ticket 11 may run
  // now, while a wait begun by a resumed routine gets 12 or more and is held for a later pass.
  const uint64_t limit = seq_;
  const bool frozen = time_->EffectiveScale() == 0.0f;
  if (!frozen) RunDue(gameQueue_, time_->time, limit);
  RunDue(realQueue_, time_->unscaledTime, limit);
  // At a time scale of zero only real-time waits progress; next-frame and predicate waits stay
  // queued untouched.
  if (frozen) return;

  if (!nextFrame_.empty()) {
    nextFrameSpare_.clear();
    // Resumed routines append to nextFrame_, so the walk uses the swapped-out list, and both
    // vectors keep their capacity for reuse.
    nextFrameSpare_.swap(nextFrame_);
    for (const Entry& e : nextFrameSpare_) {
      Slot& s = slots_[e.index];
      if (!s.used || s.ticket != e.seq || s.stopRequested) continue;
      if (e.seq >= limit) {
        nextFrame_.push_back(e);
        continue;
      }
      Resume(e.index);
    }
  }

  if (!until_.empty()) {
    untilSpare_.clear();
    untilSpare_.swap(until_);
    for (const Entry& e : untilSpare_) {
      Slot& s = slots_[e.index];
      if (!s.used || s.ticket != e.seq || s.stopRequested) continue;
      // A predicate added during this pass is not tested yet, and an empty one counts as true.
      // Entries that stay keep their ticket, so they remain valid for the next pass.
      if (e.seq < limit && (!s.predicate || s.predicate())) {
        s.predicate = nullptr;
        Resume(e.index);
      } else {
        until_.push_back(e);
      }
    }
  }
}

}  // namespace verdant
