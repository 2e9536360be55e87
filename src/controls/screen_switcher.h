#pragma once
#include <functional>

class BoardFlow;
class CompletionFlow;
struct BoardScreenParts;
struct CompletionParts;

// Moves the player between the library screen and the board screen: shows
// the board for the picture StateOfGame hands over, and leaves it (saving,
// closing its panels, asking first for an open challenge).
class ScreenSwitcher {
 public:
  ScreenSwitcher(BoardScreenParts& screen, CompletionParts& panels, CompletionFlow& completion,
                 const BoardFlow& picture, std::function<void()> chooseMusic, std::function<void()> showLibraryTab)
      : screen_(screen),
        panels_(panels),
        completion_(completion),
        picture_(picture),
        chooseMusic_(std::move(chooseMusic)),
        showLibraryTab_(std::move(showLibraryTab)) {}

  // Shows the board screen with the picture StateOfGame hands over.
  void GotoMainScreen();
  // The board screen's back button: save, clear the board, back to the tab.
  void OnMainBackClick();
  void SureToLeaveImage();
  void CloseWantToLeaveImagePanel();

 private:
  BoardScreenParts& screen_;
  CompletionParts& panels_;
  CompletionFlow& completion_;
  const BoardFlow& picture_;
  std::function<void()> chooseMusic_;
  std::function<void()> showLibraryTab_;  // the footer tab the player came from
};
