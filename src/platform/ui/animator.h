#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

// Named parameters that game code sets and reactions bound in code (usually
// tweens) that run when a value changes: OnBool("show", slideInOrOut), then
// SetBool("show", true). A trigger set while nothing reacts to it waits,
// like a pending transition, until a reaction is bound or it is reset.
class Animator : public Component {
 public:
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerPending(const std::string& name) const;

  void OnBool(const std::string& name, std::function<void(bool)> reaction);
  void OnFloat(const std::string& name, std::function<void(float)> reaction);
  void OnTrigger(const std::string& name, std::function<void()> reaction);

 private:
  struct Parameter {
    bool boolValue = false;
    float floatValue = 0;
    bool triggerPending = false;
    std::vector<std::function<void(bool)>> onBool;
    std::vector<std::function<void(float)>> onFloat;
    std::vector<std::function<void()>> onTrigger;
  };
  const Parameter* Find(const std::string& name) const;
  template <class Reactions, class... Args>
  static void Run(const Reactions& reactions, Args... args);

  std::map<std::string, Parameter> parameters_;
};

}  // namespace engine
