/*
 * Builds the strip of colour buttons page by page, moves the selection marker between them, and
 * passes progress and completion on to the right button. ShowColours stores the done numbers and
 * the selection, then LoadButtons lays out the pages and fills numMyButtons and progress_, two
 * lists that share one index. A button's parts can come later: LateUpdate makes them for pages
 * near the view until pagesWithoutLooks_ reaches zero. List indices start at 0, while iD,
 * selectId, selectedNumber and completeNumers count from 1.
 */
#include "controls/bottom_buttons.h"

#include <algorithm>
#include <cmath>

#include "controls/button_id.h"
#include "controls/colour_progress.h"
#include "controls/snap_scroll_rect.h"
#include "platform/scene/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/shown.h"
#include "services/state_of_game.h"

namespace {
using engine::RectTransform;
using engine::Vec2;

void SizeTo(RectTransform* rect, Vec2 size) {
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// Pins a rect to the left middle of its parent, so strip positions read as
// distances from the strip's left end.
void PinLeft(RectTransform* rect, Vec2 position, Vec2 size) {
  rect->anchorMin = rect->anchorMax = {0, 0.5f};
  rect->pivot = {0, 0.5f};
  rect->anchoredPosition = position;
  // With both anchors on one point, sizeDelta is the rect's actual size and not an offset from the
  // parent's.
  rect->sizeDelta = size;
}
}  // namespace

// The marker starts hidden; LoadButtons turns it on when selectedNumber is not -1.
void BottomButtons::OnEnable() {
  if (myScelection) myScelection->gameObject()->SetActive(false);
}

// Adds pages without removing earlier ones itself, so a rebuild calls ResetVariables first.
void BottomButtons::LoadButtons(const std::vector<engine::Color>& cls, const BotInformation& inf) {
  myColors = cls;
  numMyButtons.clear();
  progress_.clear();
  // Kept at 1 or more because ShowPageOf divides by it.
  perPage_ = std::max(inf.botColumn * inf.botRow, 1);
  // Without myButtonLook the pages count as made from the start, which leaves MakeLooks nothing to
  // do.
  pageLooks_.assign(std::max(inf.botNumGrids, 0), !myButtonLook);
  pagesWithoutLooks_ = myButtonLook ? inf.botNumGrids : 0;
  const float pageHeight = inf.botCellSize * inf.botRow;
  RectTransform* content = myScrollView->content;
  SizeTo(engine::RequireRectTransform(myScrollView->gameObject()), {inf.botWidth * inf.botRow, pageHeight});
  if (myScelection) SizeTo(myScelection->rectTransform(), {inf.botCellSize, inf.botCellSize});
  PinLeft(content, {0, 0}, {inf.botWidth * inf.botNumGrids, pageHeight});

  myScrollView->InitPoints(inf.botNumGrids);
  myScrollView->SetPage(0);

  const int perPage = inf.botColumn * inf.botRow;
  int colour = 0;
  for (int page = 0; page < inf.botNumGrids; ++page) {
    engine::GameObject* pageObject = myGrid(content->gameObject());
    pageObject->transform().localScale = {1, 1, 1};
    PinLeft(engine::RequireRectTransform(pageObject), {inf.botWidth * page, 0}, {inf.botWidth, pageHeight});
    auto* grid = pageObject->GetComponent<engine::GridLayoutGroup>();
    grid->cellSize = {inf.botCellSize, inf.botCellSize};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = inf.botColumn;
    for (int slot = 0; slot < perPage; ++slot, ++colour) {
      // Slots past the last colour stay empty: 25 colours on pages of 10 leave five free on the
      // third.
      if (colour >= static_cast<int>(cls.size())) continue;
      engine::GameObject* buttonObject = myNumberButton(pageObject);
      buttonObject->transform().localScale = {1, 1, 1};
      auto* button = buttonObject->GetComponent<ButtonId>();
      button->SetColor(cls[colour]);
      button->iD = colour + 1;
      button->botB = this;
      // Set before the button's first frame, so that its Start can draw the check mark.
      button->doneIs = std::find(completeNumers.begin(), completeNumers.end(), colour + 1) != completeNumers.end();
      numMyButtons.push_back(button);
      ColourProgress* progress = buttonObject->GetComponent<ColourProgress>();
      if (progress) progress->SetInk(ButtonId::IsDark(cls[colour]) ? engine::Color::White() : engine::Color::Black());
      // A null is stored too, which keeps progress_ in step with numMyButtons.
      progress_.push_back(progress);
    }
    // Placed now, so the marker and the check marks see the buttons' final rects.
    grid->LayoutNow();
  }
  // Runs before the selection below, so the marker lands over the parts just made.
  MakeLooksInView();

  if (selectedNumber != -1) {
    SetSelectionPosition(selectedNumber - 1);
    myScelection->gameObject()->SetActive(true);
  }
}

// The caller must pass an index within numMyButtons. The chosen number and colour go to
// StateOfGame even when the bar has no marker.
void BottomButtons::SetSelectionPosition(int buttonIndex) {
  ButtonId* button = numMyButtons[buttonIndex];
  if (myScelection) {
    // A child of the button, framing it, so it travels with its page.
    engine::GameObject* marker = myScelection->gameObject();
    marker->SetParent(button->gameObject());
    marker->SetAsLastSibling();
    RectTransform* rect = myScelection->rectTransform();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {};
    marker->transform().localPosition = {};
    myScelection->SetColor(ButtonId::IsDark(button->myColor) ? selectionLightColor : selectionDarkColor);
    // The count of cells left stays readable over the marker.
    if (ColourProgress* progress = ProgressOf(buttonIndex); progress && progress->badge)
      progress->badge->SetAsLastSibling();
  }
  StateOfGame::selectId = buttonIndex + 1;
  StateOfGame::selectCol = myColors[buttonIndex];
}

void BottomButtons::LateUpdate() {
  // After the pager has moved the strip this frame, before it is drawn.
  if (pagesWithoutLooks_ > 0) MakeLooksInView();
}

// The pages overlapping the strip's window and one more on either side.
void BottomButtons::MakeLooksInView() {
  if (pagesWithoutLooks_ <= 0 || !myScrollView || !myScrollView->content) return;
  const int pages = static_cast<int>(pageLooks_.size());
  const engine::Rect view = engine::RequireRectTransform(myScrollView->gameObject())->canvasRect();
  const engine::Rect strip = myScrollView->content->canvasRect();
  const float pageWidth = strip.width / std::max(pages, 1);
  // Page numbers come from distances along the strip. With index 1, pages 300 wide, the strip at
  // -300 and a window from 0 to 300, first is 300 / 300 = 1 and last is 600 / 300 = 2, so pages 0
  // to 3 get their parts. The pager's index stays in the range wherever the strip is, and is the
  // whole range while the strip has no width.
  int first = myScrollView->index, last = myScrollView->index;
  if (pageWidth > 0) {
    first = std::min(first, static_cast<int>(std::floor((view.x - strip.x) / pageWidth)));
    last = std::max(last, static_cast<int>(std::floor((view.xMax() - strip.x) / pageWidth)));
  }
  for (int page = std::max(first - 1, 0); page <= std::min(last + 1, pages - 1); ++page) MakeLooks(page);
}

void BottomButtons::MakeLooks(int page) {
  if (page < 0 || page >= static_cast<int>(pageLooks_.size()) || pageLooks_[page]) return;
  // Marked once per page, so pagesWithoutLooks_ is counted down once for it and LateUpdate can
  // stop at zero.
  pageLooks_[page] = true;
  --pagesWithoutLooks_;
  // The last page may be short: with 25 buttons and 10 to a page, page 2 ends at 25, not 30.
  const int end = std::min((page + 1) * perPage_, static_cast<int>(numMyButtons.size()));
  for (int i = page * perPage_; i < end; ++i) {
    ButtonId* button = numMyButtons[i];
    myButtonLook(*button, progress_[i]);
    // LoadButtons set the colour before these parts existed, so the button has to apply it again.
    button->PartsMade();
    if (progress_[i]) progress_[i]->PartsMade();
    // The marker and the count of cells left stay over the new parts.
    if (myScelection && myScelection->gameObject()->parent() == button->gameObject()) {
      myScelection->gameObject()->SetAsLastSibling();
      if (progress_[i] && progress_[i]->badge) progress_[i]->badge->SetAsLastSibling();
    }
  }
}

// The marker goes back under the bar first, so it survives the pages.
void BottomButtons::ResetVariables() {
  if (myScelection) myScelection->gameObject()->SetParent(gameObject());
  for (const auto& page : myScrollView->content->gameObject()->children()) engine::GameObject::Destroy(page.get());
  // The buttons go with their pages at the end of the frame.
  numMyButtons.clear();
  progress_.clear();
  pageLooks_.clear();
  // Stops LateUpdate from looking for pages in the emptied strip.
  pagesWithoutLooks_ = 0;
}

void BottomButtons::ShowColours(const std::vector<engine::Color>& colours, const BotInformation& layout,
                                std::vector<int> done, int selected) {
  completeNumers = std::move(done);
  selectedNumber = selected;
  LoadButtons(colours, layout);
}

// Also works before the button's parts are made: DrawingDone records doneIs, and the check mark is
// drawn once they are there.
void BottomButtons::NumberDone(int index) {
  if (index >= 0 && index < static_cast<int>(numMyButtons.size())) numMyButtons[index]->DrawingDone();
}

void BottomButtons::HideSelection() {
  if (myScelection) Shown::Set(myScelection->gameObject(), false);
}

void BottomButtons::NumberProgress(int index, int painted, int total) {
  if (ColourProgress* progress = ProgressOf(index)) progress->SetProgress(painted, total);
}

// Returns an index, preferring the selected colour while its marker is on and its page is the
// current one. With 10 to a page and page 2 current, selectId 24 gives 23, while selectId 5 gives
// 20, the page's first.
int BottomButtons::ColourInView() const {
  if (!myScrollView || numMyButtons.empty()) return 0;
  const int first = myScrollView->index * perPage_;
  const int selected = StateOfGame::selectId - 1;
  const bool marked = myScelection && myScelection->gameObject()->activeSelf();
  return marked && selected >= first && selected < first + perPage_ ? selected : first;
}

void BottomButtons::ShowPageOf(int index) {
  if (!myScrollView || numMyButtons.empty()) return;
  // Clamped before dividing, so index 99 among 25 buttons at 10 to a page opens page 24 / 10 = 2.
  myScrollView->SetPage(std::clamp(index, 0, static_cast<int>(numMyButtons.size()) - 1) / perPage_);
  MakeLooksInView();  // drawn this frame, not bare until the bar's next LateUpdate
}

ColourProgress* BottomButtons::ProgressOf(int index) const {
  return index >= 0 && index < static_cast<int>(progress_.size()) ? progress_[index] : nullptr;
}
