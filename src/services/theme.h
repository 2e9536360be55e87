#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

// The game's one look: colours, type sizes, corner radii and the file names of
// the UI images made by tools/uikit. Sizes are canvas units (the shorter side
// of the canvas is 1080 units). Image paths are relative to the assets folder.
namespace tessera::theme {

using engine::Color;

// Palette. Soft lavender backdrop, white cards, one violet accent for actions,
// warm gold for the bonus page and coral for challenges.
inline constexpr Color kBackground = Color::Hex(0xF4F1FB);
inline constexpr Color kSurface = Color::Hex(0xFFFFFF);
inline constexpr Color kSurfaceAlt = Color::Hex(0xEDE8F7);
inline constexpr Color kDivider = Color::Hex(0xE2DDF0);
inline constexpr Color kPrimary = Color::Hex(0x7C5CFF);
inline constexpr Color kPrimaryPressed = Color::Hex(0x5B3FD9);
inline constexpr Color kAccent = Color::Hex(0xFF6B8B);
inline constexpr Color kSuccess = Color::Hex(0x2EC98B);
inline constexpr Color kGold = Color::Hex(0xFFB938);
inline constexpr Color kDanger = Color::Hex(0xFF4D5E);
inline constexpr Color kTextPrimary = Color::Hex(0x2B2345);
inline constexpr Color kTextSecondary = Color::Hex(0x7D7897);
inline constexpr Color kTextOnPrimary = Color::Hex(0xFFFFFF);
inline constexpr Color kDisabled = Color::Hex(0xC9C5D6);
inline constexpr Color kOverlay = Color::Hex(0x1A1530, 0.55f);
inline constexpr Color kShadow = Color::Hex(0x2B2345, 0.18f);

// Footer tabs and toggles.
inline constexpr Color kTabSelected = kPrimary;
inline constexpr Color kTabIdle = Color::Hex(0xA9A4C0);
inline constexpr Color kToggleOn = kSuccess;
inline constexpr Color kToggleOff = kDisabled;

// Page button labels: selected / not selected, for normal, bonus and
// challenge pages.
inline constexpr Color kPageHighlighted = kPrimary;
inline constexpr Color kPageGray = Color::Hex(0x9C97B3);
inline constexpr Color kBonusHighlighted = Color::Hex(0xFF9F1C);
inline constexpr Color kBonusGray = Color::Hex(0xE8C48A);
inline constexpr Color kChallengeHighlighted = Color::Hex(0xFF4D6D);
inline constexpr Color kChallengeGray = Color::Hex(0xF0A3B1);

// Level marks: reached marks turn white, the rest stay dim.
inline constexpr Color kLevelMarkReached = Color::White();
inline constexpr Color kLevelMarkPending = Color::Hex(0xFFFFFF, 0.35f);

// Font sizes.
inline constexpr float kFontTitle = 72;
inline constexpr float kFontHeading = 56;
inline constexpr float kFontButton = 46;
inline constexpr float kFontBody = 42;
inline constexpr float kFontCaption = 34;
inline constexpr float kFontSmall = 28;
inline constexpr float kFontPaletteNumber = 44;
inline constexpr float kFontLevelNumber = 96;

// Corner radii, and the sizes the layout repeats.
inline constexpr float kRadiusPanel = 56;
inline constexpr float kRadiusButton = 40;
inline constexpr float kRadiusTile = 32;
inline constexpr float kRadiusSmall = 20;
inline constexpr float kSpacingSmall = 16;
inline constexpr float kSpacing = 32;
inline constexpr float kSpacingLarge = 48;
inline constexpr float kButtonHeight = 132;
inline constexpr float kHeaderHeight = 160;
inline constexpr float kFooterHeight = 180;
inline constexpr float kIconSize = 96;
inline constexpr float kPaletteButtonSize = 150;
inline constexpr float kBadgeSize = 72;

// Fonts (Debian's fonts-dejavu-core).
inline constexpr std::string_view kFontDir = "/usr/share/fonts/truetype/dejavu";
inline constexpr std::string_view kFontRegularFile = "DejaVuSans.ttf";
inline constexpr std::string_view kFontBoldFile = "DejaVuSans-Bold.ttf";

// White rounded shapes for 9-slice drawing; the UI tints them. Each image is
// a square of 2 * slice + 8 px whose corner radius equals its slice border,
// so drawn at one pixel per canvas unit its corners match the radius above.
inline constexpr std::string_view kPanelImage = "ui/panel.png";  // radius kRadiusPanel
inline constexpr float kPanelSlice = 56;
inline constexpr std::string_view kButtonImage = "ui/button.png";  // radius kRadiusButton
inline constexpr float kButtonSlice = 40;
inline constexpr std::string_view kTileImage = "ui/tile.png";  // radius kRadiusTile
inline constexpr float kTileSlice = 32;
inline constexpr std::string_view kSmallImage = "ui/small.png";  // radius kRadiusSmall
inline constexpr float kSmallSlice = 20;
// Radius 60 in a 128 px square: drawn 120 units tall it is a pill.
inline constexpr std::string_view kPillImage = "ui/pill.png";
inline constexpr float kPillSlice = 60;
// A white ring (outline of the pill), for the selected palette colour.
inline constexpr std::string_view kRingImage = "ui/ring.png";
inline constexpr float kRingSlice = 60;
// Soft drop shadow under panels: tint with kShadow, draw kShadowSpread larger
// than the panel on every side and kShadowOffset lower.
inline constexpr std::string_view kShadowImage = "ui/shadow.png";
inline constexpr float kShadowSlice = 96;
inline constexpr float kShadowSpread = 40;
inline constexpr float kShadowOffset = 12;

// White-on-transparent icons, 128 px square; the UI tints them.
inline constexpr std::string_view kIconTabLibrary = "ui/icon_library.png";
inline constexpr std::string_view kIconTabWorks = "ui/icon_works.png";
inline constexpr std::string_view kIconTabCreations = "ui/icon_creations.png";
inline constexpr std::string_view kIconBrush = "ui/icon_brush.png";
inline constexpr std::string_view kIconBomb = "ui/icon_bomb.png";
inline constexpr std::string_view kIconBack = "ui/icon_back.png";
inline constexpr std::string_view kIconShare = "ui/icon_share.png";
inline constexpr std::string_view kIconSettings = "ui/icon_settings.png";
inline constexpr std::string_view kIconClose = "ui/icon_close.png";
inline constexpr std::string_view kIconRestart = "ui/icon_restart.png";
inline constexpr std::string_view kIconSoundOn = "ui/icon_sound_on.png";
inline constexpr std::string_view kIconSoundOff = "ui/icon_sound_off.png";
inline constexpr std::string_view kIconMusicOn = "ui/icon_music_on.png";
inline constexpr std::string_view kIconMusicOff = "ui/icon_music_off.png";
inline constexpr std::string_view kIconVibrationOn = "ui/icon_vibration_on.png";
inline constexpr std::string_view kIconVibrationOff = "ui/icon_vibration_off.png";
inline constexpr std::string_view kIconStar = "ui/icon_star.png";
inline constexpr std::string_view kIconLock = "ui/icon_lock.png";
inline constexpr std::string_view kIconClock = "ui/icon_clock.png";
inline constexpr std::string_view kIconPlus = "ui/icon_plus.png";
inline constexpr std::string_view kIconSearch = "ui/icon_search.png";
// The check mark on a finished palette colour, white like the icons.
inline constexpr std::string_view kCheckMark = "ui/check.png";

// Full-colour tile badges, 96 px square.
inline constexpr std::string_view kBadgeNew = "ui/badge_new.png";
inline constexpr std::string_view kBadgeFinished = "ui/badge_finished.png";
inline constexpr std::string_view kBadgeChallenge = "ui/badge_challenge.png";
inline constexpr std::string_view kBadgeLink = "ui/badge_link.png";

// Medals of levels 0 to 10, 256 px square, full colour.
inline constexpr int kLevelCount = 11;
std::string MedalImage(int level);  // "ui/medal_03.png"; level clamped to 0..10

// Every UI image above, medals included, for checks that the kit is complete.
std::vector<std::string> AllImages();

}  // namespace tessera::theme
