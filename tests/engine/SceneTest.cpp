/*
 * Checks the order in which a scene calls component hooks, when destroyed objects really go, how
 * transforms combine, how singletons are found and which components hear about visibility. Hooks
 * components append "label.hook" lines to one shared log that the fixture installs, and tests
 * compare the whole list, so an extra or misplaced call fails. Objects are built inside LoadScene
 * or Instantiate, which hold hooks back until the build is done. Start and update wait for the
 * next host frame, and so do the hooks of a destroyed object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/SceneSingleton.h"
#include "platform/headless/HeadlessHost.h"

namespace verdant {
namespace {

// Global because components are created by type inside the scene and get only their label. While
// it is null, hooks log nothing.
std::vector<std::string>* gLog = nullptr;

// Logs every hook as "<label>.<hook>".
class Hooks : public Component {
 public:
  explicit Hooks(std::string label) : label_(std::move(label)) {}
  void OnCreate() override { Put("create"); }
  void OnEnable() override { Put("enable"); }
  void OnStart() override { Put("start"); }
  void OnUpdate() override {
    // Updates come every frame; only the first is logged, so that expected lists stay short and do
    // not depend on the number of frames.
    if (!updatedOnce_) Put("update");
    updatedOnce_ = true;
  }
  void OnDisable() override { Put("disable"); }
  void OnDestroy() override { Put("destroy"); }

 private:
  void Put(const char* hook) {
    if (gLog) gLog->push_back(label_ + "." + hook);
  }
  std::string label_;
  bool updatedOnce_ = false;
};
// Early and Late behave alike but are separate types, because execution order is set per type.
class Early : public Hooks {
 public:
  Early() : Hooks("early") {}
};
class Late : public Hooks {
 public:
  Late() : Hooks("late") {}
};

struct SceneFixture : ::testing::Test {
  HeadlessHost host;
  std::vector<std::string> log;
  void SetUp() override { gLog = &log; }
  // The log is declared after the host and is therefore destroyed first. Clearing the pointer here
  // keeps hooks that run while the host shuts down from writing into a dead vector.
  void TearDown() override { gLog = nullptr; }
};

using SceneTest = SceneFixture;

TEST_F(SceneTest, EveryCreateBeforeAnyEnableInExecutionOrderThenStartBeforeUpdate) {
  SceneObject* hidden = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    // Early is created second but has the lower order, so it comes first in every phase. The
    // phases run across all components: both creates finish before the first enable.
    s.SetExecutionOrder<Early>(-100);
    s.CreateObject("a")->AddComponent<Late>();
    s.CreateObject("b")->AddComponent<Early>();
    hidden = s.CreateObject("c");
    hidden->AddComponent<Hooks>("hidden");
    // Switched off while the scene is still being built, so it gets no create hook at all until
    // its first activation. Later activations repeat only enable and disable.
    hidden->SetActive(false);
  });
  EXPECT_EQ(log, (std::vector<std::string>{"early.create", "late.create", "early.enable", "late.enable"}));
  log.clear();
  host.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"early.start", "late.start", "early.update", "late.update"}));
  log.clear();
  hidden->SetActive(true);  // first activation creates it
  EXPECT_EQ(log, (std::vector<std::string>{"hidden.create", "hidden.enable"}));
  log.clear();
  hidden->SetActive(false);
  hidden->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"hidden.disable", "hidden.enable"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndLookupsSkipTheObject) {
  SceneObject* a = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    a = s.CreateObject("a");
    a->SetTag("Thing");
    a->AddComponent<Hooks>("a");
    s.CreateObject("child", a)->AddComponent<Hooks>("child");
  });
  host.Frame();
  log.clear();
  Scene& s = *host.engine().ActiveScene();
  // A weak token does not keep the object alive. It tells whether the object still exists without
  // touching a pointer that may already be dangling.
  std::weak_ptr<void> life = a->LifeToken();
  s.Destroy(a);
  EXPECT_EQ(s.FindWithTag("Thing"), nullptr);
  EXPECT_TRUE(log.empty()) << "no hook until the frame ends";
  EXPECT_FALSE(life.expired());
  host.Frame();
  // Destroying the parent takes the child along. Both are disabled before either is destroyed, so
  // a destroy hook never meets a sibling or child that is still enabled.
  EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "child.disable", "a.destroy", "child.destroy"}));
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(s.ObjectCount(), 0u);
}

TEST_F(SceneTest, InstantiateRunsHooksOnlyAfterTheWholeCopyIsBuilt) {
  host.engine().LoadScene("s", [](Scene&) {});
  Scene& s = *host.engine().ActiveScene();
  // The two "built" entries are logged between the AddComponent calls. If a hook ran as soon as
  // its component was added, it would show up between them.
  ObjectTemplate t{"copy", [&](SceneObject& root) {
                     root.AddComponent<Hooks>("root");
                     log.push_back("built root");
                     s.CreateObject("kid", &root)->AddComponent<Hooks>("kid");
                     log.push_back("built kid");
                   }};
  SceneObject* o = s.Instantiate(t, {1, 2, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"built root", "built kid", "root.create", "kid.create", "root.enable",
                                           "kid.enable"}));
  EXPECT_EQ(o->transform().Position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(o->FindChild("kid")->Parent(), o);
}

TEST_F(SceneTest, WorldTransformComposesParentChain) {
  host.engine().LoadScene("s", [](Scene&) {});
  Scene& s = *host.engine().ActiveScene();
  SceneObject* p = s.CreateObject("p");
  p->transform().SetLocalPosition({10, 0, 1});
  p->transform().SetLocalRotation(90);
  p->transform().SetLocalScale({2, 2});
  SceneObject* c = s.CreateObject("c", p);
  c->transform().SetLocalPosition({1, 0, 1});
  // The child's local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved
  // by (10, 0) to (10, 2). Depth is only added, neither scaled nor turned: 1 + 1 = 2.
  const Vec3 w = c->transform().Position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  EXPECT_FLOAT_EQ(w.z, 2);
  // Sets a world position under a turned and scaled parent, so the local value has to be worked
  // out by undoing the parent's transform.
  c->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(c->transform().Position().x, 0, 1e-5);
  EXPECT_NEAR(c->transform().Position().y, 0, 1e-5);
  p->transform().SetParent(&c->transform());  // would be a cycle: refused
  EXPECT_EQ(p->Parent(), nullptr);
}

// --- Scene singletons --------------------------------------------------------------------

class Keeper : public SceneSingleton<Keeper> {
 public:
  static constexpr const char* kClassName = "Keeper";
  int wired = 0;  // set in the scene for the tagged one
};

TEST_F(SceneTest, SingletonAccessorFindsTheTaggedObjectAndCachesIt) {
  Keeper* tagged = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    // The decoy comes first and has both the right name and the right component, so a lookup by
    // name or by type would return wired = 1.
    SceneObject* decoy = s.CreateObject("Keeper");  // right name, no tag
    decoy->AddComponent<Keeper>()->wired = 1;
    SceneObject* o = s.CreateObject("managers");
    o->SetTag("Keeper");
    tagged = o->AddComponent<Keeper>();
    tagged->wired = 2;
  });
  EXPECT_EQ(Keeper::Instance(), tagged);
  EXPECT_EQ(Keeper::Instance()->wired, 2);
  // Cached: removing the tag does not change the answer while the object lives.
  tagged->gameObject().SetTag("Untagged");
  EXPECT_EQ(Keeper::Instance(), tagged);
}

TEST_F(SceneTest, SingletonAccessorReplacesADestroyedInstanceAndCreatesABareOne) {
  Keeper* tagged = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    SceneObject* o = s.CreateObject("managers");
    o->SetTag("Keeper");
    tagged = o->AddComponent<Keeper>();
    tagged->wired = 7;
  });
  ASSERT_EQ(Keeper::Instance(), tagged);
  host.engine().ActiveScene()->Destroy(&tagged->gameObject());
  // Destruction waits for the end of the frame, so without this step the old instance would still
  // exist.
  host.Frame();
  Keeper* fresh = Keeper::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->wired, 0) << "a created instance has none of the scene's settings";
  // No tagged object is left, so the accessor creates one under the class name. The next call
  // returns that same object and does not create another.
  EXPECT_EQ(fresh->gameObject().Name(), "Keeper");
  EXPECT_EQ(Keeper::Instance(), fresh);

  // A new scene invalidates the cache through the destroyed objects.
  host.engine().LoadScene("other", [](Scene&) {});
  Keeper* third = Keeper::Instance();
  EXPECT_NE(third, nullptr);
  // The new instance must belong to the new scene; a stale cached pointer would refer to an object
  // that went with the old one.
  EXPECT_EQ(&third->scene(), host.engine().ActiveScene());
}

}  // namespace
}  // namespace verdant

namespace verdant {
namespace {

// Counts the camera notifications it asked for.
class Watcher : public Component {
 public:
  // Overriding the visibility hooks is not enough, a component must also set this flag. Deaf
  // leaves it unset to show the difference.
  Watcher() { receivesVisibility = true; }
  int shown = 0, hidden = 0;
  void OnVisible() override { ++shown; }
  void OnInvisible() override { ++hidden; }
};
class Deaf : public Component {
 public:
  int calls = 0;
  void OnVisible() override { ++calls; }
};

TEST(VisibilityTest, ListenersHearTheirSpriteEnterAndLeaveTheView) {
  HeadlessHost host;
  Watcher* w = nullptr;
  Deaf* deaf = nullptr;
  SceneObject* obj = nullptr;
  host.engine().LoadScene("s", [&](Scene& s) {
    s.CreateObject("cam")->AddComponent<Camera>();
    obj = s.CreateObject("thing");
    obj->AddComponent<SpriteRenderer>()->sprite = "x";
    w = obj->AddComponent<Watcher>();
    SceneObject* other = s.CreateObject("other");
    other->AddComponent<SpriteRenderer>()->sprite = "y";
    deaf = other->AddComponent<Deaf>();
  });
  host.Frame();
  EXPECT_EQ(w->shown, 1);
  // Far enough to leave the view of a default camera. The next frame notices the change and
  // reports it once.
  obj->transform().SetLocalPosition({50, 0, 0});
  host.Frame();
  EXPECT_EQ(w->hidden, 1);
  // More frames in the same state must not repeat the notification: only crossing the edge of the
  // view counts.
  host.Frames(3);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->hidden, 1);
  EXPECT_EQ(deaf->calls, 0) << "only components that asked are told";
}

}  // namespace
}  // namespace verdant
