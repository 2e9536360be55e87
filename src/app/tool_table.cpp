/*
 * Holds the fixed table of tools and looks rows up by button name or by position. The callers get
 * references into the table itself, which lasts for the whole run.
 */
#include "app/tool_table.h"

#include <array>

#include "library/main_controller.h"
#include "services/theme.h"

namespace theme = tessera::theme;

namespace {

// The order here is the order on screen. The brush's row carries the keys line for the bomb too,
// so the bomb's row leaves `keys` and `action` empty.
const std::array<ToolTable::Tool, 3> kTools = {{
    {.button = "hintBttn", .key = engine::Key::H, .keys = "H", .action = "Hint: find a cell of this colour"},
    {.button = "brushBttn",
     .key = engine::Key::B,
     .keys = "B   N",
     .action = "Brush, bomb",
     .press = &MainController::SetBrushActive,
     .icon = theme::kIconBrush,
     .buttonField = &ToolParts::brushBttn,
     .countdown = "brushTimerTxt",
     .countdownField = &ToolParts::brushTimerTxt,
     .notice = "brushIsActiveInfo",
     .noticeText = "Brush: drag to paint",
     .noticeField = &ToolParts::brushIsActiveInfo,
     .sound = Sound::Others::Brush,
     .soundFile = "sounds/brush.ogg"},
    {.button = "bombBttn",
     .key = engine::Key::N,
     .press = &MainController::SetBombActive,
     .icon = theme::kIconBomb,
     .buttonField = &ToolParts::bombBttn,
     .countdown = "bombTimerTxt",
     .countdownField = &ToolParts::bombTimerTxt,
     .notice = "bombIsActiveInfo",
     .noticeText = "Bomb: tap a cell",
     .noticeField = &ToolParts::bombIsActiveInfo,
     .sound = Sound::Others::Bomb,
     .soundFile = "sounds/bomb.ogg"},
}};

}  // namespace

std::span<const ToolTable::Tool> ToolTable::Tools() { return kTools; }

const ToolTable::Tool& ToolTable::Named(std::string_view button) {
  for (const Tool& tool : kTools) {
    if (tool.button == button) return tool;
  }
  return kTools.front();
}

// Works by address, so `tool` must be a reference into kTools, not a copy. For the hint it is 3 -
// 0 - 1 = 2, for the bomb 0.
int ToolTable::PlaceFromRight(const Tool& tool) { return static_cast<int>(kTools.data() + kTools.size() - &tool) - 1; }
