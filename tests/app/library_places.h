#pragma once
// Where the library screen puts its controls in the 540 x 960 window the
// binary opens by default (pixels from the top-left corner), and the script
// steps that reach them.
#include <string>

#include "platform/core/math.h"

namespace library_places {

using engine::Vec2;

inline constexpr Vec2 kAcceptPrivacy{270, 634};
inline constexpr Vec2 kStarsButton{423, 45};
inline constexpr Vec2 kSettingsButton{491, 45};
inline constexpr Vec2 kSoundSwitch{443, 307};
inline constexpr Vec2 kMusicSwitch{443, 395};
inline constexpr Vec2 kVibrationSwitch{443, 483};
inline constexpr Vec2 kSettingsDone{270, 727};
// Footer tabs.
inline constexpr Vec2 kLibraryTab{67, 915};
inline constexpr Vec2 kWorksTab{202, 915};
inline constexpr Vec2 kCreateTab{472, 915};
// Where the first row of the library pages and of the works grid begins.
inline constexpr int kPagesTop = 227;
inline constexpr int kWorksTop = 230;
// The board's back button, and the close button of its completion dialog.
inline constexpr Vec2 kBoardBack{44, 40};
inline constexpr Vec2 kDialogClose{456, 191};
// The board's tips reach down to here; below it taps reach the cells.
inline constexpr int kBelowBoardTips = 250;

inline std::string Tap(Vec2 p) {
  return "tap " + std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)) + "\n";
}

// The first start asks for the privacy acceptance; a later start does not,
// and then this tap lands on the library's background.
inline std::string AcceptPrivacy() { return "wait 0.3\n" + Tap(kAcceptPrivacy) + "wait 0.3\n"; }

}  // namespace library_places
