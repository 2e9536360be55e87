// A window draws a frame only when it differs from the one on screen: every
// kind of change of what is drawn must count, and a scene at rest none.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/rendering/particle_system.h"
#include "platform/rendering/texel_grid_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "test_render_scene.h"

namespace engine {
namespace {

// A camera over a quad, a texture drawn over a grid, and a canvas with an
// image and a text, all at rest once drawn.
struct RestingScene {
  // Must stay the first member: the initialisers below run in order and call it for the camera and
  // the quad. In the same way the canvas comes before the image and the text made under it.
  RenderScene scene;
  Camera* camera = scene.AddCamera(Color::Black());
  MeshRenderer* quad = scene.AddQuad({-2, -2, 4, 4}, Color::White());
  // Shared with the grid, so a case can change a texel through this handle without touching the
  // grid itself.
  std::shared_ptr<Texture> pixels = std::make_shared<Texture>(4, 4);
  TexelGridRenderer* grid = GameObject::Create("Grid")->AddComponent<TexelGridRenderer>();
  ParticleSystem* burst = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  Image* image = GameObject::Create("Image", canvas->gameObject())->AddComponent<Image>();
  Text* text = GameObject::Create("Text", canvas->gameObject())->AddComponent<Text>();

  RestingScene() {
    grid->texture = pixels;
    // Spans x 3 to 7, clear of the quad's -2 to 2, so neither can cover a change in the other.
    grid->area = {3, -2, 4, 4};
    grid->drawnBelowPixelsPerUnit = 1000;
    image->SetType(Image::Type::Filled);
    text->SetText("12");
    scene.engine().RunFrames(2);
  }
};

TEST(RenderFrameChanges, EveryKindOfChangeOfWhatIsDrawnNeedsAFrameAndRestNone) {
  struct Case {
    std::string what;
    std::function<void(RestingScene&)> change;
  };
  const Case cases[] = {
      {"an object moved", [](RestingScene& s) { s.quad->transform().localPosition.x += 0.5f; }},
      {"an object scaled",
       [](RestingScene& s) {
         s.quad->transform().localScale = {2, 2, 1};
       }},
      {"an object hidden", [](RestingScene& s) { s.quad->gameObject()->SetActive(false); }},
      {"a mesh recoloured", [](RestingScene& s) { s.quad->mesh->SetColors(std::vector<Color>(4, Color::Black())); }},
      {"a texel changed",
       [](RestingScene& s) {
         s.pixels->SetPixel32(1, 1, {9, 9, 9, 255});
       }},
      {"the camera zoomed", [](RestingScene& s) { s.camera->orthographicSize = 4; }},
      {"the camera panned", [](RestingScene& s) { s.camera->transform().localPosition.y += 1; }},
      {"the background changed", [](RestingScene& s) { s.camera->backgroundColor = Color::White(); }},
      {"a UI image recoloured",
       [](RestingScene& s) {
         s.image->SetColor({1, 0, 0, 1});
       }},
      {"a UI image moved", [](RestingScene& s) { s.image->rectTransform()->anchoredPosition.x += 3; }},
      {"a UI image filled less", [](RestingScene& s) { s.image->SetFillAmount(0.5f); }},
      {"a text changed", [](RestingScene& s) { s.text->SetText("13"); }},
      {"a canvas faded", [](RestingScene& s) { s.image->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; }},
      {"particles thrown", [](RestingScene& s) { s.burst->Emit(3); }},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, so no change carries over into the next one.
    RestingScene s;
    SdlRenderer& renderer = s.scene.renderer();
    // The call also makes this frame the one that later calls compare with.
    EXPECT_TRUE(renderer.FrameChanged()) << "the first frame is always drawn";
    s.scene.engine().RunFrames(3);
    EXPECT_FALSE(renderer.FrameChanged()) << "at rest, before: " << c.what;
    c.change(s);
    // The change is made between frames; one frame runs so that the engine takes it in before the
    // check.
    s.scene.engine().RunFrame();
    EXPECT_TRUE(renderer.FrameChanged()) << c.what;
    // No frame ran since the last call, which already took the changed picture as the new
    // reference. This holds for the particles too, as no time has passed for them.
    EXPECT_FALSE(renderer.FrameChanged()) << "nothing more changed after: " << c.what;
  }
}

// Particles move every frame they live, then the scene rests again.
TEST(RenderFrameChanges, LiveParticlesNeedEveryFrameUntilTheyDie) {
  RestingScene s;
  // Both values are equal, so the five particles die together.
  s.burst->lifetime = {0.2f, 0.2f};
  s.burst->Emit(5);
  SdlRenderer& renderer = s.scene.renderer();
  // The result is dropped: the call only sets the reference, so a true in the loop comes from what
  // a frame changed.
  renderer.FrameChanged();
  // Six frames must fit in the 0.2 s lifetime, so a frame may last at most about 0.033 s.
  for (int frame = 0; frame < 6; ++frame) {
    s.scene.engine().RunFrame();
    EXPECT_TRUE(renderer.FrameChanged()) << "frame " << frame;
  }
  // Longer than the whole lifetime, so no particle is left however much of it the loop used.
  s.scene.engine().RunFor(0.3);
  // Takes in the picture without particles; otherwise their vanishing would count as a change
  // below.
  renderer.FrameChanged();
  s.scene.engine().RunFrame();
  EXPECT_FALSE(renderer.FrameChanged());
}

}  // namespace
}  // namespace engine
