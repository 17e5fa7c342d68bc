// Counts heap allocations made while the garden plays, to hold the income tick and the finger
// tap to their promise of allocating nothing once warmed up. The global operator new and delete
// of this test program are replaced here (and only here): they pass through to malloc and free,
// which the address sanitizer intercepts as usual, and count while counting is switched on.

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "MainSceneFixture.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
thread_local bool tInTrace = false;

// With VERDANT_ALLOC_TRACE set, every counted allocation prints its call stack: the way to
// find where one comes from.
void Note() {
  if (!gCounting.load(std::memory_order_relaxed)) return;
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  static const bool trace = std::getenv("VERDANT_ALLOC_TRACE") != nullptr;
  if (trace && !tInTrace) {
    tInTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "----\n", 5);
    tInTrace = false;
  }
}

void* Allocate(std::size_t size) {
  Note();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Note();
  const auto a = static_cast<std::size_t>(align);
  const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Note();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Note();
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, a);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace verdant {
namespace {

// Counts the allocations of whatever runs while it lives.
class AllocationCounter {
 public:
  AllocationCounter() {
    gAllocations = 0;
    gCounting = true;
  }
  ~AllocationCounter() { gCounting = false; }
  long Count() const { return gAllocations.load(); }
};

struct GardenAllocationTest : MainSceneFixture {
  void SetUp() override {
    MainSceneFixture::SetUp();
    // A garden that earns: plants in every slot, labels up, effects made once.
    for (int32_t i = 0; i < 4; ++i) Place(MakePlant(i * 3, 5 + i * 9), i);
    Advance(2.5);
    for (int i = 0; i < 3; ++i) TapPlantSlot(1);
    Advance(1.5);  // the effects are back on their stacks
  }
};

TEST_F(GardenAllocationTest, TheCounterSeesAnAllocation) {
  AllocationCounter counter;
  void* p = ::operator new(24);  // a direct call: never elided
  const long seen = counter.Count();
  ::operator delete(p);
  EXPECT_EQ(seen, 1);
}

TEST_F(GardenAllocationTest, IncomeTickAllocatesNothing) {
  const int64_t gold = player->gold;
  long allocations = 0;
  {
    AllocationCounter counter;
    Advance(1.1);  // across one payment of every slot
    allocations = counter.Count();
  }
  int64_t perTick = 0;
  for (const PlantPtr& p : garden->plants) perTick += p->totalGold;
  EXPECT_EQ(player->gold, gold + perTick);  // the tick did run
  EXPECT_EQ(allocations, 0);
}

TEST_F(GardenAllocationTest, FingerTapAllocatesNothing) {
  const int64_t gold = player->gold;
  const Vec2 at = ToScreen(PlantSlotPoint(2));
  long allocations = 0;
  {
    AllocationCounter counter;
    PressScreen(at);
    ReleaseScreen(at);
    EXPECT_EQ(player->gold, gold + garden->plants[2]->totalGold);  // the tap did land
    Advance(1.2);  // its profit text and ring play out and go back to their stacks
    allocations = counter.Count();
  }
  EXPECT_EQ(pool->profitsMade, 3u);
  EXPECT_EQ(pool->profitStack.size(), 3u);
  EXPECT_EQ(pool->tapStack.size(), 3u);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace verdant
