#pragma once
#include <cstddef>
#include <cstdint>

// Every size and time limit that protects the game from outside input, in
// one place. Input past a bound is refused whole, with one log line or the
// message the game shows; it is never cut down and used.
//
// The header sits in the engine because the engine enforces the first group
// itself (it decodes images and runs web requests) and must not reach up into
// the game for them. The second group only names numbers the game's own
// parsers enforce; the engine never reads them, so it still knows nothing of
// what they protect beyond this list.
namespace engine::bounds {

// ---- Enforced by the engine -------------------------------------------

// Images in general: downloaded pictures, cached picture files, the UI's own
// images. Larger than anything the game makes or ships (pictures are at most
// kBoardSide a side), small enough that a hostile file costs at most 16 MB.
inline constexpr int kImageSide = 2048;
inline constexpr int64_t kImagePixels = 2048LL * 2048LL;

// A photo from the gallery picker, which the creator scales down itself:
// any photo a phone camera makes, up to 50 megapixels (200 MB of pixels) and
// 10,000 pixels a side, so long panoramas load too.
inline constexpr int kPhotoSide = 10'000;
inline constexpr int64_t kPhotoPixels = 50'000'000;

// A web request that has not finished after this long is given up, so a
// store that stops answering never holds a loading screen for ever.
inline constexpr double kWebTimeoutSeconds = 20;
// A web response larger than this is refused as it arrives (images; the
// catalogue has its own smaller bound below).
inline constexpr std::size_t kWebResponseBytes = 8 * 1024 * 1024;

// A file the engine reads whole (a configuration, a script, a sound, a
// cached picture) unless its reader names a smaller or larger cap: well past
// any such file the game makes or ships, so a link to a device or a huge
// file costs one refused read, never the memory to hold it.
inline constexpr uint64_t kFileBytes = 64ULL * 1024 * 1024;
// The reminder schedule: nine reminders take about a kilobyte.
inline constexpr uint64_t kReminderFileBytes = 1024 * 1024;

// ---- Enforced by the game's parsers ------------------------------------

// The catalogue document. It is cached in the preference store, so a larger
// one is refused unread, from the web and from the cache alike.
inline constexpr std::size_t kCatalogueBytes = 4 * 1024 * 1024;

// The largest picture the board builds (cells a side). The game makes and
// ships none larger; a bigger pair would take seconds and hundreds of
// megabytes of cells, so it is refused like a pair that is not square.
inline constexpr int kBoardSide = 1024;

// A file the game makes in the data folder from a picture name, in bytes:
// well inside the 255 a file name may have.
inline constexpr std::size_t kFileNameBytes = 128;
// A picture name, in bytes: the longest file made from it, "colorImage_" +
// name + ".png", must still fit kFileNameBytes.
inline constexpr std::size_t kPictureNameBytes = kFileNameBytes - (sizeof("colorImage_.png") - 1);

// Play scripts and the command line: a number outside its range is a parse
// error naming the line, never a wrapped or clamped value.
inline constexpr std::size_t kScriptLineBytes = 4096;  // one line, in bytes
inline constexpr int kScriptFrames = 1'000'000;        // `frames N`, `--frames N`: 4.6 hours at 60 fps
inline constexpr double kScriptSeconds = 86'400;       // `wait`, drag and pinch times: one day
inline constexpr double kScriptCoordinate = 16'384;    // window pixels either way: twice the largest window
inline constexpr int kScriptWheelSteps = 1'000;        // `wheel X Y STEPS`, either way

}  // namespace engine::bounds
