#include "library/main_controller.h"

#include <limits>
#include <random>

#include "board/side.h"
#include "controls/main_camera.h"
#include "library/library_item.h"
#include "board/picture_pair.h"
#include "platform/button.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/player_prefs.h"
#include "platform/sdl_renderer.h"
#include "platform/share_sheet.h"
#include "platform/text.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/url_opener.h"
#include "services/c_utils.h"
#include "services/music.h"
#include "services/shown.h"
#include "services/sound.h"
#include "services/state_of_game.h"
#include "services/timer.h"

using engine::Color;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr int kBurstParticles = 70;
constexpr double kMusicChangeSeconds = 60;

template <class T>
void Hide(T* component) {
  if (component) Shown::Set(component->gameObject(), false);
}

void MoveToMarker(GameObject* object, GameObject* marker) {
  if (object && marker) engine::Tweens::MoveLocal(object, marker->transform().localPosition, MainController::kSlideSeconds);
}

std::mt19937& Random() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

void MainController::Awake() {
  inst = this;
  BoardFlow::inst = this;
  BoardTools::inst = this;
  isReplay = false;
  lastDeltaTime_ = std::numeric_limits<int>::min();
}

void MainController::OnDestroy() {
  if (inst == this) inst = nullptr;
  if (BoardFlow::inst == this) BoardFlow::inst = nullptr;
  if (BoardTools::inst == this) BoardTools::inst = nullptr;
}

bool MainController::OpenedFromTile() const { return lItemBefore != nullptr; }

bool MainController::PlayingChallenge() const { return lItemBefore && lItemBefore->isItChalenge; }

std::string MainController::PlayedItemName() const { return lItemBefore ? lItemBefore->itemName : std::string(); }

void MainController::ShowChallengeStart() { Shown::Set(chalengePanel, true); }

void MainController::CellPainted() {
  if (!bombIsActiveInfo || !bombIsActiveInfo->activeSelf()) return;
  if (!isBrush && brushBttn) brushBttn->SetInteractable(true);
  bombIsActiveInfo->SetActive(false);
}

void MainController::BombDropped() {
  if (bombBttn) bombBttn->SetInteractable(true);
}

void MainController::OnComplete(float delay, bool canReplay) {
  isReplay = false;
  engine::Log::Info("Completed 2");
  if (lItemBefore && lItemBefore->isItChalenge) {
    Shown::Set(congratsTxtObj, true);
    PlayerPrefs::SetInt("Challenge", PlayerPrefs::GetInt("Challenge") + 1);
    CUtils::SetBool("chalengeComplete_" + lItemBefore->itemName, true);
  }
  const int rating = PlayerPrefs::GetInt("Rating") + 1;
  PlayerPrefs::SetInt("Rating", rating);
  if (rating == 4 || rating == 8) SetRateUsPanel();

  Hide(brushBttn);
  Hide(brushTimerTxt);
  Hide(bombBttn);
  Hide(bombTimerTxt);

  if (MainCamera* camera = cam ? cam->GetComponent<MainCamera>() : nullptr) {
    camera->isDrag = false;
    camera->isDragDisable = true;
  }
  CentreCamera();

  if (photo && StateOfGame::coloredSprite) {
    photo->SetSprite(engine::Sprite{.texture = StateOfGame::coloredSprite});
  }
  Timer::Schedule(PictureOwner(), delay, [this, canReplay] { ShowCompleteDialog(canReplay); });
  PictureOwner()->StartRoutine(WinEffects());

  if (!PlayerPrefs::HasKey("FirstIm")) PlayerPrefs::SetInt("FirstIm", 0);
  if (PlayerPrefs::GetInt("FirstIm") != 1) PlayerPrefs::SetInt("FirstIm", 1);
}

void MainController::ShowCompleteDialog(bool canReplay) {
  Shown::Set(mySlider, false);
  Shown::Set(overlOfDialog, true);
  Shown::Set(endDialog, true);
  Shown::Set(shareBttn, !canReplay);
  Shown::Set(shareAndReplay, canReplay);
  if (endDialog && endOutTr) endDialog->transform().localPosition = endOutTr->transform().localPosition;
  MoveToMarker(endDialog, endInTr);
}

// The board is shown exactly while its picture is open, so what it owns
// stops when the player leaves (and never starts with no picture open): a
// delayed step of a picture never acts on the library or on the next one.
engine::Component* MainController::PictureOwner() { return side ? static_cast<engine::Component*>(side) : this; }

void MainController::ClearBursts() {
  if (!winEffHolder) return;
  for (const auto& burst : winEffHolder->children()) GameObject::Destroy(burst.get());
}

void MainController::CentreCamera() {
  if (!cam) return;
  const engine::Vec3 at = cam->transform().position();
  cam->transform().SetPosition({0, 0, at.z});
  if (MainCamera* camera = cam->GetComponent<MainCamera>()) {
    // The glide would otherwise pull the view back to the last pan.
    camera->targetPosX = 0;
    camera->targetPosY = 0;
  }
}

engine::Routine MainController::WinEffects() {
  std::uniform_int_distribution<int> pick(0, 4);
  std::uniform_real_distribution<float> across(-2, 2), upDown(-3, 3);
  const double start = engine::Time::time();
  for (int burst = 0; burst < kBursts; ++burst) {
    // Each burst keeps to its slot, so frame rounding does not add up.
    if (burst > 0) co_await engine::Seconds(start + burst * kBurstInterval - engine::Time::time());
    if (!winEff) continue;
    const int r = pick(Random());
    GameObject* copy = winEff(winEffHolder);
    const engine::Vec3 own = transform().position();
    copy->transform().SetPosition({across(Random()), upDown(Random()), own.z});
    copy->transform().SetRotation(transform().rotation());
    if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) {
      const Color start = r == 3   ? Color{0, 1, 0, 1}
                          : r == 1 ? Color{1, 0, 0, 1}
                                   : Color{1, 0.92156863f, 0.015686275f, 1};
      particles->colors = {start};
      particles->Emit(kBurstParticles);
    }
    // Leaving first clears every burst, and this task with it.
    Timer::Schedule(PictureOwner(), kBurstLife, [copy] { GameObject::Destroy(copy); });
  }
}

void MainController::CloseCompleteDialog() {
  Shown::Set(overlOfDialog, false);
  MoveToMarker(endDialog, endOutTr);
  Timer::Schedule(PictureOwner(), kSlideSeconds, [this] { Shown::Set(endDialog, false); });
  Sound::PlayDefaultButton();
}

void MainController::ShareCompleteGame() {
  CloseCompleteDialog();
  StartRoutine(SSshare());
  Sound::PlayDefaultButton();
}

engine::Routine MainController::SSshare() {
  Shown::Set(botButtns, false);
  Shown::Set(backBttn, false);
  CentreCamera();
  co_await engine::Seconds(kSlideSeconds);
  co_await engine::EndOfFrame();
  const std::filesystem::path path = engine::DataFolder::PathFor(kShareFileName);
  auto* screen = engine::Engine::Exists() ? dynamic_cast<engine::SdlRenderer*>(engine::Engine::Get().renderer()) : nullptr;
  if (!screen) {
    engine::Log::Error("Cannot share the picture: nothing draws the screen");
  } else if (screen->Screenshot(path)) {
    engine::ShareSheet::Share(path.string(), "", "Download now for free! " + storePageAddress);
  }
  co_await engine::Seconds(0.1);
  Shown::Set(botButtns, true);
  Shown::Set(backBttn, true);
}

void MainController::SetSureToRestartPanel() {
  if (sureToRestartPanel) sureToRestartPanel->SetActive(!sureToRestartPanel->activeSelf());
}

void MainController::ReplayGame() {
  if (lItemBefore && lItemBefore->isItChalenge) {
    isReplay = true;
    Shown::Set(chalengePanel, false);
  }
  CloseCompleteDialog();
  Shown::Set(botButtns, true);
  Timer::Schedule(PictureOwner(), kSlideSeconds, [this] {
    if (side) {
      side->DeleteProgress();
      side->ResetVariables();
      side->Activate();
    }
    ChoseGameMusic();
  });
}

void MainController::SetRateUsPanel() {
  if (!rateUsPanel) return;
  if (rateUsPanel->activeSelf()) {
    rateUsPanel->SetActive(false);
  } else if (PlayerPrefs::GetInt("Rated") != 1) {
    rateUsPanel->SetActive(true);
  }
}

void MainController::LoveGame() {
  Shown::Set(lovePanel, true);
  Shown::Set(hatePanel, false);
}

void MainController::HateGame() {
  Shown::Set(hatePanel, true);
  Shown::Set(lovePanel, false);
}

void MainController::RateUsTap() {
  Shown::Set(rateUsPanel, false);
  Shown::Set(lovePanel, false);
  Shown::Set(hatePanel, false);
  PlayerPrefs::SetInt("Rated", 1);
  engine::UrlOpener::Open(storePageAddress);
}

void MainController::OnPlayerGetIt() {
  PlayerPrefs::SetInt("GetIt", 1);
  Shown::Set(tutorialCanvas, false);
}

void MainController::ChoseGameMusic() {
  const double now = engine::Time::time();
  if (now - lastDeltaTime_ <= kMusicChangeSeconds) return;
  if (Music::instance) Music::instance->Play(static_cast<Music::Type>(static_cast<int>(Music::Type::MainMusic1) + choseMusicId_));
  choseMusicId_ = (choseMusicId_ + 1) % 3;
  lastDeltaTime_ = now;
}

bool MainController::OpenPicture(const std::string& name, std::shared_ptr<engine::Texture> color,
                                 std::shared_ptr<engine::Texture> gray, LibraryItem* item) {
  std::string reason;
  if (const std::string why = CUtils::PictureNameProblem(name); !why.empty()) {
    reason = "its name cannot be used: " + why;
  } else if (PicturePair::IsPlayable(color.get(), gray.get(), reason)) {
    lItemBefore = item;
    StateOfGame::coloredSprite = std::move(color);
    StateOfGame::noColoredSprite = std::move(gray);
    StateOfGame::libObjName = name;
    Shown::Set(loadingInfo, true);
    GotoMainScreen();
    return true;
  }
  engine::Log::Error("Cannot open the picture \"" + name + "\": " + reason);
  return false;
}

void MainController::GotoMainScreen() {
  Shown::Set(canvasOfHome, false);
  Shown::Set(canvasContentOfMain, true);
  Shown::Set(mainScreenItems, true);
  Sound::PlayDefaultButton();
  ChoseGameMusic();
}

void MainController::OnMainBackClick() {
  // Leaving gives an open challenge up, so that asks first.
  if (lItemBefore && lItemBefore->isItChalenge && !sureLeave && !(side && side->isGameDone)) {
    Shown::Set(wanttoLeaveImagePanel, true);
    return;
  }
  Shown::Set(tutorialCanvas, false);
  Shown::Set(botButtns, true);
  Sound::PlayDefaultButton();
  if (side) side->SaveProgress();
  Shown::Set(overlOfDialog, false);
  Shown::Set(endDialog, false);
  // Back is open over every board panel; none of them waits for the next picture.
  for (GameObject* panel : {sureToRestartPanel, rateUsPanel, lovePanel, hatePanel}) Shown::Set(panel, false);
  ClearBursts();
  Shown::Set(canvasOfHome, true);
  Shown::Set(canvasContentOfMain, false);
  Shown::Set(mainScreenItems, false);
  if (side) side->ResetVariables();
  ChoseGameMusic();
  DoTab(thisTab);
  sureLeave = false;
}
