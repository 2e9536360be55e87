/*
 * Builds the hidden screen on which a photo is framed, previewed and made into a picture. A
 * MainCreater on the screen does the work: the zoom, option and Create buttons call it, and it is
 * handed the photo, preview, slider and texts near the end, once all of them exist. What it
 * creates goes through onCreated to the controller's OpenPicture. Positions are worked out for the
 * tall layout, and CreatorLayout and FitInside adapt them to the screen. The controller must
 * outlive the screen, as handlers keep a pointer to it.
 */
#include "app/creator_screen.h"

#include "app/creator_layout.h"
#include "app/fit_inside.h"
#include "app/photo_picker_screen.h"
#include "app/ui_kit.h"
#include "creator/main_creater.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/button_option_toggle.h"
#include "services/saved_state.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// The content is laid out for a portrait phone and shrinks to fit elsewhere.
constexpr Vec2 kContent = CreatorLayout::kTall;
constexpr float kFrameSide = 700;  // the 200-unit frame on screen
constexpr float kSideColumn = 236;
constexpr float kZoomButton = 108;
constexpr float kSliderLength = 560;
constexpr float kSliderHeight = 88;

Slider* GridSlider(GameObject* parent) {
  Image* track =
      UiBuilder::AddImage(parent, "mySlider", UiLayout::At({0, 0.5f}, {kSliderLength, kSliderHeight}, {0, 0}),
                          Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kSurfaceAlt);
  // Half of 88 is 44, the radius that rounds the ends fully; the groove's side insets are the same
  // 44 and must follow if the height changes.
  track->SetBorderScale(kSliderHeight / (2 * theme::kPillSlice));
  GameObject* object = track->gameObject();
  RectTransform* groove = UiBuilder::Child(object, "Groove", UiLayout::Stretch(44, 0, 44, 0));
  Image* rail = UiBuilder::AddImage(groove->gameObject(), "Rail",
                                    UiLayout{.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {0, 10}},
                                    UiBuilder::RoundedRect(5), theme::kDivider);
  rail->raycastTarget = false;
  // Heights here are relative to the groove, which is as tall as the track: 88 + (10 - 88) = 10
  // for the fill, and 88 + (60 - 88) = 60 for the knob, a circle with its radius of 30.
  Image* fill = UiBuilder::AddImage(groove->gameObject(), "Fill", UiLayout{.size = {0, 10 - kSliderHeight}},
                                    UiBuilder::RoundedRect(5), theme::kPrimary);
  fill->raycastTarget = false;
  Image* knob = UiBuilder::AddImage(groove->gameObject(), "Knob", UiLayout{.size = {60, 60 - kSliderHeight}},
                                    UiBuilder::RoundedRect(30), theme::kPrimary);
  // Rail, fill and knob let pointers through, so a press anywhere along the track lands on the
  // object that has the Slider.
  knob->raycastTarget = false;
  Slider* slider = object->AddComponent<Slider>();
  slider->SetDirection(Slider::Direction::LeftToRight);
  slider->fillRect = fill->gameObject()->GetComponent<RectTransform>();
  slider->handleRect = knob->gameObject()->GetComponent<RectTransform>();
  return slider;
}

Text* Caption(GameObject* parent, const std::string& name, const UiLayout& layout, const std::string& text) {
  Text* label = UiKit::Label(parent, name, layout, text, theme::kFontCaption, theme::kTextSecondary);
  label->SetAlignment(TextAnchor::MiddleLeft);
  label->raycastTarget = false;
  return label;
}

}  // namespace

GameObject* CreatorScreen::Build(GameObject* parent, MainController& c) {
  GameObject* screen = UiBuilder::Child(parent, "MakeScreen", UiLayout::Stretch())->gameObject();
  screen->SetActive(false);
  // The whole screen takes drags and the wheel for the photo.
  UiBuilder::AddImage(screen, "Background", UiLayout::Stretch(), theme::kBackground);
  GameObject* content = UiBuilder::Child(screen, "Content", UiLayout::Centered(kContent))->gameObject();
  content->AddComponent<FitInside>()->margin = 0;

  MainController* controller = &c;
  UiKit::IconButton(content, "createBackBttn", UiLayout::At({0, 1}, {112, 112}, {0, 0}), theme::kIconBack,
                    theme::kSurfaceAlt, theme::kTextPrimary, [controller] { controller->OnBackFromCreateScreen(); });
  Text* title = UiKit::Label(content, "Title", UiLayout::At({0, 1}, {700, 112}, {140, 0}), "New picture",
                             theme::kFontHeading, theme::kTextPrimary, true);
  title->SetAlignment(TextAnchor::MiddleLeft);

  // The frame: a card whose window shows the photo, 200 units scaled to kFrameSide.
  GameObject* card =
      UiKit::Card(content, "FrameCard", UiLayout::At({0, 1}, {kFrameSide + 24, kFrameSide + 24}, {0, -140}));
  RectTransform* window = UiBuilder::Child(card, "Window", UiLayout::Centered({kFrameSide, kFrameSide}));
  UiBuilder::AddImage(window->gameObject(), "Backdrop", UiLayout::Stretch(), theme::kSurfaceAlt);
  // Clips to the window, so a photo zoomed or dragged past the frame does not cover the rest of
  // the screen.
  window->gameObject()->AddComponent<RectMask2D>();
  // Scales the frame's own units to the window: with 200 units across it is 700 / 200 = 3.5. The
  // photo can then be placed in frame units whatever the size on screen.
  const float unit = kFrameSide / MainCreater::framesAtScale;
  RectTransform* frame =
      UiBuilder::Child(window->gameObject(), "Frame",
                       UiLayout{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {200, 200}});
  frame->gameObject()->transform().localScale = {unit, unit, 1};
  Image* photo = UiBuilder::AddImage(
      frame->gameObject(), "myInImage",
      UiLayout{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {200, 200}}, Color::White());
  photo->raycastTarget = false;

  // Beside the frame: the preview and the zoom buttons.
  const float sideX = kFrameSide + 24 + 40;
  Caption(content, "PreviewCaption", UiLayout::At({0, 1}, {kSideColumn, 50}, {sideX, -140}), "Preview");
  GameObject* previewCard =
      UiKit::Card(content, "PreviewCard", UiLayout::At({0, 1}, {kSideColumn, kSideColumn}, {sideX, -200}));
  Image* preview = UiBuilder::AddImage(previewCard, "myPreview", UiLayout::Stretch(14, 14, 14, 14), Color::White());
  preview->raycastTarget = false;
  preview->SetPreserveAspect(true);
  // Added before the buttons whose handlers capture it. Its fields are set further down; the
  // handlers need them only at a press, after Build is done.
  MainCreater* creator = screen->AddComponent<MainCreater>();
  UiKit::IconButton(content, "zoomInBttn",
                    UiLayout::At({0, 1}, {kZoomButton, kZoomButton}, {sideX + kSideColumn - kZoomButton, -470}),
                    theme::kIconPlus, theme::kSurface, theme::kPrimary, [creator] { creator->Zoom(true); });
  Button* zoomOut =
      UiKit::IconButton(content, "zoomOutBttn", UiLayout::At({0, 1}, {kZoomButton, kZoomButton}, {sideX, -470}),
                        theme::kIconPlus, theme::kSurface, theme::kPrimary, [creator] { creator->Zoom(false); });
  // The minus is the plus without its upright stroke.
  if (GameObject* icon = zoomOut->gameObject()->childCount() > 0 ? zoomOut->gameObject()->child(0) : nullptr) {
    icon->SetActive(false);
  }
  // An en dash drawn as text takes the hidden icon's place; it ignores pointers, so presses still
  // reach the button.
  UiKit::Label(zoomOut->gameObject(), "Minus", UiLayout::Centered({120, 120}, {0, 6}), "\u2013", theme::kFontTitle,
               theme::kPrimary, true)
      ->raycastTarget = false;

  // The grid size and the create button: under the frame, or beside it on a wide screen.
  RectTransform* controls = UiBuilder::Child(content, "Controls",
                                             UiLayout::At({0, 1}, {kContent.x, CreatorLayout::kControlsHeight},
                                                          {0, -(kContent.y - CreatorLayout::kControlsHeight)}));
  // The controls begin 1360 - 456 = 904 down, 40 below the frame card, which ends at 140 + 724 =
  // 864. Everything in them is placed relative to this panel, so it moves as one.
  GameObject* panel = controls->gameObject();
  Caption(panel, "GridCaption", UiLayout::At({0, 1}, {600, 50}, {0, 0}), "Picture size");
  RectTransform* sliderRow = UiBuilder::Child(
      panel, "SliderRow",
      UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {0, -60}, .size = {0, 110}});
  Slider* slider = GridSlider(sliderRow->gameObject());
  Text* size = UiKit::Label(sliderRow->gameObject(), "GridSize", UiLayout::At({1, 0.5f}, {380, 100}, {0, 0}), "",
                            theme::kFontHeading, theme::kTextPrimary, true);
  size->SetAlignment(TextAnchor::MiddleRight);

  // "Fewer colours" and what Create would give, between the slider and Create.
  Button* fewer = UiKit::PillButton(panel, "fewerColoursToggle", UiLayout::At({0, 1}, {470, 96}, {0, -196}),
                                    "Fewer colours", theme::kCheckMark, theme::kSurfaceAlt, theme::kPrimary, {});
  // The button is given no handler of its own: the toggle keeps the choice under the key and takes
  // it as on when nothing has been saved.
  ButtonOptionToggle* fewerToggle = fewer->gameObject()->AddComponent<ButtonOptionToggle>();
  fewerToggle->key = saved_state::kFewerColoursKey;
  fewerToggle->onWhenMissing = true;
  // The check mark is the pill's icon: shown while on.
  fewerToggle->on = fewer->gameObject()->FindChild("Icon");
  Text* count = UiKit::Label(panel, "ColourCount", UiLayout::At({1, 1}, {420, 96}, {0, -196}), "", theme::kFontBody,
                             theme::kTextSecondary, true);
  count->SetAlignment(TextAnchor::MiddleRight);

  Button* create =
      UiKit::PillButton(panel, "setButton", UiLayout::At({0.5f, 0}, {620, theme::kButtonHeight}, {0, 0}), "Create",
                        theme::kIconPlus, theme::kPrimary, theme::kTextOnPrimary, [creator] { creator->Apply(); });
  // The tall placement above is only the start; the layout can move the controls for the real
  // screen from the first frame on.
  CreatorLayout* layout = content->AddComponent<CreatorLayout>();
  layout->content = content->GetComponent<RectTransform>();
  layout->controls = controls;

  creator->myInImage = photo;
  creator->myPreview = preview;
  creator->setButton = create;
  creator->mySlider = slider;
  creator->gridSizeText = size;
  creator->colourCountText = count;
  // The option affects how many colours Create would give, so the shown count is refreshed at each
  // change.
  fewerToggle->onChanged = [creator] { creator->ShowColourCount(); };
  // A bundled sample serves as the first photo; if it does not load, myInResTexture is left as it
  // was.
  if (auto sample = Assets::LoadTexture("photos/chelsea.png"))
    creator->myInResTexture = std::make_shared<Texture>(*sample);
  c.footerParts.mOc = creator;
  // The result of OpenPicture is passed back to the creator, and the textures are moved on, so no
  // reference to them is kept here.
  creator->onCreated = [controller](const std::string& name, std::shared_ptr<Texture> colour,
                                    std::shared_ptr<Texture> grey) {
    // A new picture is no tile's: never the challenge opened before it.
    return controller->OpenPicture(name, std::move(colour), std::move(grey), nullptr);
  };
  // The picker is built under the parent, not under this screen, so hiding the screen does not
  // hide the picker with it.
  PhotoPickerScreen::Build(parent);
  return screen;
}
