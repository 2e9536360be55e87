#include "controls/completion_flow.h"

#include <limits>
#include <random>

#include "board/board_flow.h"
#include "board/challenge_clock.h"
#include "board/side.h"
#include "controls/board_screen_parts.h"
#include "controls/challenge_reveal.h"
#include "controls/completion_parts.h"
#include "controls/main_camera.h"
#include "controls/saved_place.h"
#include "controls/shared_picture.h"
#include "controls/tool_buttons.h"
#include "platform/core/log.h"
#include "platform/device/share_sheet.h"
#include "platform/device/url_opener.h"
#include "platform/images/image_codec.h"
#include "platform/loop/engine.h"
#include "platform/loop/time.h"
#include "platform/loop/tween.h"
#include "platform/rendering/particle_system.h"
#include "platform/rendering/screen.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "services/c_utils.h"
#include "services/play_options.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/sound.h"
#include "services/state_of_game.h"
#include "services/theme.h"
#include "services/timer.h"
#include "services/toast.h"

using engine::Color;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr int kBurstParticles = 70;

// The marker's local position is the target, so the object lands on the marker only if both use
// the same parent space. Nothing moves when either is null.
void MoveToMarker(GameObject* object, GameObject* marker) {
  if (object && marker)
    engine::Tweens::MoveLocal(object, marker->transform().localPosition, CompletionFlow::kSlideSeconds);
}

// Runs on the virtual clock repeat themselves, bursts included, so their
// screenshots can be compared byte for byte.
std::mt19937& Random() {
  static std::mt19937 generator{engine::Engine::Get().options().virtualClock ? 1u : std::random_device{}()};
  return generator;
}

}  // namespace

void CompletionFlow::OnComplete(float delay, bool canReplay) {
  BoardFlow::isReplay = false;
  engine::Log::Info("Completed 2");
  // Only a run finished while its clock still counted is won: not one
  // finished after "Time is up!", nor a finished picture opened again. The
  // line belongs to this completion only, never to a later dialog.
  Side* side = screen_.side;
  const bool won = picture_.PlayingChallenge() && !canReplay && (!side || side->challengeClock().Finish());
  Shown::Set(parts_.congratsTxtObj, won);
  if (won) WinChallenge();
  const int rating = PlayerPrefs::GetInt(saved_state::kRatingKey) + 1;
  PlayerPrefs::SetInt(saved_state::kRatingKey, rating);
  if (rating == 4 || rating == 8) SetRateUsPanel();

  tools_.HideForCompletion();

  if (MainCamera* camera = screen_.cam ? screen_.cam->GetComponent<MainCamera>() : nullptr) {
    camera->isDrag = false;
    camera->isDragDisable = true;
  }
  CentreCamera();

  if (parts_.photo && StateOfGame::coloredSprite) {
    parts_.photo->SetSprite(engine::Sprite{.texture = StateOfGame::coloredSprite});
  }
  Timer::Schedule(PictureOwner(), delay, [this, canReplay] { ShowCompleteDialog(canReplay); });
  bursts_ = PictureOwner()->StartRoutine(WinEffects());

  if (!PlayerPrefs::HasKey(saved_state::kFirstImageKey)) PlayerPrefs::SetInt(saved_state::kFirstImageKey, 0);
  if (PlayerPrefs::GetInt(saved_state::kFirstImageKey) != 1) PlayerPrefs::SetInt(saved_state::kFirstImageKey, 1);
}

// The counter only grows: a counter past the largest number leaves it there.
void CompletionFlow::WinChallenge() {
  const int before = PlayerPrefs::GetInt(saved_state::kChallengeKey);
  // Adding 1 to the largest int would overflow, which C++ leaves undefined.
  const int won = before == std::numeric_limits<int>::max() ? before : before + 1;
  PlayerPrefs::SetInt(saved_state::kChallengeKey, won);
  // The reveal shows one tile more than the number won: when the counter goes from 2 to 3, the
  // first four tiles show.
  if (ChallengeReveal::inst) ChallengeReveal::inst->OpenChallenge(won);
  CUtils::SetBool(saved_state::ChallengeWonKey(picture_.PlayedItemName()), true);
}

void CompletionFlow::ShowCompleteDialog(bool canReplay) {
  Shown::Set(screen_.mySlider, false);
  Shown::Set(parts_.overlOfDialog, true);
  Shown::Set(parts_.endDialog, true);
  // The two button groups exclude each other, so one of them shows for either value of canReplay.
  Shown::Set(parts_.shareBttn, !canReplay);
  Shown::Set(parts_.shareAndReplay, canReplay);
  // Put back at the outer marker first, so the slide in starts from there wherever the dialog was
  // left.
  if (parts_.endDialog && parts_.endOutTr)
    parts_.endDialog->transform().localPosition = parts_.endOutTr->transform().localPosition;
  MoveToMarker(parts_.endDialog, parts_.endInTr);
}

// The board is shown exactly while its picture is open, so what it owns
// stops when the player leaves (and never starts with no picture open): a
// delayed step of a picture never acts on the library or on the next one.
engine::Component* CompletionFlow::PictureOwner() {
  return screen_.side ? static_cast<engine::Component*>(screen_.side) : &owner_;
}

void CompletionFlow::ClearBursts() {
  if (bursts_.valid()) owner_.StopRoutine(bursts_);
  bursts_ = {};
  if (!parts_.winEffHolder) return;
  for (const auto& burst : parts_.winEffHolder->children()) GameObject::Destroy(burst.get());
}

void CompletionFlow::CentreCamera() {
  GameObject* cam = screen_.cam;
  if (!cam) return;
  const engine::Vec3 at = cam->transform().position();
  // Only x and y are centred; the camera keeps its depth.
  cam->transform().SetPosition({0, 0, at.z});
  if (MainCamera* camera = cam->GetComponent<MainCamera>()) {
    // The glide would otherwise pull the view back to the last pan.
    camera->targetPosX = 0;
    camera->targetPosY = 0;
  }
}

engine::Routine CompletionFlow::WinEffects() {
  std::uniform_int_distribution<int> pick(0, 4);
  std::uniform_real_distribution<float> across(-2, 2), upDown(-3, 3);
  if (PlayOptions::ReducedMotion()) co_return;  // the celebration stays still
  const double start = engine::Time::time();
  for (int burst = 0; burst < kBursts; ++burst) {
    // Each burst keeps to its slot, so frame rounding does not add up.
    if (burst > 0) co_await engine::Seconds(start + burst * kBurstInterval - engine::Time::time());
    if (!parts_.winEff) continue;
    const int r = pick(Random());
    GameObject* copy = parts_.winEff(parts_.winEffHolder);
    const engine::Vec3 own = owner_.transform().position();
    copy->transform().SetPosition({across(Random()), upDown(Random()), own.z});
    copy->transform().SetRotation(owner_.transform().rotation());
    if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) {
      const Color start = r == 3   ? Color{0, 1, 0, 1}
                          : r == 1 ? Color{1, 0, 0, 1}
                                   : Color{1, 0.92156863f, 0.015686275f, 1};
      particles->colors = {start};
      particles->Emit(kBurstParticles);
    }
    // The burst's own task: clearing the bursts (leaving, a restart) takes it along.
    engine::Component* owner = copy->GetComponent<engine::ParticleSystem>();
    Timer::Schedule(owner ? owner : PictureOwner(), kBurstLife, [copy] { GameObject::Destroy(copy); });
  }
}

void CompletionFlow::CloseCompleteDialog() {
  Shown::Set(parts_.overlOfDialog, false);
  MoveToMarker(parts_.endDialog, parts_.endOutTr);
  // Hidden only once the slide out is over; hiding it now would cut the movement off.
  Timer::Schedule(PictureOwner(), kSlideSeconds, [this] { Shown::Set(parts_.endDialog, false); });
  Sound::PlayDefaultButton();
}

void CompletionFlow::ShareCompleteGame() {
  CloseCompleteDialog();
  // The board's: leaving before the capture cancels it, so a share never
  // shows the library or the next picture.
  PictureOwner()->StartRoutine(SSshare());
  Sound::PlayDefaultButton();
}

engine::Routine CompletionFlow::SSshare() {
  Shown::Set(screen_.botButtns, false);
  Shown::Set(screen_.backBttn, false);
  CentreCamera();
  co_await engine::Seconds(kSlideSeconds);
  co_await engine::EndOfFrame();
  const std::filesystem::path path = engine::DataFolder::PathFor(kShareFileName);
  if (WriteSharedPicture(path) &&
      engine::ShareSheet::Share(path.string(), "", "Download now for free! " + parts_.storePageAddress,
                                StateOfGame::libObjName)) {
    TellWhereItWent();
  }
  co_await engine::Seconds(0.1);
  Shown::Set(screen_.botButtns, true);
  Shown::Set(screen_.backBttn, true);
}

// The screen's size, holding the finished picture alone: nothing of the
// board, its tips, the bursts or a toast is in what the player shares.
bool CompletionFlow::WriteSharedPicture(const std::filesystem::path& path) {
  if (!StateOfGame::coloredSprite) {
    engine::Log::Error("Cannot share the picture: no picture is open");
    return false;
  }
  const engine::Texture image =
      SharedPicture::Compose(*StateOfGame::coloredSprite, engine::Screen::width(), engine::Screen::height(),
                             engine::Color32::From(tessera::theme::kBackground));
  if (engine::DataFolder::WriteAll(path, engine::ImageCodec::EncodePng(image))) return true;
  engine::Log::Error("Cannot share the picture: " + path.string() + " cannot be written");
  return false;
}

// On a desktop the share is a file: the player is told where it is.
void CompletionFlow::TellWhereItWent() {
  const auto& requests = engine::ShareSheet::requests();
  // The last request is the one just made. An empty savedTo means there is no file to point the
  // player to.
  if (requests.empty() || requests.back().savedTo.empty() || !Toast::instance) return;
  Toast::instance->ShowMessage(SavedPlace::Describe("Saved", requests.back().savedTo, requests.back().inDataFolder),
                               kWhereSeconds);
}

void CompletionFlow::SetSureToRestartPanel() {
  // One handler both opens and closes the panel, by flipping its present state.
  if (parts_.sureToRestartPanel) parts_.sureToRestartPanel->SetActive(!parts_.sureToRestartPanel->activeSelf());
}

void CompletionFlow::ReplayGame() {
  if (picture_.PlayingChallenge()) {
    BoardFlow::isReplay = true;
    Shown::Set(screen_.chalengePanel, false);
    if (screen_.side) Shown::Set(screen_.side->timeIsOverPanel, false);
  }
  CloseCompleteDialog();
  Shown::Set(screen_.botButtns, true);
  // The fresh board comes at once, under the dialog sliding out: a restart
  // the player confirmed happens even if they leave at once, and nothing
  // painted before the rebuild is wiped by it.
  ClearBursts();
  tools_.EndPeriods();
  tools_.ShowButtons();
  if (Side* side = screen_.side) {
    side->DeleteProgress();
    side->ResetVariables();
    side->Activate();
  }
  chooseMusic_();
}

// Works as a toggle: an open panel always closes, but a closed one opens only while kRatedKey is
// not 1, the value RateUsTap stores.
void CompletionFlow::SetRateUsPanel() {
  if (!parts_.rateUsPanel) return;
  if (parts_.rateUsPanel->activeSelf()) {
    parts_.rateUsPanel->SetActive(false);
  } else if (PlayerPrefs::GetInt(saved_state::kRatedKey) != 1) {
    parts_.rateUsPanel->SetActive(true);
  }
}

void CompletionFlow::LoveGame() {
  // LoveGame and HateGame each hide the other's panel, so the two do not show together.
  Shown::Set(parts_.lovePanel, true);
  Shown::Set(parts_.hatePanel, false);
}

void CompletionFlow::HateGame() {
  Shown::Set(parts_.hatePanel, true);
  Shown::Set(parts_.lovePanel, false);
}

void CompletionFlow::RateUsTap() {
  Shown::Set(parts_.rateUsPanel, false);
  Shown::Set(parts_.lovePanel, false);
  Shown::Set(parts_.hatePanel, false);
  // Recorded on the tap itself, whatever the player then does on the store page, so the panel does
  // not open again.
  PlayerPrefs::SetInt(saved_state::kRatedKey, 1);
  engine::UrlOpener::Open(parts_.storePageAddress);
}
