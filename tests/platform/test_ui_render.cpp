/*
 * Draws canvases through the full renderer and checks single pixels of the resulting frame,
 * covering what recorded draw calls can't show: rounded corners, glyph ink, and clipping by a
 * mask. Each test sets up the scene and its camera, builds the UI, takes one frame as a texture
 * and samples it at window positions. At 540 × 960 one canvas unit is half a pixel.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "test_render_scene.h"

namespace engine {
namespace {

// Compares red, green and blue each within the tolerance and ignores alpha. The slack absorbs
// small rounding and blending differences.
bool Near(Color32 a, Color b, int tolerance = 6) {
  const Color32 e = Color32::From(b);
  return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance && std::abs(a.b - e.b) <= tolerance;
}

// The real renderer drawing a canvas over a camera's background.
TEST(UiRenderTest, RoundedButtonWithItsLabelOverTheWorld) {
  RenderScene scene(540, 960);
  const Color background = Color::Hex(0xEDE7DC), blue = Color::Hex(0x3C8DFF);
  scene.AddCamera(background);
  EventSystem::Install();
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  TextStyle label;
  label.size = 60;
  label.bold = true;
  label.color = Color::White();
  Button* button =
      UiBuilder::AddButton(canvas->gameObject(), "Play", UiLayout::Centered({500, 160}), "Play", blue, label);
  const Rect r = button->gameObject()->GetComponent<RectTransform>()->screenRect();  // 125×40 pixels
  const Texture shot = scene.Frame();

  // Twelve pixels in from the left edge at mid-height lies clear of the rounded corners and short
  // of the centred label.
  EXPECT_TRUE(Near(shot.GetPixel32(static_cast<int>(r.x) + 12, static_cast<int>(r.center().y)), blue));
  // The corner is cut round: its outermost pixel shows the world behind.
  EXPECT_TRUE(Near(shot.GetPixel32(static_cast<int>(r.x), static_cast<int>(r.y)), background));
  EXPECT_TRUE(Near(shot.GetPixel32(static_cast<int>(r.x) - 3, static_cast<int>(r.center().y)), background));
  // The label leaves white ink across the middle of the button.
  int white = 0;
  // Scans 60 columns along the middle row, since the exact place of the strokes depends on the
  // font. The wider tolerance also counts nearly white, smoothed pixels.
  for (int x = static_cast<int>(r.center().x) - 30; x < r.center().x + 30; ++x) {
    white += Near(shot.GetPixel32(x, static_cast<int>(r.center().y)), Color::White(), 20);
  }
  EXPECT_GT(white, 4);
}

TEST(UiRenderTest, MasksClipThroughTheRenderer) {
  RenderScene scene(540, 960);
  scene.AddCamera(Color::White());
  Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
  RectTransform* view = UiBuilder::Child(canvas->gameObject(), "View", UiLayout::Centered({200, 200}));
  view->gameObject()->AddComponent<RectMask2D>();
  UiBuilder::AddImage(view->gameObject(), "Big", UiLayout::Centered({600, 600}), Color::Black());
  const Texture shot = scene.Frame();
  EXPECT_TRUE(Near(shot.GetPixel32(270, 480), Color::Black()));
  // The 200-unit mask is 100 pixels wide and ends at x = 320, while Big reaches 420: 315 is inside
  // both, 330 inside Big alone.
  EXPECT_TRUE(Near(shot.GetPixel32(270 + 45, 480), Color::Black()));
  EXPECT_TRUE(Near(shot.GetPixel32(270 + 60, 480), Color::White()));  // inside Big, outside the mask
}

}  // namespace
}  // namespace engine
