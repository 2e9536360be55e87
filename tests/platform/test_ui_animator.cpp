/*
 * Checks how an Animator passes parameter changes to registered reactions. Bools and floats react
 * only when the value changes, while a trigger reacts each time it is set, or waits until a
 * reaction is registered. The reactions append to seen_, so its contents show both which ones ran
 * and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/animator.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the engine is up before the panel is created and
  // outlives the other members.
  Engine eng_{EngineOptions{.headless = true, .virtualClock = true}};
  Animator* animator_ = GameObject::Create("Panel")->AddComponent<Animator>();
  std::vector<std::string> seen_;
};

TEST_F(AnimatorTest, BoolAndFloatReactionsRunOnlyOnChange) {
  animator_->OnBool("show", [&](bool v) { seen_.push_back(v ? "show" : "hide"); });
  animator_->OnFloat("progress", [&](float v) { seen_.push_back(std::to_string(static_cast<int>(v * 10))); });
  animator_->SetBool("show", false);  // already false
  animator_->SetBool("show", true);
  animator_->SetBool("show", true);
  animator_->SetFloat("progress", 0.5f);
  animator_->SetFloat("progress", 0.5f);
  animator_->SetBool("show", false);
  EXPECT_EQ(seen_, (std::vector<std::string>{"show", "5", "hide"}));
  EXPECT_FALSE(animator_->GetBool("show"));
  EXPECT_FLOAT_EQ(animator_->GetFloat("progress"), 0.5f);
  EXPECT_FALSE(animator_->GetBool("never set"));
}

TEST_F(AnimatorTest, TriggersFireAtOnceOrWaitForAReaction) {
  animator_->OnTrigger("pop", [&] { seen_.push_back("pop"); });
  animator_->SetTrigger("pop");
  // Unlike a bool set twice to the same value, a second trigger runs the reaction again.
  animator_->SetTrigger("pop");
  EXPECT_EQ(seen_.size(), 2u);
  EXPECT_FALSE(animator_->IsTriggerPending("pop"));

  animator_->SetTrigger("shake");
  EXPECT_TRUE(animator_->IsTriggerPending("shake"));
  // Registering the reaction uses up the waiting trigger and runs it inside OnTrigger itself.
  animator_->OnTrigger("shake", [&] { seen_.push_back("shake"); });
  EXPECT_EQ(seen_.back(), "shake");
  EXPECT_FALSE(animator_->IsTriggerPending("shake"));

  animator_->SetTrigger("later");
  animator_->ResetTrigger("later");
  // The reset dropped the waiting trigger, so registering runs nothing and "shake" stays last.
  animator_->OnTrigger("later", [&] { seen_.push_back("later"); });
  EXPECT_EQ(seen_.back(), "shake");
}

TEST_F(AnimatorTest, AReactionMaySetOtherParameters) {
  // The inner SetBool runs while the outer one is still calling its reaction, so setters must
  // tolerate nested calls.
  animator_->OnBool("open", [&](bool v) { animator_->SetBool("dim", v); });
  animator_->OnBool("dim", [&](bool v) { seen_.push_back(v ? "dim" : "undim"); });
  animator_->SetBool("open", true);
  EXPECT_EQ(seen_, (std::vector<std::string>{"dim"}));
}

}  // namespace
}  // namespace engine
