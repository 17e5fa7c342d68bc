#include "platform/sdl/LruCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verdant {
namespace {

TEST(LruCacheTest, EvictsLeastRecentlyUsedPastTheBudget) {
  std::vector<int> evicted;
  LruCache<int, std::string> cache(10, [&](const int& k, std::string&) { evicted.push_back(k); });
  cache.Insert(1, "a", 4);
  cache.Insert(2, "b", 4);
  ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the most recent
  cache.Insert(3, "c", 4);            // 12 > 10: the least recent, 2, goes
  EXPECT_EQ(evicted, std::vector<int>{2});
  EXPECT_EQ(cache.Find(2), nullptr);
  EXPECT_EQ(*cache.Find(1), "a");
  EXPECT_EQ(cache.Used(), 8u);
  // Peek does not refresh: 3 stays the least recent after 1 was found above.
  ASSERT_NE(cache.Peek(3), nullptr);
  cache.Insert(4, "d", 4);
  EXPECT_EQ(evicted, (std::vector<int>{2, 3}));
}

TEST(LruCacheTest, ReplacingFreesTheOldValueAndAnOversizedEntryStays) {
  std::vector<std::string> freed;
  LruCache<int, std::string> cache(10, [&](const int&, std::string& v) { freed.push_back(v); });
  cache.Insert(1, "old", 3);
  cache.Insert(1, "new", 5);
  EXPECT_EQ(freed, std::vector<std::string>{"old"});
  EXPECT_EQ(cache.Used(), 5u);
  cache.Insert(2, "huge", 50);  // alone over the budget: kept, everything else goes
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(*cache.Find(2), "huge");
  cache.SetBudget(100);
  cache.Insert(3, "x", 1);
  cache.Clear();  // least recent first
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.Used(), 0u);
  EXPECT_EQ(freed, (std::vector<std::string>{"old", "new", "huge", "x"}));
}

}  // namespace
}  // namespace verdant
