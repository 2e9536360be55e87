#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/loop/tween.h"
#include "platform/scene/game_object.h"

using namespace engine;

namespace {

class Owner : public Component {};

class Routines : public ::testing::Test {
 protected:
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  GameObject* object = GameObject::Create("owner");
  Owner* owner = object->AddComponent<Owner>();
};

Routine WaitThenMark(double seconds, bool* done) {
  co_await Seconds(seconds);
  *done = true;
}

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
  std::vector<std::string> log;
  auto body = [&]() -> Routine {
    log.push_back("before");
    co_await NextFrame();
    log.push_back("after");
  };
  owner->StartRoutine(body());
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
  eng.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(Routines, TwentySecondsPassOnTheVirtualClock) {
  bool done = false;
  owner->StartRoutine(WaitThenMark(20, &done));
  const auto realStart = std::chrono::steady_clock::now();
  int frames = 0;
  while (!done && frames < 10000) {
    eng.RunFrame();
    ++frames;
  }
  const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  EXPECT_TRUE(done);
  EXPECT_EQ(frames, 1200);  // 20 s of 1/60 s frames
  EXPECT_GE(Time::time(), 20.0 - 1e-9);
  EXPECT_LT(realSeconds, 20.0);  // it never waited for the wall clock
}

TEST_F(Routines, AZeroWaitEndsOnTheNextFrame) {
  bool done = false;
  owner->StartRoutine(WaitThenMark(0, &done));
  EXPECT_FALSE(done);
  eng.RunFrame();
  EXPECT_TRUE(done);
}

TEST_F(Routines, StopWhenTheOwnerIsSwitchedOffOrDestroyed) {
  bool disabledDone = false, destroyedDone = false, componentOffDone = false;
  owner->StartRoutine(WaitThenMark(0.5, &disabledDone));
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Owner>()->StartRoutine(WaitThenMark(0.5, &destroyedDone));
  GameObject* third = GameObject::Create("third");
  Owner* thirdOwner = third->AddComponent<Owner>();
  thirdOwner->StartRoutine(WaitThenMark(0.5, &componentOffDone));
  object->SetActive(false);
  GameObject::Destroy(other);
  thirdOwner->SetEnabled(false);
  eng.RunFor(1);
  object->SetActive(true);
  thirdOwner->SetEnabled(true);
  eng.RunFor(1);
  EXPECT_FALSE(disabledDone);
  EXPECT_FALSE(destroyedDone);
  EXPECT_FALSE(componentOffDone);
  EXPECT_EQ(eng.routines().running(), 0u);
}

TEST_F(Routines, AnInactiveOwnerCannotStartOne) {
  bool done = false;
  object->SetActive(false);
  EXPECT_FALSE(owner->StartRoutine(WaitThenMark(0, &done)).valid());
  eng.RunFrames(2);
  EXPECT_FALSE(done);
}

TEST_F(Routines, ARoutineThatSwitchesOffItsOwnerEndsAtItsNextWait) {
  int steps = 0;
  auto body = [&]() -> Routine {
    ++steps;
    object->SetActive(false);
    ++steps;  // still runs: the stop takes effect at the wait
    co_await NextFrame();
    ++steps;
  };
  owner->StartRoutine(body());
  eng.RunFrames(3);
  EXPECT_EQ(steps, 2);
}

TEST_F(Routines, NestedRoutinesResumeTheirCaller) {
  std::vector<int> order;
  auto inner = [&](int id) -> Routine {
    co_await Seconds(0.1);
    order.push_back(id);
  };
  auto outer = [&]() -> Routine {
    co_await inner(1);
    co_await inner(2);
    order.push_back(3);
  };
  owner->StartRoutine(outer());
  eng.RunFor(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  struct Late : Component {
    std::vector<std::string>* log;
    void LateUpdate() override { log->push_back("late"); }
  };
  std::vector<std::string> log;
  object->AddComponent<Late>()->log = &log;
  auto body = [&]() -> Routine {
    co_await EndOfFrame();
    log.push_back("end");
  };
  owner->StartRoutine(body());
  eng.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

TEST_F(Routines, UntilWaitsForItsCondition) {
  bool flag = false, done = false;
  auto body = [&]() -> Routine {
    co_await Until([&] { return flag; });
    done = true;
  };
  owner->StartRoutine(body());
  eng.RunFrames(5);
  EXPECT_FALSE(done);
  flag = true;
  eng.RunFrame();
  EXPECT_TRUE(done);
}

TEST(Tweens, ValueTweenEasesOutToItsEndAndCompletes) {
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  GameObject* o = GameObject::Create("o");
  std::vector<float> values;
  bool completed = false;
  Tweens::Value(o, 0, 10, 0.5f, [&](float v) { values.push_back(v); }).OnComplete([&] { completed = true; });
  eng.RunFor(1);
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 10);
  EXPECT_TRUE(completed);
  // Ease-out: the first step covers more than a linear share.
  EXPECT_GT(values.front(), 10 * (1.0f / 60) / 0.5f);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

TEST(Tweens, MoveEndsQuietlyWhenTheObjectIsDestroyed) {
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  GameObject* o = GameObject::Create("o");
  bool completed = false;
  Tweens::Move(o, {5, 5, 0}, 1).OnComplete([&] { completed = true; });
  eng.RunFor(0.25);
  EXPECT_TRUE(Tweens::IsTweening(o));
  GameObject::Destroy(o);
  eng.RunFor(2);
  EXPECT_FALSE(completed);
  EXPECT_EQ(eng.tweens().count(), 0u);
}

TEST(Tweens, MoveReachesItsTarget) {
  Engine eng{EngineOptions{.headless = true, .virtualClock = true}};
  GameObject* parent = GameObject::Create("p");
  parent->transform().localPosition = {1, 1, 0};
  GameObject* o = GameObject::Create("o", parent);
  Tweens::Move(o, {4, -2, 0}, 0.3f).SetEase(Ease::Linear);
  eng.RunFor(0.5);
  EXPECT_NEAR(o->transform().position().x, 4, 1e-5);
  EXPECT_NEAR(o->transform().position().y, -2, 1e-5);
  EXPECT_NEAR(o->transform().localPosition.x, 3, 1e-5);
}

}  // namespace
