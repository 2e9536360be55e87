/*
 * Builds the panels shown over a finished board and stores the parts that change in the
 * controller's completionParts. The completion dialog's timelapse row reads the dialog, overlay
 * and slide markers back from there, so those are stored first. The dialog's Restart button leads
 * to the confirmation, and the rate-us question leads to one of two follow-ups laid on its own
 * card. Button handlers hold the controller by reference and look up its fields when pressed, so
 * it must outlive the panels.
 */
#include "app/completion_panels.h"

#include "app/fit_inside.h"
#include "app/ui_kit.h"
#include "controls/main_camera.h"
#include "controls/timelapse_replay.h"
#include "library/main_controller.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/shown.h"
#include "services/theme.h"
#include "services/toast.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr float kDialogWidth = 920;
// 1330 for the rest plus 152 for the row gives 1482; removing or resizing the row means changing
// this too.
constexpr float kDialogHeight = 1330 + 152;  // with the timelapse's row
constexpr float kPhotoSide = 720;
constexpr float kHiddenBelow = 2400;  // far enough to clear a landscape screen too
constexpr float kPanelWidth = 860;
constexpr Vec2 kWideButton{760, theme::kButtonHeight};
constexpr Vec2 kHalfButton{370, theme::kButtonHeight};
constexpr float kButtonBottom = 56;  // buttons sit this far above a card's foot

GameObject* Group(GameObject* parent, const std::string& name, const UiLayout& layout) {
  return UiBuilder::Child(parent, name, layout)->gameObject();
}

// A card's heading and the line under it.
void Heading(GameObject* card, const std::string& title, const std::string& body, float top) {
  // The title is 90 tall and the body starts 100 below its top, so 10 units part them. With top at
  // -64 the body runs from -164 to -294, which has to stay clear of the buttons at the foot.
  UiKit::Label(card, "Title", UiLayout::At({0.5f, 1}, {kPanelWidth - 96, 90}, {0, top}), title, theme::kFontHeading,
               theme::kTextPrimary, true);
  UiKit::Label(card, "Body", UiLayout::At({0.5f, 1}, {kPanelWidth - 120, 130}, {0, top - 100}), body, theme::kFontBody,
               theme::kTextSecondary);
}

// Two buttons side by side at the foot of a card: a quiet one and a strong one.
void ButtonPair(GameObject* card, const std::string& quiet, std::function<void()> onQuiet, const std::string& strong,
                std::string_view strongIcon, Color strongFill, std::function<void()> onStrong) {
  // The centres lie 370 / 2 + 12 = 197 either side of the middle: a gap of 24 between the buttons
  // and 48 left to each edge of an 860 card.
  UiKit::PillButton(card, "Quiet", UiLayout::At({0.5f, 0}, kHalfButton, {-kHalfButton.x / 2 - 12, kButtonBottom}),
                    quiet, {}, theme::kSurfaceAlt, theme::kTextPrimary, std::move(onQuiet));
  UiKit::PillButton(card, "Strong", UiLayout::At({0.5f, 0}, kHalfButton, {kHalfButton.x / 2 + 12, kButtonBottom}),
                    strong, strongIcon, strongFill, theme::kTextOnPrimary, std::move(onStrong));
}

// "Replay" and "Save the timelapse" above the share buttons. The replay
// works on the board the controller holds, found when pressed.
void BuildTimelapseRow(GameObject* parent, GameObject* dialog, MainController& c, float y) {
  // Must run after endDialog, overlOfDialog, endInTr and endOutTr are set, as their values are
  // copied here. The component goes on the parent, not on the dialog, which starts hidden.
  TimelapseReplay* replay = parent->AddComponent<TimelapseReplay>();
  replay->dialog = c.completionParts.endDialog;
  replay->overlay = c.completionParts.overlOfDialog;
  replay->shownAt = c.completionParts.endInTr;
  replay->hiddenAt = c.completionParts.endOutTr;
  replay->closeDialog = [&c] { c.CloseCompleteDialog(); };
  replay->tell = [](const std::string& message) {
    if (Toast::instance) Toast::instance->ShowMessage(message, 2);
  };
  // Has to run at each press, before the replay starts: the row is built with the screen, and a
  // board looked up then could be missing or out of date later. Without a camera object the replay
  // gets null.
  auto wire = [replay, &c] {
    replay->side = c.boardScreenParts.side;
    replay->camera = c.boardScreenParts.cam ? c.boardScreenParts.cam->GetComponent<MainCamera>() : nullptr;
    replay->hideWhilePlaying = {c.boardScreenParts.botButtns, c.boardScreenParts.backBttn};
  };
  constexpr Vec2 kReplaySize{250, theme::kButtonHeight};
  // The pair fills the wide button's width: 760 - 250 - 24 = 486. Replay is centred at -380 + 125
  // = -255 and Save at 380 - 243 = 137, which leaves the 24 between them.
  constexpr Vec2 kSaveSize{kWideButton.x - kReplaySize.x - 24, theme::kButtonHeight};
  const float left = -kWideButton.x / 2;
  // The quieter pair speaks a size smaller than the share button under it.
  auto quiet = [](Button* button) {
    // Relies on the label being the button's first child, as these two have no icon; if that child
    // is not a Text, the size stays as it was.
    if (Text* label = button->gameObject()->child(0)->GetComponent<Text>()) label->SetFontSize(theme::kFontBody - 4);
  };
  quiet(UiKit::PillButton(dialog, "replayBttn", UiLayout::At({0.5f, 0}, kReplaySize, {left + kReplaySize.x / 2, y}),
                          "Replay", {}, theme::kSurfaceAlt, theme::kPrimary, [replay, wire] {
                            wire();
                            replay->Replay();
                          }));
  quiet(UiKit::PillButton(dialog, "saveTimelapseBttn", UiLayout::At({0.5f, 0}, kSaveSize, {-left - kSaveSize.x / 2, y}),
                          "Save the timelapse", {}, theme::kSurfaceAlt, theme::kPrimary, [replay, wire] {
                            wire();
                            replay->SaveTimelapse();
                          }));
}

void BuildDialog(GameObject* parent, MainController& c) {
  // Kept outside the sliding group and added before it, so it stays still behind the dialog as
  // that moves.
  c.completionParts.overlOfDialog = Shown::Hidden(UiKit::Overlay(parent, "DialogOverlay"));
  // The dialog and both markers share this parent, so a marker's local position can be given to
  // the dialog as it is.
  GameObject* slide = Group(parent, "CompleteDialog", UiLayout::Stretch());
  c.completionParts.endInTr = Group(slide, "ShownAt", UiLayout::Stretch());
  c.completionParts.endOutTr = Group(slide, "HiddenAt", UiLayout::Stretch());
  c.completionParts.endOutTr->transform().localPosition = {0, -kHiddenBelow, 0};

  GameObject* dialog = UiKit::Card(slide, "Dialog", UiLayout::Centered({kDialogWidth, kDialogHeight}));
  dialog->AddComponent<FitInside>();
  c.completionParts.endDialog = Shown::Hidden(dialog);
  dialog->tag = UiKit::kDialogTag;  // Escape closes it, and board input waits while it is up
  // Starts at the lower marker, 2400 down, so the first showing can slide in from off screen.
  dialog->transform().localPosition = c.completionParts.endOutTr->transform().localPosition;

  UiKit::Label(dialog, "Title", UiLayout::At({0.5f, 1}, {kDialogWidth - 200, 100}, {0, -56}), "Well done!",
               theme::kFontTitle, theme::kTextPrimary, true);
  UiKit::Label(dialog, "Subtitle", UiLayout::At({0.5f, 1}, {kDialogWidth - 120, 60}, {0, -156}),
               "Your picture is complete", theme::kFontBody, theme::kTextSecondary);
  UiKit::IconButton(dialog, "Close", UiLayout::At({1, 1}, {theme::kIconSize, theme::kIconSize}, {-40, -40}),
                    theme::kIconClose, theme::kSurfaceAlt, theme::kTextSecondary, [&c] { c.CloseCompleteDialog(); });

  const float photoTop = -240;
  // The frame is 768 square and the photo is inset 24 on each side, which leaves exactly
  // kPhotoSide, 720.
  Image* frame = UiBuilder::AddImage(dialog, "PhotoFrame",
                                     UiLayout::At({0.5f, 1}, {kPhotoSide + 48, kPhotoSide + 48}, {0, photoTop}),
                                     Assets::LoadSprite(theme::kTileImage, theme::kTileSlice), theme::kSurfaceAlt);
  frame->raycastTarget = false;
  c.completionParts.photo =
      UiBuilder::AddImage(frame->gameObject(), "Photo", UiLayout::Stretch(24, 24, 24, 24), Color::White());
  c.completionParts.photo->SetPreserveAspect(true);
  c.completionParts.photo->raycastTarget = false;

  // Twenty units below the frame: -240 - 768 - 20 = -1028. The line placed there starts hidden,
  // and its space stays empty until it is shown.
  const float underPhoto = photoTop - kPhotoSide - 48 - 20;
  c.completionParts.congratsTxtObj = Shown::Hidden(
      UiKit::Label(dialog, "ChallengeWon", UiLayout::At({0.5f, 1}, {kDialogWidth - 120, 60}, {0, underPhoto}),
                   "Challenge won!", theme::kFontBody, theme::kChallengeHighlighted, true)
          ->gameObject());

  const float buttonY = kButtonBottom;
  BuildTimelapseRow(parent, dialog, c, buttonY + theme::kButtonHeight + 20);
  // Two groups share the foot of the dialog: one wide Share, or Restart beside Share. They
  // overlap, so only one may be active at a time; the second starts hidden.
  c.completionParts.shareBttn = Group(dialog, "shareBttn", UiLayout::Stretch());
  UiKit::PillButton(c.completionParts.shareBttn, "Share", UiLayout::At({0.5f, 0}, kWideButton, {0, buttonY}), "Share",
                    theme::kIconShare, theme::kPrimary, theme::kTextOnPrimary, [&c] { c.ShareCompleteGame(); });
  c.completionParts.shareAndReplay = Shown::Hidden(Group(dialog, "shareAndReplay", UiLayout::Stretch()));
  UiKit::PillButton(c.completionParts.shareAndReplay, "Restart",
                    UiLayout::At({0.5f, 0}, kHalfButton, {-kHalfButton.x / 2 - 12, buttonY}), "Restart",
                    theme::kIconRestart, theme::kSurfaceAlt, theme::kPrimary, [&c] { c.SetSureToRestartPanel(); });
  UiKit::PillButton(c.completionParts.shareAndReplay, "Share",
                    UiLayout::At({0.5f, 0}, kHalfButton, {kHalfButton.x / 2 + 12, buttonY}), "Share", theme::kIconShare,
                    theme::kPrimary, theme::kTextOnPrimary, [&c] { c.ShareCompleteGame(); });
}

void BuildRestartConfirmation(GameObject* parent, MainController& c) {
  GameObject* panel = Shown::Hidden(Group(parent, "SureToRestart", UiLayout::Stretch()));
  c.completionParts.sureToRestartPanel = panel;
  panel->tag = UiKit::kDialogTag;
  UiKit::Overlay(panel, "Overlay");
  GameObject* card = UiKit::Card(panel, "Card", UiLayout::Centered({kPanelWidth, 560}));
  Heading(card, "Start over?", "Your painting of this picture will be cleared.", -64);
  // Cancel and the dialog's Restart button make the same call, so it has to work as a toggle: the
  // panel opens when hidden and closes when shown.
  ButtonPair(
      card, "Cancel", [&c] { c.SetSureToRestartPanel(); }, "Restart", theme::kIconRestart, theme::kDanger,
      [&c] {
        // Puts the confirmation away before the replay begins, so it does not stay over the
        // cleared board.
        c.SetSureToRestartPanel();
        c.ReplayGame();
      });
}

void BuildRateUs(GameObject* parent, MainController& c) {
  GameObject* panel = Shown::Hidden(Group(parent, "RateUs", UiLayout::Stretch()));
  c.completionParts.rateUsPanel = panel;
  panel->tag = UiKit::kDialogTag;
  UiKit::Overlay(panel, "Overlay");
  constexpr float kHeight = 720;
  GameObject* card = UiKit::Card(panel, "Card", UiLayout::Centered({kPanelWidth, kHeight}));
  for (int star = 0; star < 5; ++star) {
    // Offsets from the middle are -232, -116, 0, 116 and 232; at 104 wide the stars stand 12
    // apart.
    UiKit::Icon(card, "Star", UiLayout::At({0.5f, 1}, {104, 104}, {(star - 2) * 116.f, -70}), theme::kIconStar,
                theme::kGold);
  }
  Heading(card, "Enjoying Tessera?", "Tell us what you think of it.", -210);
  ButtonPair(
      card, "Not really", [&c] { c.HateGame(); }, "Love it!", {}, theme::kAccent, [&c] { c.LoveGame(); });

  // The fields are read at the press, so this can be written before lovePanel and hatePanel are
  // set. All three are switched off because a follow-up left active under a hidden parent would
  // come back over the question at the next showing.
  auto closeAll = [&c] {
    for (GameObject* p : {c.completionParts.rateUsPanel, c.completionParts.lovePanel, c.completionParts.hatePanel})
      p->SetActive(false);
  };
  // The follow-ups cover the question on the same card.
  c.completionParts.lovePanel =
      Shown::Hidden(UiBuilder::AddImage(card, "Love", UiLayout::Stretch(),
                                        Assets::LoadSprite(theme::kPanelImage, theme::kPanelSlice), theme::kSurface)
                        ->gameObject());
  UiKit::Icon(c.completionParts.lovePanel, "Heart", UiLayout::At({0.5f, 1}, {120, 120}, {0, -64}), theme::kIconStar,
              theme::kGold);
  Heading(c.completionParts.lovePanel, "Thank you!", "Would you rate Tessera in the store? It helps a lot.", -210);
  // Later only hides the panels and tells the controller nothing; Rate goes to the controller.
  ButtonPair(c.completionParts.lovePanel, "Later", closeAll, "Rate", theme::kIconStar, theme::kPrimary,
             [&c] { c.RateUsTap(); });

  c.completionParts.hatePanel =
      Shown::Hidden(UiBuilder::AddImage(card, "Hate", UiLayout::Stretch(),
                                        Assets::LoadSprite(theme::kPanelImage, theme::kPanelSlice), theme::kSurface)
                        ->gameObject());
  // Over the question: Escape closes a follow-up first.
  c.completionParts.lovePanel->tag = c.completionParts.hatePanel->tag = UiKit::kDialogTag;
  // No icon stands above this heading, so it starts at -120 instead of -210.
  Heading(c.completionParts.hatePanel, "Sorry to hear that", "We keep making Tessera better. Thank you for playing!",
          -120);
  UiKit::PillButton(c.completionParts.hatePanel, "Close", UiLayout::At({0.5f, 0}, kWideButton, {0, kButtonBottom}),
                    "Close", {}, theme::kPrimary, theme::kTextOnPrimary, closeAll);
}

}  // namespace

void CompletionPanels::Build(GameObject* parent, MainController& controller) {
  BuildDialog(parent, controller);
  BuildRestartConfirmation(parent, controller);
  BuildRateUs(parent, controller);
}
