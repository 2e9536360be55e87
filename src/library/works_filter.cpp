/*
 * Puts a percentage badge on each work in the grid and hides the works that the chosen filter
 * leaves out. Enabling restores the saved choice; a button press saves a new one and applies it at
 * once. LateUpdate compares the grid's children with seen_, the list Apply recorded last, and runs
 * Apply again when they differ. The button order must match the values of WorkProgress::Filter,
 * because a button's index is cast straight to a filter.
 */
#include "library/works_filter.h"

#include <string>

#include "library/library_item.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using engine::GameObject;

namespace {
constexpr const char* kPercentName = "PercentBadge";
constexpr float kBadgeInset = 18;  // as the tile's own badges
}  // namespace

void WorksFilter::OnEnable() {
  const int stored = engine::PlayerPrefs::GetInt(saved_state::kWorksFilterKey, 0);
  // The saved number may be anything, so one outside 0 to 2, such as 3, falls back to All before
  // the cast.
  filter_ = stored >= 0 && stored <= 2 ? static_cast<WorkProgress::Filter>(stored) : WorkProgress::Filter::All;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Enabling can happen more than once; a button that already has a listener is skipped, so that
    // a press does not run Choose twice.
    if (!buttons[i] || buttons[i]->onClick.listenerCount() > 0) continue;
    buttons[i]->onClick.AddListener([this, i] { Choose(static_cast<WorkProgress::Filter>(i)); });
  }
  ShowChoice();
  // Forgetting the tiles makes the next LateUpdate dress whatever the grid holds, even if the
  // objects are the same.
  seen_.clear();
}

void WorksFilter::Choose(WorkProgress::Filter filter) {
  filter_ = filter;
  engine::PlayerPrefs::SetInt(saved_state::kWorksFilterKey, static_cast<int>(filter));
  ShowChoice();
  Apply();
}

void WorksFilter::ShowChoice() {
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool chosen = static_cast<size_t>(filter_) == i;
    if (buttons[i]) {
      if (auto* face = buttons[i]->gameObject()->GetComponent<engine::Image>())
        face->SetColor(chosen ? theme::kPrimary : theme::kSurfaceAlt);
    }
    if (labels[i]) labels[i]->SetColor(chosen ? theme::kTextOnPrimary : theme::kTextPrimary);
  }
}

// The footer destroys and remakes the tiles on every visit, so a changed
// list of children is the sign of a rebuild.
void WorksFilter::LateUpdate() {
  if (!grid) return;
  const auto& children = grid->gameObject()->children();
  bool same = children.size() == seen_.size();
  for (size_t i = 0; same && i < children.size(); ++i) same = children[i].get() == seen_[i];
  if (!same) Apply();
}

void WorksFilter::Apply() {
  if (!grid) return;
  seen_.clear();
  int shown = 0, tiles = 0;
  for (const auto& child : grid->gameObject()->children()) {
    GameObject* tile = child.get();
    // Recorded before the item check, since LateUpdate compares every child; leaving out the
    // placeholder would make the lists differ on each frame.
    seen_.push_back(tile);
    const LibraryItem* item = tile->GetComponent<LibraryItem>();
    if (!item) continue;  // the placeholder keeps its place
    ++tiles;
    AddPercent(tile, WorkProgress::PercentPainted(item->itemName));
    const bool show = WorkProgress::Shows(filter_, item->itemName);
    tile->SetActive(show);
    shown += show;
  }
  // A grid without works does not count as an empty result, so the line stays hidden then.
  const bool nothing = tiles > 0 && shown == 0;
  if (emptyLine) {
    emptyLine->SetText(filter_ == WorkProgress::Filter::Finished ? "No finished pictures yet"
                                                                 : "Every one of your pictures is finished");
    Shown::Set(emptyLine->gameObject(), nothing);
  }
}

void WorksFilter::AddPercent(GameObject* tile, int percent) {
  // A tile can be dressed many times, so an existing badge is found by name and only its text
  // changes.
  GameObject* badge = nullptr;
  for (const auto& child : tile->children()) {
    if (child->name() == kPercentName) badge = child.get();
  }
  if (!badge) {
    engine::Image* pill = engine::UiBuilder::AddImage(
        tile, kPercentName, engine::UiLayout::At({0, 1}, {118, 52}, {kBadgeInset, -kBadgeInset}),
        engine::Assets::LoadSprite(theme::kPillImage, theme::kPillSlice), theme::kTextPrimary.WithAlpha(0.78f));
    pill->SetBorderScale(26 / theme::kPillSlice);
    pill->raycastTarget = false;
    engine::Text* text = engine::UiBuilder::AddText(
        pill->gameObject(), "Percent", engine::UiLayout::Stretch(), "",
        engine::TextStyle{.size = theme::kFontSmall, .color = theme::kTextOnPrimary, .bold = true, .wrap = false});
    text->raycastTarget = false;
    badge = pill->gameObject();
  }
  if (auto* text = badge->child(0)->GetComponent<engine::Text>()) text->SetText(std::to_string(percent) + "%");
}

int WorksFilter::ShownPercent(GameObject* tile) {
  for (const auto& child : tile->children()) {
    if (child->name() != kPercentName) continue;
    const auto* text = child->child(0)->GetComponent<engine::Text>();
    // stoi stops at the percent sign: "42%" gives 42.
    return text ? std::stoi(text->text()) : -1;
  }
  return -1;
}
