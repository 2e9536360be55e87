#include "services/play_options.h"

#include <cstdint>

#include "platform/loop/tween.h"
#include "platform/storage/player_prefs.h"
#include "services/saved_state.h"

namespace {

// Asked for once per painted cell and per frame of a glide: the store is
// read again only when it changed.
bool Flag(const char* key) {
  struct Kept {
    const char* key;
    uint64_t generation = UINT64_MAX;  // never read yet
    bool value = false;
  };
  static Kept kept[] = {{saved_state::kSymbolsKey},
                        {saved_state::kHighContrastKey},
                        {saved_state::kLargeNumbersKey},
                        {saved_state::kReducedMotionKey}};
  for (Kept& k : kept) {
    if (k.key != key) continue;
    const uint64_t now = engine::PlayerPrefs::Generation();
    if (k.generation != now) {
      k.value = engine::PlayerPrefs::GetInt(key) == 1;
      k.generation = now;
    }
    return k.value;
  }
  return engine::PlayerPrefs::GetInt(key) == 1;
}

}  // namespace

bool PlayOptions::Symbols() { return Flag(saved_state::kSymbolsKey); }
bool PlayOptions::HighContrast() { return Flag(saved_state::kHighContrastKey); }
bool PlayOptions::LargeNumbers() { return Flag(saved_state::kLargeNumbersKey); }
bool PlayOptions::ReducedMotion() { return Flag(saved_state::kReducedMotionKey); }

void PlayOptions::Apply() { engine::Tweens::SetInstant(ReducedMotion()); }
