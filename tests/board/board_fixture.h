#pragma once
// The game's own board screen as BoardScreen builds it (support/board_scene.h),
// the services, a real preference file and data folder in a scratch
// folder, the sound player on the silent device. Pictures are real PNG
// pairs written and decoded here. Portrait 540 × 960 pixels (canvas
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
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/images/image_codec.h"
#include "platform/input/input.h"
#include "platform/input/world_pointer.h"
#include "platform/loop/engine.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/mesh.h"
#include "platform/rendering/screen.h"
#include "platform/rendering/sdl_renderer.h"
#include "platform/rendering/sprite_renderer.h"
#include "platform/rendering/window.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/sound.h"
#include "services/state_of_game.h"
#include "services/theme.h"
#include "support/board_scene.h"
#include "support/data_scratch_folder.h"
#include "support/pointer_steps.h"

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
    case 'R':
      return kRed;
    case 'B':
      return kBlue;
    case 'G':
      return kGreen;
    case 'Y':
      return kYellow;
    case 'K':
      return kBlack;
    case 'W':
      return kWhite;
    case 'w':
      return {1, 1, 1, 128 / 255.f};
    default:
      return kClear;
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

class BoardTest : public ::testing::Test, public tests::PointerSteps<BoardTest> {
  friend class tests::PointerSteps<BoardTest>;  // it queues and runs frames here
 protected:
  static constexpr float kTopBarHeight = tessera::theme::kHeaderHeight;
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
    BuildScene(mobile);
  }
  ~BoardTest() override {
    Tab::tab_hl1 = highlightLook_.first;
    Tab::tab_hl2 = highlightLook_.second;
    PlayerPrefs::Use(nullptr);
    AudioDevice::Close();
  }

  // The game's own board screen; the handles are the scene's named fields.
  void BuildScene(bool mobile) {
    scene_ = tests::BoardScene::Build(mobile);
    const tests::BoardScene& scene = scene_;
    controller_ = scene.controller;
    sound_ = scene.sound;
    canvas_ = scene.canvas;
    surface_ = scene.surface;
    checker_ = surface_->GetComponent<EventChecker>();
    topBar_ = scene.topBar;
    slider_ = scene.slider;
    palette_ = scene.palette;
    cameraObject_ = scene.cameraObject;
    mCam_ = scene.mCam;
    fCam_ = scene.fCam;
    camera_ = scene.camera;
    soundTip_ = camera_->soundTutorial;
    boardObject_ = scene.board;
    side_ = scene.side;
    paintSound_ = scene.paintSound;
    // The touch effects stay the screen's own; the test only counts them.
    side_->touchEff = [this, spawn = side_->touchEff](GameObject* parent) {
      ++effects_;
      return spawn(parent);
    };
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
  // The back button (save, tear down, close the board's panels, hide the
  // screen), then the screen ready for the next picture.
  void Leave() {
    controller_->OnMainBackClick();
    scene_.Ready();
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
  // The cells the Highlight layer draws, by their quads' centres. A painted
  // cell's quad stays in the layer, hidden (clear), until it is rebuilt.
  std::vector<Tab*> HighlightedCells() const {
    std::vector<Tab*> cells;
    const Mesh& mesh = *side_->hLtheMesh;
    const auto& v = mesh.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
      if (mesh.color32At(static_cast<int>(q)).a == 0) continue;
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
      auto window = std::make_unique<Window>(
          WindowOptions{.width = Screen::width(), .height = Screen::height(), .headless = true});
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

  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
  void Tap(const Tab* tab) { Tap(ScreenOf(tab)); }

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
  tests::BoardScene scene_;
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
