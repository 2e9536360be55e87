#include "board/side.h"

#include "board/number_labels.h"
#include "board/tab.h"
#include "platform/mesh.h"

void Side::Activate() {}
void Side::LoadNotDoneGame() {}
void Side::LoadDoneGame() {}
engine::GameObject* Side::CreateNewMesh(float) { return nullptr; }
engine::GameObject* Side::MakeMeshObject() { return nullptr; }
void Side::AddUndrawedTab(Tab* tab) { ++numTabs[tab->nmb]; }
std::vector<int> Side::GetCompletePainting() const { return {}; }
int Side::GetSelectedNumber() const { return -1; }
BotInformation Side::GetBottomState() const { return {}; }
void Side::ResetVariables() {}
void Side::DrawTab(Tab*) {}
void Side::DrawFailTab(Tab*) {}
void Side::UpdateFailMesh() {}
void Side::CompletePainting(int) {}
void Side::DoPaintTile(engine::Mesh&, int, engine::Color) {}
void Side::OnUpdateVirables(float) {}
void Side::VibrateOnFail() {}
void Side::Highlighting(int) {}
void Side::UnHighlighting(Tab*) {}
void Side::UpdateTheHlightMesh() {}
void Side::UpdateNotDrawedTabs() {}
void Side::ZoomGoToUpdate() {}
void Side::SaveProgress() {}
void Side::DeleteProgress() {}
void Side::SaveDrawingImage() {}
void Side::UpdateMyJob() {}
void Side::HoldStarted(Tab* tab) { held_.push_back(tab); }
void Side::Awake() { inst = this; }
void Side::OnEnable() {}
void Side::Update() {}
void Side::OnDestroy() {
  if (inst == this) inst = nullptr;
}
void Side::OnApplicationPause(bool) {}
void Side::ScanCells(int) {}
void Side::BuildLayers() {}
void Side::PlaceCamera() {}
void Side::ApplyZoomCheck() {}
void Side::ReleaseHolds() {}
void Side::HideLoadingOnce() {}
