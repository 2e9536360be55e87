/*
 * Builds the medal file names and the full image list from the header's constants.
 */
#include "services/theme.h"

#include <algorithm>
#include <cstdio>

namespace tessera::theme {

std::string MedalImage(int level) {
  char name[32];
  // A level out of range takes the nearest medal: -1 gives ui/medal_00.png, 15 gives
  // ui/medal_10.png.
  std::snprintf(name, sizeof name, "ui/medal_%02d.png", std::clamp(level, 0, kLevelCount - 1));
  return name;
}

std::vector<std::string> AllImages() {
  std::vector<std::string> all;
  // Listed by hand: an image constant added to the header must be added here too, or checks of the
  // kit never look for it.
  for (std::string_view file :
       {kPanelImage,    kButtonImage,    kTileImage,    kSmallImage,       kPillImage,        kRingImage,
        kShadowImage,   kIconTabLibrary, kIconTabWorks, kIconTabCreations, kIconBrush,        kIconBomb,
        kIconBack,      kIconShare,      kIconSettings, kIconClose,        kIconRestart,      kIconSoundOn,
        kIconSoundOff,  kIconMusicOn,    kIconMusicOff, kIconVibrationOn,  kIconVibrationOff, kIconStar,
        kIconLock,      kIconClock,      kIconPlus,     kCheckMark,        kBadgeNew,         kBadgeFinished,
        kBadgeChallenge}) {
    all.emplace_back(file);
  }
  for (int level = 0; level < kLevelCount; ++level) all.push_back(MedalImage(level));
  return all;
}

}  // namespace tessera::theme
