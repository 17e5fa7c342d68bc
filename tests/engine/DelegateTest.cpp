/*
 * Checks how a delegate finds, keeps and drops its handlers. Listeners write to a shared log in
 * the order they are called, so comparing the log after a raise shows both who was still
 * registered and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Delegate.h"

namespace verdant {
namespace {

// Hit logs the id and Other its negative, so one number tells both the object and the operation.
struct Listener {
  std::vector<int>* log;
  int id;
  void Hit() { log->push_back(id); }
  void Other() { log->push_back(-id); }
};

TEST(DelegateTest, RemovalIsByTargetAndOperation) {
  std::vector<int> log;
  Listener a{&log, 1}, b{&log, 2};
  Delegate<> d;
  d.Add(&a, &Listener::Hit);
  d.Add(&b, &Listener::Hit);
  d.Add(&a, &Listener::Other);
  EXPECT_TRUE(d.Remove(&a, &Listener::Hit));  // a's other operation and b stay
  EXPECT_FALSE(d.Remove(&a, &Listener::Hit));
  d();
  EXPECT_EQ(log, (std::vector<int>{2, -1}));
}

TEST(DelegateTest, DuplicatesAreKeptAndRemovedOneAtATime) {
  std::vector<int> log;
  Listener a{&log, 1};
  Delegate<> d;
  d.Add(&a, &Listener::Hit);
  d.Add(&a, &Listener::Hit);
  // One of two equal entries goes, so the raise logs a single 1.
  d.Remove(&a, &Listener::Hit);
  d();
  EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST(DelegateTest, HandlersChangingTheListWhileRaisedTakeEffectNextRaise) {
  std::vector<int> log;
  Delegate<int> d;
  int tagA = 0, tagB = 0, tagC = 0;
  // Lambdas cannot be compared, so a key made of an address and a number identifies each one for
  // removal.
  const DelegateKey keyA = DelegateKey::Tagged(&tagA, 1);
  const DelegateKey keyC = DelegateKey::Tagged(&tagC, 1);
  d.Add(keyA, [&](int v) {
    log.push_back(v * 10 + 1);
    d.Remove(keyA);  // removes itself
    d.Add(keyC, [&](int w) { log.push_back(w * 10 + 3); });
  });
  d.Add(DelegateKey::Tagged(&tagB, 1), [&](int v) { log.push_back(v * 10 + 2); });
  // The first raise logs 11 and 12 and does not reach the handler added meanwhile; the second logs
  // 22 and 23, without the removed one.
  d(1);
  EXPECT_EQ(log, (std::vector<int>{11, 12}));
  log.clear();
  d(2);
  EXPECT_EQ(log, (std::vector<int>{22, 23}));
}

TEST(DelegateTest, RemoveTargetDropsEveryHandlerOfThatObject) {
  std::vector<int> log;
  Listener a{&log, 1}, b{&log, 2};
  Delegate<> d;
  d.Add(&a, &Listener::Hit);
  d.Add(&a, &Listener::Other);
  d.Add(&b, &Listener::Hit);
  d.RemoveTarget(&a);
  d();
  EXPECT_EQ(log, (std::vector<int>{2}));
  EXPECT_EQ(d.Count(), 1u);
}

}  // namespace
}  // namespace verdant
