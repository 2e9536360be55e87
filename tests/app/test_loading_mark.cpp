// The board's loading overlay carries the same spinning, one-colour mark as
// the start-up loading screen.
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/rendering/mesh.h"
#include "platform/scene/game_object.h"
#include "platform/ui/mesh_graphic.h"
#include "services/example_class.h"
#include "services/sub_rotation.h"
#include "services/theme.h"
#include "support/board_scene.h"

namespace {

TEST(LoadingMark, TheBoardsLoadingOverlaySpinsTheMarkInTheAccentColour) {
  // Declared before the scene, so the engine is destroyed after it.
  engine::Engine eng{engine::EngineOptions{.headless = true, .virtualClock = true}};
  const tests::BoardScene scene = tests::BoardScene::Build(false);
  engine::GameObject* loading = scene.side->loading;
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->name(), "Loading");  // the name the cells look for
  engine::GameObject* mark = nullptr;
  // Only direct children are searched, so the mark has to stay immediately under the overlay for
  // this test to find it.
  for (const auto& child : loading->children()) {
    if (child->name() == "LoadingMark") mark = child.get();
  }
  ASSERT_TRUE(mark);
  ASSERT_TRUE(mark->GetComponent<engine::MeshGraphic>());
  ASSERT_TRUE(mark->GetComponent<SubRotation>());
  ASSERT_TRUE(mark->GetComponent<ExampleClass>());
  // The overlay is switched on before any frame runs, so the mark is active for all ten.
  loading->SetActive(true);
  eng.RunFrames(10);
  // Ten frames bring the rotation to 10, which is one degree a frame when starting from zero. A
  // change to the spin's speed or to the frame length has to be matched here.
  EXPECT_NEAR(mark->transform().localRotation, 10, 1e-3);
  const engine::Mesh* mesh = mark->GetComponent<engine::MeshGraphic>()->mesh();
  // Colours are stored per vertex, so each one is compared; a single different vertex would blend
  // a second colour into the mark.
  for (int v = 0; v < static_cast<int>(mesh->vertices().size()); ++v) {
    ASSERT_EQ(mesh->color32At(v), engine::Color32::From(tessera::theme::kPrimary));
  }
}

}  // namespace
