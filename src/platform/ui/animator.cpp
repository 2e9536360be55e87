/*
 * Keeps a table of values by name and calls the functions bound to a name when its value changes.
 * Setters and binders create the entry on first use, while getters go through Find and add
 * nothing. Reactions run inside the setter, after the new value is stored, so they can already
 * read it back.
 */
#include "platform/ui/animator.h"

namespace engine {

// Runs a copy, so a reaction may bind or set parameters itself.
template <class Reactions, class... Args>
void Animator::Run(const Reactions& reactions, Args... args) {
  // The arguments stay fixed too: if one reaction flips the same bool back, those after it in this
  // copy still get the older value.
  const Reactions snapshot = reactions;
  for (const auto& react : snapshot) react(args...);
}

const Animator::Parameter* Animator::Find(const std::string& name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  Parameter& p = parameters_[name];
  // A new entry starts false, so a first SetBool(name, false) runs nothing.
  if (p.boolValue == value) return;
  p.boolValue = value;
  Run(p.onBool, value);
}

bool Animator::GetBool(const std::string& name) const {
  const Parameter* p = Find(name);
  return p && p->boolValue;
}

void Animator::SetFloat(const std::string& name, float value) {
  Parameter& p = parameters_[name];
  if (p.floatValue == value) return;
  p.floatValue = value;
  Run(p.onFloat, value);
}

float Animator::GetFloat(const std::string& name) const {
  const Parameter* p = Find(name);
  return p ? p->floatValue : 0.f;
}

void Animator::SetTrigger(const std::string& name) {
  Parameter& p = parameters_[name];
  if (p.onTrigger.empty()) {
    p.triggerPending = true;
    return;
  }
  p.triggerPending = false;
  Run(p.onTrigger);
}

void Animator::ResetTrigger(const std::string& name) { parameters_[name].triggerPending = false; }

bool Animator::IsTriggerPending(const std::string& name) const {
  const Parameter* p = Find(name);
  return p && p->triggerPending;
}

void Animator::OnBool(const std::string& name, std::function<void(bool)> reaction) {
  parameters_[name].onBool.push_back(std::move(reaction));
}

void Animator::OnFloat(const std::string& name, std::function<void(float)> reaction) {
  parameters_[name].onFloat.push_back(std::move(reaction));
}

void Animator::OnTrigger(const std::string& name, std::function<void()> reaction) {
  Parameter& p = parameters_[name];
  p.onTrigger.push_back(std::move(reaction));
  // Pending is only set while the list is empty, so the run below reaches just the reaction added
  // above.
  if (!p.triggerPending) return;
  p.triggerPending = false;
  Run(p.onTrigger);
}

}  // namespace engine
