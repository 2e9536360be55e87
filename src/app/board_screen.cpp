#include "app/board_screen.h"

#include <optional>
#include <ranges>

#include "app/board_keys.h"
#include "app/board_reflow.h"
#include "app/challenge_panels.h"
#include "app/completion_panels.h"
#include "app/fit_to_text.h"
#include "app/loading_mark.h"
#include "app/marked_cell_highlight.h"
#include "app/page_dots.h"
#include "app/picture_title.h"
#include "app/ring_sprite.h"
#include "app/shown_with.h"
#include "app/tip_placement.h"
#include "app/tool_keys.h"
#include "app/tool_table.h"
#include "app/ui_kit.h"
#include "app/wrong_tap_feedback.h"
#include "app/zoom_wheel.h"
#include "board/color_bomb.h"
#include "board/side.h"
#include "board/tab.h"
#include "board/tab_pooler.h"
#include "controls/bottom_buttons.h"
#include "controls/button_id.h"
#include "controls/colour_progress.h"
#include "controls/event_checker.h"
#include "controls/hint_button.h"
#include "controls/main_camera.h"
#include "controls/snap_scroll_rect.h"
#include "library/completed_art_sc.h"
#include "library/main_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/images/texture.h"
#include "platform/loop/time.h"
#include "platform/loop/tween.h"
#include "platform/physics/collider_2d.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/particle_system.h"
#include "platform/rendering/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/shown.h"
#include "services/sound.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// Effects are drawn by the second camera, over the board.
constexpr int kEffectsLayer = 1;
// The completion's bursts have a camera of their own that never zooms or
// pans: they are thrown across the screen, not across the picture.
constexpr int kCelebrationLayer = 2;
constexpr float kCelebrationSize = 5;  // half the visible height, world units
constexpr float kCameraDepth = -10;
constexpr float kPaletteHeight = 1080.f / 7;  // one row of seven at the short side
constexpr float kSwatchInset = 10;
// The tile image's corner at the swatch's border scale.
constexpr float kSwatchBorderScale = 0.6f;
constexpr float kSwatchRadius = theme::kTileSlice * kSwatchBorderScale;
// The selected colour is framed twice: a violet halo in the gap around the
// swatch, which shows on the white bar whatever the colour, and a ring just
// inside the swatch in white on dark colours and ink on light ones, which
// shows against the colour itself. Every swatch has a faint edge, so a white
// one still reads as a swatch on the white bar.
constexpr float kHaloInset = 1;
constexpr float kHaloWidth = 6;
constexpr float kInnerRingInset = kSwatchInset + 5;
constexpr float kInnerRingWidth = 6;
constexpr float kSwatchEdgeWidth = 2.5f;
constexpr Color kSwatchEdge = theme::kTextPrimary.WithAlpha(0.16f);
constexpr float kSliderWidth = 88;  // across the bar
constexpr float kSliderLength = 420;
constexpr int kPageGlideSpeed = 60;  // a palette page settles in about half a second
// Unpainted cells are the grey picture on a light violet grid; the cells of
// the selected number glow violet, paler as the view closes in.
constexpr Color kCellLines = Color::Hex(0xDAD4EA);
constexpr Color kHighlightFar = Color::Hex(0xA996F5);
constexpr Color kHighlightNear = Color::Hex(0xD9CFFF);

UiLayout TopEdge(float height) {
  return UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, height}};
}

UiLayout BottomEdge(float height) {
  return UiLayout{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, height}};
}

struct Ui {
  GameObject* root = nullptr;
  GameObject* events = nullptr;
  RectTransform* topBar = nullptr;
  Slider* slider = nullptr;
  ZoomWheel* zoom = nullptr;
  TipPlacement* tips = nullptr;
  GameObject* zoomTip = nullptr;
  GameObject* paintTip = nullptr;
  GameObject* soundTip = nullptr;
  BottomButtons* palette = nullptr;
  GameObject* loading = nullptr;
  ChallengePanels::Clock challenge;
  HintButton* hint = nullptr;
};

GameObject* BuildTopBar(GameObject* parent, Ui& ui, MainController& c, bool mobile) {
  Image* bar = UiBuilder::AddImage(parent, "TopBar", TopEdge(theme::kHeaderHeight), theme::kSurface);
  ui.topBar = bar->gameObject()->GetComponent<RectTransform>();
  UiBuilder::AddImage(bar->gameObject(), "Shade",
                      UiLayout{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 1}, .size = {0, 4}},
                      theme::kDivider)
      ->raycastTarget = false;
  // With the zoom slider on the right the name moves next to the back button.
  Text* title =
      UiKit::Label(bar->gameObject(), "PictureName",
                   mobile ? UiLayout::Stretch(180, 0, 180, 0) : UiLayout::Stretch(170, 0, kSliderLength + 56, 0), "",
                   theme::kFontHeading, theme::kTextPrimary, true);
  if (!mobile) title->SetAlignment(TextAnchor::MiddleLeft);
  bar->gameObject()->AddComponent<PictureTitle>()->text = title;
  return bar->gameObject();
}

// The back button sits in the top bar's place but over every panel of the
// board, overlays included, so a player can always leave the picture.
void BuildBackButton(GameObject* parent, MainController& c) {
  GameObject* layer = UiBuilder::Child(parent, "BackLayer", TopEdge(theme::kHeaderHeight))->gameObject();
  c.boardScreenParts.backBttn =
      UiKit::IconButton(layer, "backBttn", UiLayout::At({0, 0.5f}, {112, 112}, {32, 0}), theme::kIconBack,
                        theme::kSurfaceAlt, theme::kTextPrimary, [&c] { c.OnMainBackClick(); })
          ->gameObject();
}

// The zoom slider in the top bar, right of the picture's name, so it never
// covers the picture: the knob at the left shows the whole picture, at the
// right the closest view.
// The slider's − and + step the zoom one notch, about the middle of the view.
void StepButton(Graphic* graphic, ZoomWheel* zoom, float notches) {
  graphic->raycastTarget = true;
  Button* button = graphic->gameObject()->AddComponent<Button>();
  button->onClick.AddListener([zoom, notches] { zoom->Step(notches, ZoomWheel::ScreenMiddle()); });
}

Slider* BuildZoomSlider(GameObject* topBar, ZoomWheel* zoom) {
  Image* track =
      UiBuilder::AddImage(topBar, "ZoomSlider", UiLayout::At({1, 0.5f}, {kSliderLength, kSliderWidth}, {-28, 0}),
                          Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kSurfaceAlt);
  track->SetBorderScale(kSliderWidth / (2 * theme::kPillSlice));
  GameObject* object = track->gameObject();
  Text* minus = UiKit::Label(object, "Minus", UiLayout::At({0, 0.5f}, {72, 72}, {10, 4}), "\u2013", theme::kFontHeading,
                             theme::kTextSecondary, true);
  Image* plus =
      UiKit::Icon(object, "Plus", UiLayout::At({1, 0.5f}, {48, 48}, {-20, 0}), theme::kIconPlus, theme::kTextSecondary);
  RectTransform* groove = UiBuilder::Child(object, "Groove", UiLayout::Stretch(84, 0, 84, 0));
  Image* rail = UiBuilder::AddImage(groove->gameObject(), "Rail",
                                    UiLayout{.anchorMin = {0, 0.5f}, .anchorMax = {1, 0.5f}, .size = {0, 10}},
                                    UiBuilder::RoundedRect(5), theme::kDivider);
  rail->raycastTarget = false;
  Image* fill = UiBuilder::AddImage(groove->gameObject(), "Fill", UiLayout{.size = {0, 10 - kSliderWidth}},
                                    UiBuilder::RoundedRect(5), theme::kPrimary);
  fill->raycastTarget = false;
  Image* knob = UiBuilder::AddImage(groove->gameObject(), "Knob", UiLayout{.size = {56, 56 - kSliderWidth}},
                                    UiBuilder::RoundedRect(28), theme::kPrimary);
  knob->raycastTarget = false;
  Slider* slider = object->AddComponent<Slider>();
  slider->SetDirection(Slider::Direction::LeftToRight);
  slider->fillRect = fill->gameObject()->GetComponent<RectTransform>();
  slider->handleRect = knob->gameObject()->GetComponent<RectTransform>();
  slider->SetValueWithoutNotify(0);
  zoom->slider = slider;
  // After the slider, so a press on them is theirs and not the slider's.
  StepButton(minus, zoom, -1);
  StepButton(plus, zoom, 1);
  return slider;
}

GameObject* Tip(GameObject* parent, const std::string& name, const UiLayout& layout, std::string_view icon,
                const std::string& text) {
  Image* pill = UiBuilder::AddImage(parent, name, layout, Assets::LoadSprite(theme::kPillImage, theme::kPillSlice),
                                    theme::kTextPrimary.WithAlpha(0.9f));
  pill->SetBorderScale(layout.size.y / (2 * theme::kPillSlice));
  pill->raycastTarget = false;
  UiKit::Icon(pill->gameObject(), "Icon", UiLayout::At({0, 0.5f}, {72, 72}, {44, 0}), icon, theme::kGold);
  Text* label = UiKit::Label(pill->gameObject(), "Text", UiLayout::Stretch(136, 8, 40, 8), text, theme::kFontCaption,
                             theme::kTextOnPrimary);
  label->SetAlignment(TextAnchor::MiddleLeft);
  return pill->gameObject();
}

void BuildTips(GameObject* parent, Ui& ui, bool mobile) {
  using Edge = TipPlacement::Place::Edge;
  // Under the top bar the two top tips fit above a picture that fills a
  // phone's width; over the tools they leave the hint, the brush and the
  // bomb free to press; down the left side of a wide window they leave the
  // picture whole.
  constexpr float kBelowBar = theme::kHeaderHeight + 12;
  constexpr float kAboveTools = 184 + 24 + 136 + 24;  // the palette group, the tools row and gaps
  constexpr Vec2 kAcross{920, 112}, kBeside{500, 176};
  constexpr float kStep = kAcross.y + 12, kSideStep = kBeside.y + 16;
  ui.zoomTip = Shown::Hidden(Tip(parent, "ZoomTip", UiLayout::At({0.5f, 1}, kAcross, {0, -kBelowBar}), theme::kIconPlus,
                                 mobile ? "Spread two fingers to zoom in" : "Scroll or move the slider to zoom in"));
  // The painting tip's children follow the zoom; its last child is left alone.
  ui.paintTip = Shown::Hidden(UiBuilder::Child(parent, "PaintTip", UiLayout::Stretch())->gameObject());
  Tip(ui.paintTip, "DragTip", UiLayout::At({0.5f, 0}, kAcross, {0, kAboveTools}), theme::kIconBrush,
      "Hold a cell a moment, then drag to paint many at once");
  UiBuilder::Child(ui.paintTip, "Keep", UiLayout::Stretch());
  GameObject* sound = Tip(parent, "SoundTip", UiLayout::At({0.5f, 1}, kAcross, {0, -kBelowBar - kStep}),
                          theme::kIconSoundOn, "Every painted cell pops. Tap here to hide this tip");
  sound->GetComponent<Image>()->raycastTarget = true;
  Button* dismiss = sound->AddComponent<Button>();
  dismiss->onClick.AddListener([sound] { sound->SetActive(false); });
  ui.soundTip = Shown::Hidden(sound);

  // Each tip has a place of its own in each stack, so tips never cover
  // each other whichever places they take.
  ui.tips = parent->AddComponent<TipPlacement>();
  auto rect = [](GameObject* object) { return object->GetComponent<RectTransform>(); };
  auto places = [&](int fromTop, int fromBottom) {
    return std::vector<TipPlacement::Place>{{Edge::Top, kBelowBar + fromTop * kStep, kAcross},
                                            {Edge::Bottom, kAboveTools + fromBottom * kStep, kAcross},
                                            {Edge::Left, kBelowBar + fromTop * kSideStep, kBeside}};
  };
  ui.tips->Add(rect(ui.zoomTip), places(0, 2));
  ui.tips->Add(rect(sound), places(1, 1));
  // The painting tip is about the cells under the finger: over the tools first.
  std::vector<TipPlacement::Place> drag = places(2, 0);
  std::swap(drag[0], drag[1]);
  ui.tips->Add(rect(ui.paintTip->child(0)), drag);
}

// What every palette button draws alike, loaded once for all of them.
struct PaletteSprites {
  Sprite tile, edge, ring, pill, check;

  static PaletteSprites Load(Sprite edge) {
    return {.tile = Assets::LoadSprite(theme::kTileImage, theme::kTileSlice),
            .edge = std::move(edge),
            .ring = Assets::LoadSprite(theme::kRingImage),
            .pill = Assets::LoadSprite(theme::kPillImage, theme::kPillSlice),
            .check = Assets::LoadSprite(theme::kCheckMark)};
  }
};

// A ring round the number that fills as the colour is painted, and a gold
// badge with the cells left once only a few are.
void AddColourProgress(GameObject* button, ColourProgress& progress, const PaletteSprites& sprites) {
  constexpr float kRingSide = 104;
  // One graphic draws the faint whole ring and the painted share over it.
  Image* ring = UiBuilder::AddImage(button, "ProgressRing", UiLayout::Centered({kRingSide, kRingSide}), sprites.ring,
                                    Color::White());
  ring->SetType(Image::Type::Filled);
  ring->SetFillMethod(Image::FillMethod::Radial360);
  ring->SetFillAmount(0);
  ring->raycastTarget = false;
  Image* badge =
      UiBuilder::AddImage(button, "LeftBadge", UiLayout::At({1, 1}, {60, 44}, {-2, -2}), sprites.pill, theme::kGold);
  badge->SetBorderScale(22 / theme::kPillSlice);
  badge->raycastTarget = false;
  Text* left =
      UiKit::Label(badge->gameObject(), "Left", UiLayout::Stretch(), "", theme::kFontSmall, theme::kTextPrimary, true);
  left->raycastTarget = false;
  progress.ring = ring;
  progress.left = left;
  progress.badge = Shown::Hidden(badge->gameObject());
}

// One palette button, as the bar first makes it: its square, its number and
// its progress, with nothing to draw until its page comes into view.
GameObject* NumberButton(GameObject* parent) {
  GameObject* object =
      UiBuilder::Child(parent, "Colour", UiLayout::Centered({kPaletteHeight, kPaletteHeight}))->gameObject();
  object->AddComponent<ButtonId>();
  object->AddComponent<ColourProgress>();
  return object;
}

// What a palette button shows: a tinted swatch with its number and its
// progress ring and, once the colour is finished, a check mark that pops
// in. Every swatch shares one edge sprite: drawing a ring per button made
// opening a picture of many colours several times slower.
constexpr float kSymbolSide = 46;
constexpr float kSymbolInset = kSwatchInset + 10;

void NumberButtonLook(ButtonId& id, ColourProgress* progress, const PaletteSprites& sprites) {
  GameObject* object = id.gameObject();
  Image* swatch =
      UiBuilder::AddImage(object, "Swatch", UiLayout::Stretch(kSwatchInset, kSwatchInset, kSwatchInset, kSwatchInset),
                          sprites.tile, Color::White());
  swatch->SetBorderScale(kSwatchBorderScale);
  Image* edge = UiBuilder::AddImage(swatch->gameObject(), "Edge", UiLayout::Stretch(), sprites.edge, kSwatchEdge);
  edge->SetBorderScale(RingSprite::kBorderScale);
  edge->raycastTarget = false;
  Text* number = UiBuilder::AddText(
      object, "Number", UiLayout::Stretch(kSwatchInset, kSwatchInset, kSwatchInset, kSwatchInset), "",
      TextStyle{.size = theme::kFontPaletteNumber, .color = theme::kTextPrimary, .bold = true, .wrap = false});
  number->raycastTarget = false;
  // The number's shape in the swatch's upper left, for players who cannot
  // tell the colours apart.
  Image* symbol = UiBuilder::AddImage(object, "Symbol",
                                      UiLayout::At({0, 1}, {kSymbolSide, kSymbolSide}, {kSymbolInset, -kSymbolInset}),
                                      Color::Black());
  symbol->raycastTarget = false;
  symbol->gameObject()->SetActive(false);
  if (progress) AddColourProgress(object, *progress, sprites);
  Image* check = UiBuilder::AddImage(object, "Check", UiLayout::Centered({72, 72}), sprites.check, Color::White());
  check->raycastTarget = false;
  check->gameObject()->SetActive(false);

  Button* button = object->AddComponent<Button>();
  button->targetGraphic = swatch;
  Animator* animator = object->AddComponent<Animator>();
  GameObject* mark = check->gameObject();
  animator->OnTrigger("done", [mark] {
    mark->transform().localScale = {0.2f, 0.2f, 1};
    Tweens::Scale(mark, {1, 1, 1}, 0.35f).SetEase(Ease::OutBack);
  });
  id.button = button;
  id.image = swatch;
  id.textId = number;
  id.image_checked = check;
  id.symbol = symbol;
  id.animator = animator;
}

GameObject* PalettePage(GameObject* parent) {
  RectTransform* page = UiBuilder::Child(parent, "Page", UiLayout::At({0, 0.5f}, {1080, kPaletteHeight}));
  GridLayoutGroup* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->childAlignment = TextAnchor::MiddleCenter;
  return page->gameObject();
}

GameObject* BuildPalette(GameObject* parent, Ui& ui) {
  constexpr float kDotsRow = 30;
  GameObject* group = UiBuilder::Child(parent, "BottomGroup", BottomEdge(kPaletteHeight + kDotsRow))->gameObject();
  UiBuilder::AddImage(group, "Shadow", UiLayout::Stretch(0, 0, 0, -24),
                      Assets::LoadSprite(theme::kShadowImage, theme::kShadowSlice), theme::kShadow)
      ->raycastTarget = false;
  UiBuilder::AddImage(group, "Bar", UiLayout::Stretch(), theme::kSurface);

  Image* view = UiBuilder::AddImage(group, "PaletteScroll", UiLayout::Stretch(0, kDotsRow, 0, 0), Color::Clear());
  GameObject* viewObject = view->gameObject();
  viewObject->AddComponent<RectMask2D>();
  RectTransform* content = UiBuilder::Child(viewObject, "Content", UiLayout::At({0, 0.5f}, {0, kPaletteHeight}));
  SnapScrollRect* pager = viewObject->AddComponent<SnapScrollRect>();
  pager->content = content;
  pager->horizontal = true;
  pager->vertical = false;
  pager->inertia = true;
  pager->movementType = ScrollRect::MovementType::Elastic;
  pager->speed = kPageGlideSpeed;

  RectTransform* dots = UiBuilder::Child(group, "PageDots", BottomEdge(kDotsRow));
  dots->gameObject()->AddComponent<PageDots>()->pager = pager;

  // The marker the bar tints by the colour is the inner ring; the halo keeps its own colour.
  const float innerRadius = kSwatchRadius - (kInnerRingInset - kSwatchInset);
  Image* ring =
      UiBuilder::AddImage(viewObject, "Selection", UiLayout::Centered({kPaletteHeight, kPaletteHeight}),
                          RingSprite::Make(kInnerRingInset, innerRadius, kInnerRingWidth), theme::kTextPrimary);
  ring->SetBorderScale(RingSprite::kBorderScale);
  ring->raycastTarget = false;
  const float haloRadius = kSwatchRadius + (kSwatchInset - kHaloInset);
  Image* halo = UiBuilder::AddImage(ring->gameObject(), "Halo", UiLayout::Stretch(),
                                    RingSprite::Make(kHaloInset, haloRadius, kHaloWidth), theme::kPrimary);
  halo->SetBorderScale(RingSprite::kBorderScale);
  halo->raycastTarget = false;

  BottomButtons* palette = group->AddComponent<BottomButtons>();
  palette->myScrollView = pager;
  palette->myGrid = PalettePage;
  palette->myNumberButton = NumberButton;
  // The images are loaded when the first picture opens, not with the screen.
  palette->myButtonLook = [edge = RingSprite::Make(0, kSwatchRadius, kSwatchEdgeWidth),
                           sprites = std::optional<PaletteSprites>()](ButtonId& button,
                                                                      ColourProgress* progress) mutable {
    if (!sprites) sprites = PaletteSprites::Load(edge);
    NumberButtonLook(button, progress, *sprites);
  };
  palette->myScelection = ring;
  palette->selectionDarkColor = theme::kTextPrimary;
  palette->selectionLightColor = Color::White();
  ui.palette = palette;
  return group;
}

// The tools sit at the right end, just above the palette bar: in the spare
// band under the picture on a phone, where the thumb rests, and by the
// palette on a wide screen.
constexpr float kToolButtonSize = 136;
constexpr int kFinishedArtOrder = 10;  // over every layer of the board
constexpr float kToolGap = 28;
constexpr float kToolsAbovePalette = 184 + 24;  // the palette group and a gap

Text* CountdownBadge(GameObject* parent, const std::string& name, Vec2 at) {
  Image* badge = UiBuilder::AddImage(parent, name + "Badge", UiLayout::At({1, 0}, {76, 60}, at),
                                     Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kGold);
  badge->SetBorderScale(30 / theme::kPillSlice);
  badge->raycastTarget = false;
  Text* text =
      UiKit::Label(badge->gameObject(), name, UiLayout::Stretch(), "", theme::kFontCaption, theme::kTextPrimary, true);
  text->raycastTarget = false;
  FitToText::On(badge->gameObject(), text);
  ShownWith* follow = parent->AddComponent<ShownWith>();
  follow->leader = text->gameObject();
  follow->follower = badge->gameObject();
  return text;
}

// A notice with a message and one button that closes it.
GameObject* ToolNotice(GameObject* parent, const std::string& name, const std::string& heading,
                       const std::string& message, const std::string& closeName, std::function<void()> onClose) {
  GameObject* card = UiKit::Dialog(parent, name, {900, 660});
  UiKit::Icon(card, "Icon", UiLayout::At({0.5f, 1}, {150, 150}, {0, -48}), theme::kIconBomb, theme::kPrimary);
  UiKit::Paragraph(card, "Heading", 214, 80, heading, theme::kFontHeading, theme::kTextPrimary, true);
  UiKit::Paragraph(card, "Text", 300, 150, message, theme::kFontBody, theme::kTextSecondary);
  UiKit::PillButton(card, closeName, UiLayout::At({0.5f, 0}, {520, 120}, {0, 48}), "Got it", {}, theme::kPrimary,
                    theme::kTextOnPrimary, std::move(onClose));
  return card->parent();
}

// A tool's place in the row, counted from the right edge.
Vec2 ToolAt(const ToolTable::Tool& tool) {
  return {-32 - static_cast<float>(ToolTable::PlaceFromRight(tool)) * (kToolButtonSize + kToolGap), kToolsAbovePalette};
}

// The table's tools the controller runs: their buttons, keys (with the
// hint's, built apart), countdowns and notices.
void BuildTools(GameObject* parent, MainController& c, Button* hint) {
  GameObject* row = UiBuilder::Child(parent, "Tools", UiLayout::Stretch())->gameObject();
  ToolParts& parts = c.toolParts;
  // Made tool by tool for each part in turn, so the badges lie over every
  // button and the notices over both.
  auto run = ToolTable::Tools() | std::views::filter([](const ToolTable::Tool& t) { return t.press != nullptr; });
  for (const ToolTable::Tool& tool : run) {
    parts.*tool.buttonField = UiKit::IconButton(
        row, std::string(tool.button), UiLayout::At({1, 0}, {kToolButtonSize, kToolButtonSize}, ToolAt(tool)),
        tool.icon, theme::kSurface, theme::kPrimary, [&c, press = tool.press] { (c.*press)(); });
  }
  ToolKeys* keys = row->AddComponent<ToolKeys>();
  for (const ToolTable::Tool& tool : ToolTable::Tools())
    keys->buttons.emplace_back(tool.key, tool.press ? parts.*tool.buttonField : hint);
  // The countdowns ride on the buttons' upper corners, apart from the
  // buttons so each can be hidden on its own.
  const Vec2 badge{16, kToolButtonSize - 36};
  for (const ToolTable::Tool& tool : run) {
    Text* countdown = CountdownBadge(row, std::string(tool.countdown), ToolAt(tool) + badge);
    parts.*tool.countdownField = countdown;
    Shown::Hidden(countdown->gameObject());
    Shown::Hidden(countdown->gameObject()->parent());
  }

  // The notices share the buttons' row, left of them, so they never lie over the picture.
  // 560 units keep them clear of a picture centred on a wide screen too.
  constexpr float noticeWidth = 560;
  const UiLayout notice = UiLayout::At({0, 0}, {noticeWidth, 120}, {32, kToolsAbovePalette + 8});
  for (const ToolTable::Tool& tool : run) {
    parts.*tool.noticeField =
        Shown::Hidden(Tip(row, std::string(tool.notice), notice, tool.icon, std::string(tool.noticeText)));
  }
  parts.bonusBombsPanel = ToolNotice(parent, "bonusBombsPanel", "Bonus bombs!",
                                     "Well dragged! Tap the bomb, then a cell: it paints the cells all around.",
                                     "closeBonusBombsPanel", [&c] { c.CloseBonusBombsPanel(); });
  parts.bonusBombsGettedPanel =
      ToolNotice(parent, "bonusBombsGettedPanel", "Bombs are yours", "Use them as often as you like.",
                 "closeBonusBombsGettedPanel", [&c] { c.CloseBonusBombsPanelGetted(); });
}

// The hint's place in the row: a round button with a target on it, and a
// badge with the cells left when none of them is in view.
HintButton* BuildHint(GameObject* parent) {
  GameObject* holder = UiBuilder::Child(parent, "Hint", UiLayout::Stretch())->gameObject();
  const ToolTable::Tool& tool = ToolTable::Named("hintBttn");
  const Vec2 at = ToolAt(tool);
  const UiLayout place = UiLayout::At({1, 0}, {kToolButtonSize, kToolButtonSize}, at);
  Image* face = UiBuilder::AddImage(holder, std::string(tool.button), place,
                                    UiBuilder::RoundedRect(static_cast<int>(kToolButtonSize / 2)), theme::kSurface);
  Button* button = face->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  UiKit::Icon(face->gameObject(), "Target", UiLayout::Centered({76, 76}), theme::kRingImage, theme::kPrimary);
  UiBuilder::AddImage(face->gameObject(), "Dot", UiLayout::Centered({24, 24}), UiBuilder::RoundedRect(12),
                      theme::kPrimary)
      ->raycastTarget = false;
  Image* badge =
      UiBuilder::AddImage(holder, "hintCountBadge", UiLayout::At({1, 0}, {76, 60}, at + Vec2{16, kToolButtonSize - 36}),
                          Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kGold);
  badge->SetBorderScale(30 / theme::kPillSlice);
  badge->raycastTarget = false;
  Text* count = UiKit::Label(badge->gameObject(), "hintCount", UiLayout::Stretch(), "", theme::kFontCaption,
                             theme::kTextPrimary, true);
  FitToText::On(badge->gameObject(), count);
  HintButton* hint = holder->AddComponent<HintButton>();
  hint->button = button;
  hint->count = count;
  hint->badge = Shown::Hidden(badge->gameObject());
  hint->pulseLayer = kEffectsLayer;
  hint->pulseSprite = Assets::LoadSprite(theme::kRingImage);
  return hint;
}

GameObject* BuildLoading(GameObject* parent) {
  Image* cover = UiBuilder::AddImage(parent, "Loading", UiLayout::Stretch(), theme::kBackground);
  UiKit::Label(cover->gameObject(), "Text", UiLayout::Centered({800, 100}), "Loading...", theme::kFontHeading,
               theme::kTextSecondary, true);
  LoadingMark::Build(cover->gameObject(), "LoadingMark", UiLayout::Centered({120, 120}, {0, 150}));
  return Shown::Hidden(cover->gameObject());
}

Ui BuildUi(GameObject* canvas, MainController& c, bool mobile) {
  Ui ui;
  ui.root = Shown::Hidden(UiBuilder::Child(canvas, "BoardScreen", UiLayout::Stretch())->gameObject());
  Image* surface = UiBuilder::AddImage(ui.root, "EventSurface", UiLayout::Stretch(), Color::Clear());
  surface->raycastTarget = true;
  ui.events = surface->gameObject();
  ui.events->AddComponent<EventChecker>();
  GameObject* topBar = BuildTopBar(ui.root, ui, c, mobile);
  ui.zoom = ui.root->AddComponent<ZoomWheel>();
  ui.zoom->boardSurface = ui.events;
  ui.slider = BuildZoomSlider(topBar, ui.zoom);
  c.boardScreenParts.mySlider = ui.slider->gameObject();
  if (mobile) c.boardScreenParts.mySlider->SetActive(false);
  c.boardScreenParts.botButtns = BuildPalette(ui.root, ui);
  // The hint under the tools' notices, which cover it as any panel does.
  ui.hint = BuildHint(ui.root);
  BuildTools(ui.root, c, ui.hint->button);
  BuildTips(ui.root, ui, mobile);
  c.boardScreenParts.tutorialCanvas = ui.paintTip;
  ui.loading = BuildLoading(ui.root);
  c.boardScreenParts.loadingInfo = ui.loading;
  ui.challenge = ChallengePanels::Build(ui.root, c, {ui.zoomTip});
  CompletionPanels::Build(ui.root, c);
  BuildBackButton(ui.root, c);
  return ui;
}

// A burst of confetti squares; the controller tints and throws it.
GameObject* WinBurst(GameObject* parent) {
  GameObject* burst = GameObject::Create("WinBurst", parent);
  burst->layer = kCelebrationLayer;
  ParticleSystem* particles = burst->AddComponent<ParticleSystem>();
  particles->lifetime = {1.0f, 1.8f};
  particles->startSpeed = {1.5f, 4.5f};
  particles->startSize = {0.06f, 0.16f};
  particles->gravity = {0, -3.5f};
  particles->sortingOrder = 20;
  return burst;
}

// A little puff where a cell was painted.
GameObject* TouchPuff(GameObject* parent) {
  GameObject* puff = GameObject::Create("TouchEffect", parent);
  puff->layer = kEffectsLayer;
  ParticleSystem* particles = puff->AddComponent<ParticleSystem>();
  particles->lifetime = {0.25f, 0.45f};
  particles->startSpeed = {0.3f, 0.9f};
  particles->startSize = {0.015f, 0.035f};
  particles->gravity = {0, 0};
  particles->colors = {Color::White(), theme::kGold};
  particles->sortingOrder = 20;
  particles->Emit(10);
  return puff;
}

// A stamp's area in cells: the bomb reaches about two and a half cells all
// round, the brush stamp the cell under the finger and its eight neighbours.
constexpr float kBombRadiusCells = 2.6f;
constexpr float kBrushRadiusCells = 0.9f;
constexpr float kBrushSoundGap = 0.15f;  // a drag drops a stamp a frame

GameObject* Stamp(GameObject* parent, const char* name, float radiusCells, Color ring, int sparks) {
  GameObject* stamp = GameObject::Create(name, parent);
  CircleCollider2D* area = stamp->AddComponent<CircleCollider2D>();
  area->radius = radiusCells * Tab::scale;
  area->isTrigger = true;
  stamp->AddComponent<ColorBomb>();
  // The landing: a ring that opens to the area's edge and fades, and sparks.
  GameObject* look = GameObject::Create("Ring", stamp);
  look->layer = kEffectsLayer;
  SpriteRenderer* sprite = look->AddComponent<SpriteRenderer>();
  sprite->sprite = Assets::LoadSprite(theme::kRingImage);
  if (sprite->sprite.texture) sprite->sprite.pixelsPerUnit = static_cast<float>(sprite->sprite.texture->width());
  sprite->color = ring;
  sprite->sortingOrder = 19;
  const float across = 2 * radiusCells * Tab::scale;
  look->transform().localScale = {across * 0.3f, across * 0.3f, 1};
  Tweens::Scale(look, {across, across, 1}, 0.3f);
  Tweens::Value(look, 1.f, 0.f, 0.6f, [sprite, ring](float a) { sprite->color = ring.WithAlpha(a * ring.a); });
  ParticleSystem* particles = look->AddComponent<ParticleSystem>();
  particles->lifetime = {0.3f, 0.6f};
  particles->startSpeed = {0.4f * radiusCells * Tab::scale * 10, 1.2f * radiusCells * Tab::scale * 10};
  particles->startSize = {0.02f, 0.05f};
  particles->gravity = {0, 0};
  particles->colors = {Color::White(), ring};
  particles->sortingOrder = 20;
  particles->Emit(sparks);
  return stamp;
}

GameObject* BombStamp(GameObject* parent) {
  GameObject* bomb = Stamp(parent, "ColorBomb", kBombRadiusCells, theme::kGold, 36);
  bomb->tag = ColorBomb::kBombTag;
  if (Sound::instance && Sound::IsEnabled()) Sound::instance->Play(Sound::Others::Bomb, 1);
  return bomb;
}

GameObject* BrushStamp(GameObject* parent) {
  GameObject* brush = Stamp(parent, "BrushStamp", kBrushRadiusCells, theme::kPrimary, 6);
  brush->tag = "brush";
  static double lastSound = -1;
  const double now = Time::time();
  if (Sound::instance && Sound::IsEnabled() && (now - lastSound >= kBrushSoundGap || now < lastSound)) {
    Sound::instance->Play(Sound::Others::Brush, 0.6f);
    lastSound = now;
  }
  return brush;
}

struct World {
  GameObject* root = nullptr;
  GameObject* camera = nullptr;
  Camera* mCam = nullptr;
  Camera* fCam = nullptr;
  GameObject* finishedArt = nullptr;
};

World BuildWorld(MainController& c, const Ui& ui) {
  World world;
  world.root = Shown::Hidden(GameObject::Create("BoardWorld"));
  world.camera = GameObject::Create("Main Camera", world.root);
  world.camera->tag = "MainCamera";
  world.camera->transform().localPosition = {0, 0, kCameraDepth};
  world.mCam = world.camera->AddComponent<Camera>();
  world.mCam->backgroundColor = theme::kBackground;
  world.mCam->cullingMask = ~((1u << kEffectsLayer) | (1u << kCelebrationLayer));
  GameObject* effects = GameObject::Create("Effects Camera", world.camera);
  world.fCam = effects->AddComponent<Camera>();
  world.fCam->depth = 1;
  world.fCam->clearBackground = false;
  world.fCam->cullingMask = 1u << kEffectsLayer;

  MainCamera* controller = world.camera->AddComponent<MainCamera>();
  controller->mCam = world.mCam;
  controller->fCam = world.fCam;
  controller->completePanel = c.completionParts.endDialog;
  controller->zoomTutorial = ui.zoomTip;
  controller->tutorialCanvas = ui.paintTip;
  controller->soundTutorial = ui.soundTip;
  ui.events->GetComponent<EventChecker>()->myMcamera = controller;
  c.boardScreenParts.cam = world.camera;
  c.completionParts.winEff = WinBurst;
  c.completionParts.winEffHolder = GameObject::Create("Win Effects", world.root);
  GameObject* celebration = GameObject::Create("Celebration Camera", world.root);
  celebration->transform().localPosition = {0, 0, kCameraDepth};
  Camera* burstCamera = celebration->AddComponent<Camera>();
  burstCamera->orthographicSize = kCelebrationSize;
  burstCamera->depth = 2;
  burstCamera->clearBackground = false;
  burstCamera->cullingMask = 1u << kCelebrationLayer;

  world.finishedArt = Shown::Hidden(GameObject::Create("Finished Art", world.root));
  // Over the board's layers: a picture just finished fades in over its cells.
  world.finishedArt->AddComponent<SpriteRenderer>()->sortingOrder = kFinishedArtOrder;
  CompletedArtSc* art = world.finishedArt->AddComponent<CompletedArtSc>();
  art->cam = world.camera;
  art->loadingCanvas = ui.loading;
  return world;
}

// The board last, so the camera and the pool are awake when it activates.
Side* BuildBoard(GameObject* canvas, MainController& c, const Ui& ui, const World& world) {
  TabPooler* pool = GameObject::Create("Label Pool", world.root)->AddComponent<TabPooler>();
  GameObject* sound = GameObject::Create("Paint Sound", world.root);
  AudioSource* pop = sound->AddComponent<AudioSource>();
  pop->clip = AudioClip::Load(Assets::Path("sounds/paint_pop.ogg"));
  pop->volume = 0.7f;

  Tab::tab_hl1 = kHighlightFar;
  Tab::tab_hl2 = kHighlightNear;
  Side* side = GameObject::Create("Board", world.root)->AddComponent<Side>();
  side->behindCol = kCellLines;
  side->mCam = world.mCam;
  side->fCam = world.fCam;
  MainCamera* camera = world.camera->GetComponent<MainCamera>();
  side->myMcam = camera;
  side->mySlider = ui.slider;
  side->botDownButts = ui.palette;
  side->handlForEvents = ui.events;
  side->tabPooler = pool;
  side->finishedArt = world.finishedArt;
  side->myMainCanv = canvas->GetComponent<RectTransform>();
  side->topRectTr = ui.topBar;
  side->touchEff = TouchPuff;
  Tab::colorBomb = BombStamp;
  Tab::colorBrush = BrushStamp;
  side->drawSound = pop;
  AudioSource* buzz = sound->AddComponent<AudioSource>();
  buzz->clip = AudioClip::Load(Assets::Path("sounds/error.ogg"));
  buzz->volume = 0.6f;
  side->gameObject()->AddComponent<MarkedCellHighlight>()->side = side;
  WrongTapFeedback* wrong = sound->AddComponent<WrongTapFeedback>();
  wrong->side = side;
  wrong->errorSound = buzz;
  side->loading = ui.loading;
  camera->side = side;
  ui.hint->side = side;
  ui.hint->camera = camera;
  ui.zoom->mCam = world.mCam;
  ui.zoom->fCam = world.fCam;
  ui.zoom->camera = camera;
  ui.zoom->side = side;
  ui.tips->side = side;
  ui.tips->mCam = world.mCam;
  BoardKeys* keys = ui.root->AddComponent<BoardKeys>();
  keys->zoom = ui.zoom;
  keys->camera = camera;
  keys->palette = ui.palette;
  keys->dialogsUnder = canvas;
  ui.root->GetComponentInChildren<ToolKeys>(true)->dialogsUnder = canvas;
  BoardReflow* reflow = ui.root->AddComponent<BoardReflow>();
  reflow->side = side;
  reflow->camera = camera;
  c.boardScreenParts.side = side;
  return side;
}

}  // namespace

GameObject* BoardScreen::Build(GameObject* canvas, MainController& controller, Options options) {
  Ui ui = BuildUi(canvas, controller, options.mobile);
  World world = BuildWorld(controller, ui);
  ChallengePanels::Wire(ui.challenge, *BuildBoard(canvas, controller, ui, world));
  controller.boardScreenParts.canvasContentOfMain = ui.root;
  controller.boardScreenParts.mainScreenItems = world.root;
  return ui.root;
}
