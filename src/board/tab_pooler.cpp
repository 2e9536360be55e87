#include "board/tab_pooler.h"

#include "board/tab.h"
#include "platform/game_object.h"

void TabPooler::Fill() {
  if (filled_) return;
  filled_ = true;
  for (int i = 0; i < poolCount; ++i) FreeTab(MakeTab());
}

Tab* TabPooler::GetInstTab() {
  Fill();
  if (parked_.empty()) return MakeTab();
  Tab* tab = parked_.back();
  parked_.pop_back();
  tab->CountingsReset();
  return tab;
}

void TabPooler::FreeTab(Tab* tab) {
  tab->gameObject()->SetActive(false);
  parked_.push_back(tab);
}

Tab* TabPooler::MakeTab() {
  engine::GameObject* object = tabTemplate ? tabTemplate(gameObject()) : engine::GameObject::Create("Tab", gameObject());
  object->SetActive(false);
  Tab* tab = object->GetComponent<Tab>();
  return tab ? tab : object->AddComponent<Tab>();
}
