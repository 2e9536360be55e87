/*
 * Builds the start-up canvas once and leaves running it to components. The root carries the video
 * player, the chooser with the candidate clips and the intro; chooser and intro share that one
 * player, and the intro also holds the image the player draws into. Children are added in drawing
 * order: backdrop and pattern, then the column with card, clip, title and mark, then a clear layer
 * that catches taps, and last the back button. Both ways out call the intro's Skip.
 */
#include "app/loading_screen.h"

#include <string>

#include "app/deployment_config.h"
#include "app/fit_inside.h"
#include "app/loading_mark.h"
#include "app/ui_kit.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tiled_image.h"
#include "platform/video/video_player.h"
#include "services/back_move_subs.h"
#include "services/load_state_video.h"
#include "services/loading_intro.h"
#include "services/sub_delay_sc.h"
#include "services/theme.h"

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;

namespace theme = tessera::theme;

namespace {

constexpr float kCardSide = 760;
constexpr float kClipSide = 680;
// The three parts just fit this height: the title spans 470 to 570 above the centre, the card 420
// down to -340, the mark -400 to -520. A taller card needs a taller column, or it runs into the
// title or the mark.
constexpr float kColumnHeight = 1160;
constexpr float kPatternTile = 256;  // the 128-pixel tile at one pixel a pixel on the phone-sized window
constexpr const char* kPattern = "ui/loading_pattern.png";
constexpr const char* kStill = "ui/app_icon.png";

// Counts from 0, so clip 0 is video/loading_0.ogv; a file is needed for each number below
// kClipCount.
std::string ClipFile(int k) { return "video/loading_" + std::to_string(k) + ".ogv"; }

void BuildBackground(GameObject* root) {
  UiBuilder::AddImage(root, "Backdrop", UiLayout::Stretch(), theme::kBackground)->raycastTarget = false;
  engine::RectTransform* rect = UiBuilder::Child(root, "Pattern", UiLayout::Stretch());
  auto* pattern = rect->gameObject()->AddComponent<engine::TiledImage>();
  pattern->SetTexture(engine::Assets::LoadTexture(kPattern));
  pattern->SetTileSize(kPatternTile);
  pattern->raycastTarget = false;
  rect->gameObject()->AddComponent<BackMoveSubs>();
}

}  // namespace

GameObject* LoadingScreen::Build(const DeploymentConfig& config) {
  engine::Canvas* canvas = UiBuilder::CreateCanvas("LoadingCanvas", kCanvasOrder);
  GameObject* root = UiBuilder::Child(canvas->gameObject(), "LoadingScreen", UiLayout::Stretch())->gameObject();
  BuildBackground(root);

  // Title, clip and mark in one column, shrunk to fit a landscape window.
  GameObject* column = UiBuilder::Child(root, "Column", UiLayout::Centered({kCardSide, kColumnHeight}))->gameObject();
  column->AddComponent<FitInside>();
  GameObject* card = UiKit::Card(column, "ClipCard", UiLayout::Centered({kCardSide, kCardSide}, {0, 40}));
  engine::Image* screen = UiBuilder::AddImage(card, "Clip", UiLayout::Centered({kClipSide, kClipSide}), Color::White());
  screen->raycastTarget = false;
  screen->SetPreserveAspect(true);
  UiKit::Label(column, "Title", UiLayout::Centered({kCardSide, 100}, {0, kColumnHeight / 2 - 60}), "Tessera",
               theme::kFontTitle, theme::kTextPrimary, true);
  LoadingMark::Build(column, "LoadingMark", UiLayout::Centered({120, 120}, {0, -kColumnHeight / 2 + 120}));

  auto* player = root->AddComponent<engine::VideoPlayer>();
  // Clip 0 is a starting value, so the player has a clip before the chooser makes its choice.
  player->SetClip({engine::Assets::Path(ClipFile(0))});
  player->targetImage = screen;

  auto* chooser = root->AddComponent<LoadStateVideo>();
  chooser->OriginalJsonSite = config.originalJsonSite;
  // Entry k is the file numbered k, so the order of this list is what the chooser's choice depends
  // on.
  for (int k = 0; k < kClipCount; ++k) chooser->videoClip.push_back({engine::Assets::Path(ClipFile(k))});
  chooser->videoPlayer = player;

  auto* intro = root->AddComponent<LoadingIntro>();
  intro->videoPlayer = player;
  intro->screen = screen;
  intro->still = engine::Assets::LoadSprite(kStill);

  // Over everything: a tap anywhere ends the screen, and so does the late back button.
  engine::Image* skip = UiBuilder::AddImage(root, "SkipIntro", UiLayout::Stretch(), Color::Clear());
  // The clear image stays a raycast target, unlike the clip and backdrop, or taps would not reach
  // this button. The listener keeps a bare pointer to the intro, which sits on the root above both
  // buttons.
  skip->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([intro] { intro->Skip(); });
  // Added after the full-screen tap layer, which would otherwise cover it.
  engine::Button* back =
      UiKit::IconButton(root, "LoadingBack",
                        UiLayout::At({0, 1}, {theme::kIconSize * 1.4f, theme::kIconSize * 1.4f},
                                     {theme::kSpacingLarge, -theme::kSpacingLarge}),
                        theme::kIconBack, theme::kSurface, theme::kTextPrimary, [intro] { intro->Skip(); });
  root->AddComponent<SubDelaySc>()->backBttn = back->gameObject();
  return root;
}
