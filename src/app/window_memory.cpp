/*
 * Carries the window's place and size between the preference store and the window options,
 * skipping headless runs.
 */
#include "app/window_memory.h"

#include "platform/storage/player_prefs.h"
#include "services/saved_state.h"

using engine::PlayerPrefs;

void WindowMemory::Recall(engine::WindowOptions& options, bool sizeGiven) {
  if (options.headless) return;
  // The presence of both keys decides, not their values, since 0 is a valid coordinate.
  if (PlayerPrefs::HasKey(saved_state::kWindowXKey) && PlayerPrefs::HasKey(saved_state::kWindowYKey)) {
    options.x = PlayerPrefs::GetInt(saved_state::kWindowXKey);
    options.y = PlayerPrefs::GetInt(saved_state::kWindowYKey);
  }
  const int width = PlayerPrefs::GetInt(saved_state::kWindowWidthKey);
  const int height = PlayerPrefs::GetInt(saved_state::kWindowHeightKey);
  // Zero or negative in either number leaves both as the options had them.
  if (!sizeGiven && width > 0 && height > 0) {
    options.width = width;
    options.height = height;
  }
}

void WindowMemory::Keep(const engine::Window& window) {
  const auto place = window.geometry();
  // Without a geometry the values saved earlier stay.
  if (!place) return;
  PlayerPrefs::SetInt(saved_state::kWindowXKey, place->x);
  PlayerPrefs::SetInt(saved_state::kWindowYKey, place->y);
  PlayerPrefs::SetInt(saved_state::kWindowWidthKey, place->width);
  PlayerPrefs::SetInt(saved_state::kWindowHeightKey, place->height);
}
