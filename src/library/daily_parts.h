#pragma once
#include <functional>

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

// The Daily tab: today's picture large, its progress and the streak, and a
// calendar of the month. Wired by the scene into the application controller.
struct DailyParts {
  // How a calendar day looks: before the first of the month, a day the game
  // was not opened on, an earlier day with its picture, today, to come.
  enum class DayLook { Blank, Missed, Past, Today, Later };
  // Makes the calendar cell of a day of the month (0 for a blank) and
  // returns the rect its picture's tile fills, if any.
  using DayCell = std::function<engine::RectTransform*(engine::GameObject* calendar, int dayOfMonth, DayLook look)>;

  engine::RectTransform* dailyToday = nullptr;  // today's tile fills it
  engine::Text* dailyTitle = nullptr;
  engine::Text* dailyProgress = nullptr;
  engine::Text* dailyStreak = nullptr;
  engine::Text* dailyMonth = nullptr;
  engine::Button* dailyPlayBttn = nullptr;
  engine::GameObject* dailyNone = nullptr;           // shown when every picture is finished
  engine::GridLayoutGroup* dailyCalendar = nullptr;  // seven columns, Monday first
  DayCell dailyDayCell;
};
