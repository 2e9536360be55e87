/*
 * Lists the keyboard shortcuts on a card and opens or closes that card from the keyboard. The rows
 * come from one list, put together once from fixed entries and the tool table. Build sizes the
 * card by the length of that list, lays out one line per entry, and then puts the component on the
 * parent rather than on the panel, so the key is still polled while the panel is hidden.
 */
#include "app/help_panel.h"

#include <string>

#include "app/tool_table.h"
#include "app/ui_kit.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "services/shown.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {
// kRow is both the height of a line and the step to the next, so lines touch but never overlap.
// kTop is where the first line starts, below the title.
constexpr float kRow = 74;
constexpr float kTop = 170;
constexpr float kKeyColumn = 330;
constexpr float kWidth = 1000;
}  // namespace

// The list is built on the first call and kept for the rest of the run, so the returned reference
// stays good. The entries are views that own no text: what the tool table hands out has to live as
// long as this list.
const std::vector<std::pair<std::string_view, std::string_view>>& HelpPanel::Keys() {
  static const std::vector<std::pair<std::string_view, std::string_view>> keys = [] {
    std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"Esc, Backspace", "Back: close a panel or leave"}, {"+  \u2212  wheel", "Zoom in and out"},
        {"Arrow keys", "Move around the picture"},          {"1 \u2013 9", "Pick colour 1 to 9"},
        {"[  ]", "Previous, next colour, past 9 too"},
    };
    for (const ToolTable::Tool& tool : ToolTable::Tools()) {
      // A tool without a key gets no line, so the number of rows depends on the tool table.
      if (!tool.keys.empty()) rows.emplace_back(tool.keys, tool.action);
    }
    rows.insert(rows.end(),
                {{"/ or Ctrl+F", "Search the pictures"}, {"? or F1", "This list"}, {"Ctrl+Q", "Save and quit"}});
    return rows;
  }();
  return keys;
}

HelpPanel* HelpPanel::Build(GameObject* parent) {
  // The card grows with the list: ten rows give 170 + 74 * 10 + 60 = 970 units, the last 60 being
  // the margin at the bottom.
  const float height = kTop + kRow * static_cast<float>(Keys().size()) + 60;
  GameObject* card = UiKit::Dialog(parent, "HelpPanel", {kWidth, height});
  UiKit::Paragraph(card, "Title", 50, 90, "Keys", theme::kFontHeading, theme::kTextPrimary, true);
  // The dialog's outer object is what gets shown and hidden, not the card alone. The close button
  // copies the pointer, since this local is gone by the time of a tap.
  GameObject* panel = card->parent();
  UiKit::IconButton(card, "CloseHelp", UiLayout::At({1, 1}, {96, 96}, {-28, -28}), theme::kIconClose,
                    theme::kSurfaceAlt, theme::kTextSecondary, [panel] { panel->SetActive(false); });
  // Counted downwards from the card's top edge, and negated below because y grows upwards.
  float top = kTop;
  int row = 0;
  for (const auto& [key, action] : Keys()) {
    const std::string index = std::to_string(row++);
    Text* keyText = UiKit::Label(card, "Key" + index,
                                 UiLayout{.anchorMin = {0, 1},
                                          .anchorMax = {0, 1},
                                          .pivot = {0, 1},
                                          .position = {theme::kSpacingLarge, -top},
                                          .size = {kKeyColumn, kRow}},
                                 std::string(key), theme::kFontCaption, theme::kPrimary, true);
    keyText->SetAlignment(TextAnchor::MiddleLeft);
    // Anchored to both sides of the card, so its width is given as a difference: it starts after
    // the margin and the key column and ends one margin short of the right edge.
    Text* actionText = UiKit::Label(card, "Action" + index,
                                    UiLayout{.anchorMin = {0, 1},
                                             .anchorMax = {1, 1},
                                             .pivot = {0, 1},
                                             .position = {theme::kSpacingLarge + kKeyColumn, -top},
                                             .size = {-2 * theme::kSpacingLarge - kKeyColumn, kRow}},
                                    std::string(action), theme::kFontCaption, theme::kTextSecondary);
    actionText->SetAlignment(TextAnchor::MiddleLeft);
    top += kRow;
  }
  HelpPanel* help = parent->AddComponent<HelpPanel>();
  help->panel = panel;
  return help;
}

void HelpPanel::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Help)) Shown::Toggle(panel);
}
