#pragma once
// A board screen built in code: the board camera with its controller, the
// main canvas with the top bar, the event surface and the palette bar, the
// application controller, the sound player on the silent device, a real
// preference file and data folder in a scratch folder. Pictures are real
// PNG pairs written and decoded here. Portrait 540 × 960 pixels (canvas
// 1080 × 1920 units).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/side.h"
#include "board/tab.h"
#include "board/tab_pooler.h"
#include "controls/bottom_buttons.h"
#include "controls/button_id.h"
#include "controls/event_checker.h"
#include "controls/main_camera.h"
#include "controls/snap_scroll_rect.h"
#include "library/main_controller.h"
#include "platform/assets.h"
#include "platform/audio_clip.h"
#include "platform/audio_device.h"
#include "platform/audio_source.h"
#include "platform/button.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/game_object.h"
#include "platform/grid_layout_group.h"
#include "platform/image.h"
#include "platform/image_codec.h"
#include "platform/input.h"
#include "platform/mesh.h"
#include "platform/player_prefs.h"
#include "platform/pref_store.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/sdl_renderer.h"
#include "platform/slider.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
#include "platform/ui_builder.h"
#include "platform/window.h"
#include "platform/world_pointer.h"
#include "services/sound.h"
#include "services/state_of_game.h"
#include "support/data_scratch_folder.h"

namespace board_test {

using namespace engine;

inline const Color kRed{1, 0, 0, 1};
inline const Color kBlue{0, 0, 1, 1};
inline const Color kGreen{0, 0.5f, 0, 1};
inline const Color kYellow{1, 1, 0, 1};
inline const Color kBlack{0, 0, 0, 1};
inline const Color kWhite = Color::White();
inline const Color kClear{0, 0, 0, 0};

// A picture drawn as rows of letters, top row first as it is displayed:
// R red, B blue, G green, Y yellow, K black, '.' transparent, 'W' opaque white, 'w' white at
// half alpha; the grey image is the colour's grey level.
struct Drawing {
  std::vector<std::string> rows;
};

inline Color LetterColour(char letter) {
  switch (letter) {
    case 'R': return kRed;
    case 'B': return kBlue;
    case 'G': return kGreen;
    case 'Y': return kYellow;
    case 'K': return kBlack;
    case 'W': return kWhite;
    case 'w': return {1, 1, 1, 128 / 255.f};
    default: return kClear;
  }
}

// Exactly what an 8-bit image holds for a colour.
inline Color Stored(Color c) { return Color32::From(c).ToColor(); }
inline Color GreyOf(Color c) {
  const float level = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return Stored({level, level, level, c.a});
}
// The unpainted look of a cell of that colour.
inline Color Unpainted(Color c) { return Color::Lerp(GreyOf(c), kWhite, 0.3f); }
// What a layer keeps, and the screen shows, for a colour.
inline Color32 Bytes(Color c) { return Color32::From(c); }

class BoardTest : public ::testing::Test {
 protected:
  static constexpr float kTopBarHeight = 160;
  static constexpr float kPaletteHeight = 1080.f / 7;

  explicit BoardTest(bool mobile = false)
      : eng_(EngineOptions{.headless = true, .virtualClock = true, .mobile = mobile}) {
    Screen::SetSize(540, 960);
    StateOfGame::Reset();
    MainController::isBrush = MainController::isBomb = MainController::isReplay = false;
    Tab::colorBrush = nullptr;
    Tab::colorBomb = nullptr;
    highlightLook_ = {Tab::tab_hl1, Tab::tab_hl2};
    prefs_ = PrefStore::Open(folder_ / "prefs.db");
    PlayerPrefs::Use(prefs_.get());
    DataFolder::SetRoot(folder_ / "data");
    AudioDevice::Open(true);
    EventSystem::Install();
    BuildController();
    BuildCanvas();
    BuildCamera();
    BuildBoard();
  }
  ~BoardTest() override {
    Tab::tab_hl1 = highlightLook_.first;
    Tab::tab_hl2 = highlightLook_.second;
    PlayerPrefs::Use(nullptr);
    AudioDevice::Close();
  }

  void BuildController() {
    GameObject* holder = GameObject::Create("Services");
    controller_ = holder->AddComponent<MainController>();
    sound_ = holder->AddComponent<Sound>();
    sound_->audioSource = GameObject::Create("fx", holder)->AddComponent<AudioSource>();
    sound_->loopAudioSource = GameObject::Create("loop", holder)->AddComponent<AudioSource>();
    sound_->buttonClips = {AudioClip::Load(Assets::Path("sounds/button_default.ogg"))};
    sound_->otherClips = {AudioClip::Load(Assets::Path("sounds/win.ogg"))};
  }

  void BuildCanvas() {
    canvas_ = UiBuilder::CreateCanvas("Canvas")->gameObject();
    Image* surface = UiBuilder::AddImage(canvas_, "EventSurface", UiLayout::Stretch(), Color::Clear());
    surface->raycastTarget = true;
    surface_ = surface->gameObject();
    checker_ = surface_->AddComponent<EventChecker>();
    topBar_ = UiBuilder::AddImage(canvas_, "TopBar",
                                  UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, kTopBarHeight}},
                                  Color::White())
                  ->gameObject()
                  ->GetComponent<RectTransform>();
    BuildPalette();
    soundTip_ = UiBuilder::Child(canvas_, "SoundTip", UiLayout::At({0.5f, 1}, {600, 100}, {0, -200}))->gameObject();
    soundTip_->SetActive(false);
    Image* track = UiBuilder::AddImage(canvas_, "ZoomSlider", UiLayout::At({1, 0.5f}, {80, 600}, {-30, 0}), Color::White());
    slider_ = track->gameObject()->AddComponent<Slider>();
    slider_->SetDirection(Slider::Direction::BottomToTop);
  }

  void BuildPalette() {
    RectTransform* bar = UiBuilder::Child(canvas_, "Bottom",
                                          UiLayout{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, kPaletteHeight}});
    Image* view = UiBuilder::AddImage(bar->gameObject(), "Scroll", UiLayout::Stretch(), Color::White());
    SnapScrollRect* pager = view->gameObject()->AddComponent<SnapScrollRect>();
    pager->content = UiBuilder::Child(view->gameObject(), "Content", UiLayout::At({0, 0.5f}, {0, kPaletteHeight}));
    pager->horizontal = true;
    pager->vertical = false;
    palette_ = bar->gameObject()->AddComponent<BottomButtons>();
    palette_->myScrollView = pager;
    palette_->myGrid = [](GameObject* parent) {
      RectTransform* page = UiBuilder::Child(parent, "Page", UiLayout::At({0, 0.5f}, {1080, kPaletteHeight}));
      page->gameObject()->AddComponent<GridLayoutGroup>()->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
      return page->gameObject();
    };
    palette_->myNumberButton = [](GameObject* parent) {
      Image* swatch = UiBuilder::AddImage(parent, "Colour", UiLayout::Centered({kPaletteHeight, kPaletteHeight}), Color::White());
      GameObject* object = swatch->gameObject();
      auto* id = object->AddComponent<ButtonId>();
      id->image = swatch;
      id->button = object->AddComponent<Button>();
      id->textId = UiBuilder::AddText(object, "Number", UiLayout::Stretch(), "");
      id->textId->raycastTarget = false;
      id->image_checked = UiBuilder::AddImage(object, "Check", UiLayout::Centered({60, 60}), Color::White());
      id->image_checked->gameObject()->SetActive(false);
      return object;
    };
    palette_->myScelection = UiBuilder::AddImage(bar->gameObject(), "Selection", UiLayout::Centered({10, 10}), Color::White());
    palette_->myScelection->raycastTarget = false;
    palette_->myScelection->gameObject()->SetActive(false);  // as the bar hides it when shown
  }

  void BuildCamera() {
    cameraObject_ = GameObject::Create("Main Camera");
    cameraObject_->tag = "MainCamera";
    cameraObject_->transform().localPosition = {0, 0, -10};
    cameraObject_->SetActive(false);
    mCam_ = cameraObject_->AddComponent<Camera>();
    fCam_ = GameObject::Create("Effects Camera", cameraObject_)->AddComponent<Camera>();
    fCam_->cullingMask = 0;  // effects only, over the board
    fCam_->clearBackground = false;
    fCam_->depth = 1;
    camera_ = cameraObject_->AddComponent<MainCamera>();
    camera_->mCam = mCam_;
    camera_->fCam = fCam_;
    camera_->soundTutorial = soundTip_;
    checker_->myMcamera = camera_;
    controller_->cam = cameraObject_;
  }

  void BuildBoard() {
    boardObject_ = GameObject::Create("Board");
    boardObject_->SetActive(false);
    side_ = boardObject_->AddComponent<Side>();
    side_->mCam = mCam_;
    side_->fCam = fCam_;
    side_->myMcam = camera_;
    side_->mySlider = slider_;
    side_->botDownButts = palette_;
    side_->handlForEvents = surface_;
    side_->myMainCanv = canvas_->GetComponent<RectTransform>();
    side_->topRectTr = topBar_;
    side_->tabPooler = GameObject::Create("Tab Pool", boardObject_)->AddComponent<TabPooler>();
    side_->finishedArt = GameObject::Create("Finished Art");
    side_->finishedArt->AddComponent<SpriteRenderer>();
    side_->finishedArt->SetActive(false);
    paintSound_ = boardObject_->AddComponent<AudioSource>();
    paintSound_->clip = AudioClip::Load(Assets::Path("sounds/paint_pop.ogg"));
    side_->drawSound = paintSound_;
    side_->touchEff = [this](GameObject* parent) {
      ++effects_;
      return GameObject::Create("TouchEffect", parent);
    };
    camera_->side = side_;
    controller_->side = side_;
  }

  // Writes the pair as PNG files and reads them back, as the cache does.
  static std::shared_ptr<Texture> ThroughPng(const Texture& image, const std::filesystem::path& path) {
    const std::vector<uint8_t> png = ImageCodec::EncodePng(image);
    EXPECT_TRUE(DataFolder::WriteAll(path, png));
    auto decoded = ImageCodec::DecodeFile(path);
    EXPECT_TRUE(decoded.has_value());
    return std::make_shared<Texture>(std::move(*decoded));
  }

  void Hand(const std::string& name, const Drawing& drawing) {
    const int side = static_cast<int>(drawing.rows.size());
    Texture colour(side, side), grey(side, side);
    for (int row = 0; row < side; ++row) {
      for (int x = 0; x < side; ++x) {
        const Color c = LetterColour(drawing.rows[row][x]);
        const int y = side - 1 - row;
        colour.SetPixel(x, y, c);
        grey.SetPixel(x, y, GreyOf(c));
      }
    }
    StateOfGame::coloredSprite = ThroughPng(colour, folder_ / ("colour_" + name + ".png"));
    StateOfGame::noColoredSprite = ThroughPng(grey, folder_ / ("grey_" + name + ".png"));
    StateOfGame::libObjName = name;
  }

  // Opens the picture on the board screen, as the library does.
  void Open(const std::string& name, const Drawing& drawing) {
    Hand(name, drawing);
    cameraObject_->SetActive(true);
    boardObject_->SetActive(true);
    Frame();
  }
  // The back button: save, tear down, hide the screen.
  void Leave() {
    side_->SaveProgress();
    side_->ResetVariables();
    boardObject_->SetActive(false);
    cameraObject_->SetActive(false);
    Frame();
  }

  Tab* CellAt(int x, int y) const {
    for (Tab* tab : side_->tabs) {
      if (tab->x == x && tab->y == y) return tab;
    }
    ADD_FAILURE() << "no cell at " << x << ", " << y;
    return nullptr;
  }
  // Selects a colour number as a palette press does.
  void Select(int number) { palette_->numMyButtons[number - 1]->OnClick(); }

  Color32 MainColour(const Tab* tab) const { return side_->bestMesh->color32At(4 * tab->indx); }
  Color32 CoverColour(const Tab* tab) const { return side_->coveredMyMesh->color32At(4 * tab->indx); }
  int QuadCount(const Mesh& mesh) const { return static_cast<int>(mesh.vertices().size() / 4); }
  // The cells the Highlight layer draws, by their quads' centres.
  std::vector<Tab*> HighlightedCells() const {
    std::vector<Tab*> cells;
    const auto& v = side_->hLtheMesh->vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      const Vec2 centre = (v[q] + v[q + 2]) * 0.5f;
      cells.push_back(CellAt(static_cast<int>(centre.x / Tab::scale), static_cast<int>(centre.y / Tab::scale)));
    }
    return cells;
  }

  // Where a cell is on the screen, in window pixels.
  Vec2 ScreenOf(const Tab* tab) const { return mCam_->WorldToScreenPoint(tab->position().xy()); }

  // Draws one frame into an offscreen window the size of the screen and reads it back.
  Texture Render() {
    if (!renderer_) {
      auto window = std::make_unique<Window>(WindowOptions{.width = Screen::width(), .height = Screen::height(), .headless = true});
      auto renderer = std::make_unique<SdlRenderer>(*window);
      renderer_ = renderer.get();
      eng_.SetEventSource(std::move(window));
      eng_.SetRenderer(std::move(renderer));
    }
    eng_.RequestRender();
    eng_.RunFrame();
    return renderer_->ReadPixels();
  }

  void Queue(RawInputEvent::Type type, Vec2 position, int id = 0) {
    eng_.input().Queue(RawInputEvent{.type = type, .id = id, .position = position});
  }
  void Frame(int count = 1) { eng_.RunFrames(count); }
  void Wait(double seconds) { eng_.RunFor(seconds); }

  static bool Mobile() { return Input::isMobilePlatform(); }
  void Down(Vec2 p) { Queue(Mobile() ? RawInputEvent::Type::TouchDown : RawInputEvent::Type::MouseDown, p); Frame(); }
  void Move(Vec2 p) { Queue(Mobile() ? RawInputEvent::Type::TouchMove : RawInputEvent::Type::MouseMove, p); Frame(); }
  void Up(Vec2 p) { Queue(Mobile() ? RawInputEvent::Type::TouchUp : RawInputEvent::Type::MouseUp, p); Frame(); }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
  void Tap(const Tab* tab) { Tap(ScreenOf(tab)); }
  void MoveInSteps(Vec2 from, Vec2 to, int frames) {
    for (int i = 1; i <= frames; ++i) Move(from + (to - from) * (static_cast<float>(i) / frames));
  }

  // The clips the sound player's one-shot channel and the board's paint
  // source are playing now.
  std::vector<std::string> Playing(const AudioSource* source) const {
    std::vector<std::string> clips;
    for (const auto& voice : AudioDevice::Get().VoicesOf(source)) clips.push_back(voice.clipName);
    return clips;
  }

  tests::ScratchFolder folder_;
  std::unique_ptr<PrefStore> prefs_;
  Engine eng_;
  MainController* controller_ = nullptr;
  Sound* sound_ = nullptr;
  GameObject* canvas_ = nullptr;
  GameObject* surface_ = nullptr;
  EventChecker* checker_ = nullptr;
  RectTransform* topBar_ = nullptr;
  GameObject* soundTip_ = nullptr;
  Slider* slider_ = nullptr;
  BottomButtons* palette_ = nullptr;
  GameObject* cameraObject_ = nullptr;
  Camera* mCam_ = nullptr;
  Camera* fCam_ = nullptr;
  MainCamera* camera_ = nullptr;
  GameObject* boardObject_ = nullptr;
  Side* side_ = nullptr;
  AudioSource* paintSound_ = nullptr;
  int effects_ = 0;  // touch effects spawned
  SdlRenderer* renderer_ = nullptr;
  std::pair<Color, Color> highlightLook_;
};

}  // namespace board_test
