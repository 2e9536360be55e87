#pragma once
#include <filesystem>
#include <functional>

#include "platform/loop/routine.h"
#include "services/saved_state.h"

namespace engine {
class Component;
}  // namespace engine
class BoardFlow;
class ToolButtons;
struct BoardScreenParts;
struct CompletionParts;

// What follows a finished picture: the challenge and rate-us counts, the
// frozen board, the bursts and the sliding dialog, and the dialog's share,
// restart and rate-us panels. The open picture's delayed steps belong to the
// board, which is switched off when the player leaves.
class CompletionFlow {
 public:
  CompletionFlow(engine::Component& owner, CompletionParts& parts, BoardScreenParts& screen, ToolButtons& tools,
                 const BoardFlow& picture, std::function<void()> chooseMusic)
      : owner_(owner),
        parts_(parts),
        screen_(screen),
        tools_(tools),
        picture_(picture),
        chooseMusic_(std::move(chooseMusic)) {}

  // (0.3, false) at the last cell, (0, true) when a finished picture opens.
  void OnComplete(float delay, bool canReplay);

  // Button handlers of the dialog and the panels.
  void CloseCompleteDialog();
  void ShareCompleteGame();
  void SetSureToRestartPanel();
  void ReplayGame();
  void SetRateUsPanel();
  void LoveGame();
  void HateGame();
  void RateUsTap();

  // The open picture's bursts go when it is left.
  void ClearBursts();

  engine::Routine WinEffects();
  engine::Routine SSshare();

  static constexpr const char* kShareFileName = saved_state::kShareFileName;
  static constexpr int kBursts = 20;
  static constexpr float kBurstInterval = 0.5f;
  static constexpr float kBurstLife = 2.0f;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kWhereSeconds = 4;  // the toast saying where a shared picture went

 private:
  bool WriteSharedPicture(const std::filesystem::path& path);
  void TellWhereItWent();
  void ShowCompleteDialog(bool canReplay);
  // Counts the won challenge, reveals the next and marks this one won.
  void WinChallenge();
  // Owner of the open picture's delayed steps and routines: the board, which
  // is switched off when the player leaves.
  engine::Component* PictureOwner();
  void CentreCamera();

  engine::RoutineHandle bursts_;  // the routine throwing the open picture's bursts

  engine::Component& owner_;  // the application controller: its routines and its place
  CompletionParts& parts_;
  BoardScreenParts& screen_;
  ToolButtons& tools_;
  const BoardFlow& picture_;
  std::function<void()> chooseMusic_;
};
