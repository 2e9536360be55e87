#pragma once
#include <string>
#include <string_view>

// Every name the game saves under, spelled once: the preference keys, the
// prefixes of the keys kept per picture, the status words of a picture and
// the picture files in the data folder. A player's progress is found again
// only under the same spelling, so these never change.
namespace saved_state {

// Preference keys.
inline constexpr const char* kLibraryItemsKey = "library_items";  // the last catalogue document
inline constexpr const char* kWorksKey = "mywork_items";          // pictures begun, joined with '|'
inline constexpr const char* kCreationsKey = "mycreate_items";    // the player's own pictures
inline constexpr const char* kPolicyAcceptedKey = "PoliceAccepted";
inline constexpr const char* kGetItKey = "GetIt";    // the painting tip was understood
inline constexpr const char* kZoomedKey = "Zoomed";  // the zoom tip is done
inline constexpr const char* kSoundedKey = "Sounded";
inline constexpr const char* kChallengeKey = "Challenge";  // challenges won
inline constexpr const char* kRatingKey = "Rating";        // pictures finished, for the rate-us panel
inline constexpr const char* kRatedKey = "Rated";
inline constexpr const char* kFirstImageKey = "FirstIm";
inline constexpr const char* kOpenCounterKey = "open";
inline constexpr const char* kLastSessionKey = "LastSession";
inline constexpr const char* kBonusedKey = "Bonused";
inline constexpr const char* kLevelKey = "Level";
inline constexpr const char* kPercentKey = "Percent";
inline constexpr const char* kMusicEnabledKey = "music_enabled";
inline constexpr const char* kSoundEnabledKey = "sound_enabled";
inline constexpr const char* kVibrationEnabledKey = "vibration_enabled";
inline constexpr const char* kWorksFilterKey = "works_filter";  // the works tab's last filter
// Play for every eye, each 1 or 0 (off when missing).
inline constexpr const char* kSymbolsKey = "symbols_enabled";               // a shape per number
inline constexpr const char* kHighContrastKey = "high_contrast_enabled";    // the highlight and the error mark
inline constexpr const char* kLargeNumbersKey = "large_numbers_enabled";    // the cells' numbers larger
inline constexpr const char* kReducedMotionKey = "reduced_motion_enabled";  // no bursts, no glides
// The creator folds stray colours; 1 or 0, on when missing.
inline constexpr const char* kFewerColoursKey = "fewer_colours_enabled";
inline constexpr const char* kRemindersScheduledKey = "FirstOp";  // 1 once the reminders are scheduled
inline constexpr const char* kNextReminderKey = "Off";            // the next reminder to schedule, 1 to 9

// How many pictures the player has created; the next is "c" + one more.
inline constexpr const char* kLastCreateItemKey = "last_create_item";
// The desktop window's last place and size, in desktop points.
inline constexpr const char* kWindowXKey = "window_x";
inline constexpr const char* kWindowYKey = "window_y";
inline constexpr const char* kWindowWidthKey = "window_width";
inline constexpr const char* kWindowHeightKey = "window_height";

// Prefixes of the keys kept per picture (or per library page), followed by its name.
inline constexpr const char* kStatusPrefix = "item_status_";      // a status word below
inline constexpr const char* kProgressPrefix = "game_progress_";  // the painted cells
inline constexpr const char* kPaintOrderPrefix = "paint_order_";  // the order they were painted in
inline constexpr const char* kNewPrefix = "newUnlocked";          // the "new" badge shows
inline constexpr const char* kChallengeWonPrefix = "chalengeComplete_";
inline constexpr const char* kVisitedPagePrefix = "h";  // a library page was opened
inline constexpr const char* kDailyPrefix = "daily_";   // + "YYYY-MM-DD": that day's picture

inline std::string StatusKey(std::string_view picture) { return kStatusPrefix + std::string(picture); }
inline std::string ProgressKey(std::string_view picture) { return kProgressPrefix + std::string(picture); }
inline std::string PaintOrderKey(std::string_view picture) { return kPaintOrderPrefix + std::string(picture); }
inline std::string NewKey(std::string_view picture) { return kNewPrefix + std::string(picture); }
inline std::string ChallengeWonKey(std::string_view picture) { return kChallengeWonPrefix + std::string(picture); }
inline std::string VisitedPageKey(std::string_view page) { return kVisitedPagePrefix + std::string(page); }
inline std::string DailyKey(std::string_view date) { return kDailyPrefix + std::string(date); }

// A picture's status; no status key reads as kNone.
inline constexpr const char* kNone = "none";
inline constexpr const char* kPainting = "painting";
inline constexpr const char* kComplete = "complete";

// Picture files in the data folder.
inline constexpr const char* kColorImagePrefix = "colorImage_";  // the cached colour image
inline constexpr const char* kGrayImagePrefix = "grayImage_";    // the cached grey image
inline constexpr const char* kImageExtension = ".png";
inline constexpr const char* kShareFileName = "screenshot.png";  // the last picture shared

inline std::string ColorImageFile(std::string_view picture) {
  return kColorImagePrefix + std::string(picture) + kImageExtension;
}
inline std::string GrayImageFile(std::string_view picture) {
  return kGrayImagePrefix + std::string(picture) + kImageExtension;
}
// The picture as the player painted it so far.
inline std::string DrawingImageFile(std::string_view picture) { return std::string(picture) + kImageExtension; }

}  // namespace saved_state
