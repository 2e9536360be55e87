#include "board/tab_pooler.h"

#include "board/tab.h"
#include "platform/game_object.h"

Tab* TabPooler::GetInstTab() { return MakeTab(); }
void TabPooler::FreeTab(Tab*) {}
size_t TabPooler::parkedCount() const { return gameObject()->childCount(); }
void TabPooler::Awake() {}
Tab* TabPooler::MakeTab() {
  engine::GameObject* object = tabTemplate ? tabTemplate(gameObject()) : engine::GameObject::Create("Tab", gameObject());
  Tab* tab = object->GetComponent<Tab>();
  return tab ? tab : object->AddComponent<Tab>();
}
