/*
 * Pins down the order in which components hear about creation, frames, activation and destruction.
 * Recorder components append their tag and the callback's name to the shared list `calls`, and
 * each test compares that list after acting on the object tree or running frames. The engine runs
 * headless on a virtual clock, so a frame is 1/60 s and the numbers of steps are exact. Awake,
 * OnEnable and OnDisable arrive inside the call that causes them, whereas Start, the updates and
 * destruction wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/scene/game_object.h"

using namespace engine;

namespace {

// Shared by all recorders so that the order between objects shows too. It outlives each test, so
// the fixture empties it.
std::vector<std::string> calls;

class Recorder : public Component {
 public:
  // The tag tells recorders apart when several objects write to the list.
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

 protected:
  void Awake() override { calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { calls.push_back(tag_ + ".Start"); }
  void FixedUpdate() override { calls.push_back(tag_ + ".FixedUpdate"); }
  void Update() override { calls.push_back(tag_ + ".Update"); }
  void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class EngineLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  // An engine has to exist before GameObject::Create is used; as a member it is there before SetUp
  // and the test body run.
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
};

TEST_F(EngineLifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Recorder>("a");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  calls.clear();
  eng.RunFrame();  // 1/60 s: no fixed step is due yet
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  calls.clear();
  eng.RunFrame();  // 2/60 s passes the first 0.02 s step, which runs before Update
  EXPECT_EQ(calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineLifecycle, FixedStepsFollowTheGameClock) {
  GameObject::Create("o")->AddComponent<Recorder>("a");
  eng.RunFor(1.0);
  const auto steps = std::count(calls.begin(), calls.end(), "a.FixedUpdate");
  // The step length does not divide the frame length: 60 frames carry 50 steps, so some frames run
  // none. The count has to come from accumulated time and not from the frames.
  EXPECT_EQ(steps, 50);  // 1 s of 0.02 s steps
  EXPECT_NEAR(Time::time(), 1.0, 1e-6);
}

// Adding a component under an inactive parent calls nothing, not even Awake, and running a frame
// does not change that. The first activation delivers Awake and OnEnable together, while switching
// off again brings OnDisable alone.
TEST_F(EngineLifecycle, InactiveParentDefersAwakeUntilActivation) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>("c");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  eng.RunFrame();
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

// Going off, the child is told first; coming on, the parent is. A child can therefore rely on its
// parent being enabled in both of its own callbacks.
TEST_F(EngineLifecycle, ParentsSwitchOnBeforeChildrenAndOffAfterThem) {
  GameObject* parent = GameObject::Create("p");
  parent->AddComponent<Recorder>("p");
  GameObject::Create("c", parent)->AddComponent<Recorder>("c");
  calls.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(EngineLifecycle, DestroyWaitsForTheEndOfTheFrame) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Recorder>("a");
  GameObject::Create("child", o)->AddComponent<Recorder>("b");
  eng.RunFrame();
  calls.clear();
  GameObject::Destroy(o);
  // The child is already doomed with its parent, so this second request must not destroy it twice.
  // It is reachable through `o` because nothing has been freed yet.
  GameObject::Destroy(o->child(0));  // already going with its parent
  EXPECT_TRUE(calls.empty());
  // One root, since the child hangs below `o` and is not counted.
  EXPECT_EQ(eng.roots().size(), 1u);
  eng.RunFrame();
  EXPECT_TRUE(eng.roots().empty());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "a.OnDestroy"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "b.OnDestroy"), calls.end());
  // Checks the engine's own bookkeeping: no component may stay registered once its object is gone.
  EXPECT_EQ(eng.liveComponents(), 0u);
}

TEST_F(EngineLifecycle, LifeTokenExpiresWithTheObject) {
  GameObject* o = GameObject::Create("o");
  // The token can be kept after the object is freed and asked whether it still lives, which a bare
  // GameObject pointer cannot tell.
  auto token = o->LifeToken();
  EXPECT_FALSE(token.expired());
  GameObject::Destroy(o);
  eng.RunFrame();
  EXPECT_TRUE(token.expired());
}

// The object's own flag stays on, but an inactive new parent makes it inactive in the hierarchy
// and brings OnDisable at once. Find still returns it there, so activity does not limit the
// lookup.
TEST_F(EngineLifecycle, ReparentingFollowsTheNewParentsActiveState) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Recorder>("a");
  calls.clear();
  o->SetParent(off);
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable"}));
  EXPECT_EQ(off->Find("o"), o);
  // Accepting this would make the object its own ancestor, and walks up or down the tree would not
  // end.
  o->SetParent(o);  // refused, nothing changes
  EXPECT_EQ(o->parent(), off);
}

// The root shares the searched name, and two descendants have it too: one hidden two levels down
// under "a", one directly below the root. The deeper one wins because "a" and its subtree come
// before the second child.
TEST_F(EngineLifecycle, FindDescendantLooksAtEveryDepthShownOrNotDepthFirst) {
  GameObject* root = GameObject::Create("x");
  GameObject* a = GameObject::Create("a", root);
  GameObject* hidden = GameObject::Create("x", a);
  hidden->SetActive(false);
  GameObject::Create("x", root);
  EXPECT_EQ(root->FindDescendant("x"), hidden) << "below the first child before the second, and never itself";
  EXPECT_EQ(root->FindDescendant("a"), a);
  EXPECT_EQ(root->FindDescendant("none"), nullptr);
}

}  // namespace

namespace {

// Counts its own updates and not through `calls`, so each component can be checked on its own.
class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// Destroying objects leaves gaps in the engine's list of components. The test removes some, lets
// the list close up, then removes another, to see that the survivors are neither skipped nor
// updated twice.
TEST(EngineRegistry, ComponentsKeepUpdatingAfterOthersAreDestroyed) {
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  std::vector<GameObject*> objects;
  std::vector<Counter*> counters;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(GameObject::Create("o" + std::to_string(i)));
    counters.push_back(objects.back()->AddComponent<Counter>());
  }
  eng.RunFrame();
  GameObject::Destroy(objects[1]);
  GameObject::Destroy(objects[4]);
  eng.RunFrame();                   // compacts the registry at its end
  GameObject::Destroy(objects[0]);  // found by its new place, not a search
  eng.RunFrames(2);
  EXPECT_EQ(eng.liveComponents(), 3u);
  // One frame, one more, then two make 4 updates. Only the survivors are read, because the
  // counters at 0, 1 and 4 were freed with their objects.
  for (int i : {2, 3, 5}) EXPECT_EQ(counters[i]->updates, 4) << i;
}

}  // namespace
