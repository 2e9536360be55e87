#pragma once
#include <string>
#include <vector>

namespace engine {
class RectTransform;
}  // namespace engine
class CatalogueSync;
class LibraryItem;
struct CatalogueParts;
struct DailyParts;

// What the Daily tab shows: the picture of the day (DailyPicks) as a tile
// that opens like any other, how far it is painted, the streak and the
// month's calendar. Shown again when the day changes while it is on screen.
class DailyTab {
 public:
  DailyTab(DailyParts& parts, CatalogueParts& pictures, CatalogueSync& catalogue, LibraryItem*& opened)
      : parts_(parts), pictures_(pictures), catalogue_(catalogue), opened_(opened) {}

  void Show();
  // Once a frame while the tab is shown: a new day shows its picture.
  void Tick(float deltaTime);
  // Opens today's picture, as a tap on its tile does.
  void Play();

  // The pictures a day may get: those open to play, a catalogue picture
  // once its files are cached.
  std::vector<std::string> Candidates() const;
  int shownDay() const { return shownDay_; }

 private:
  // A tile of the picture filling a square of `side` units in `place`.
  LibraryItem* TileIn(engine::RectTransform* place, const std::string& name, float side);
  void ShowCalendar(int today);

  DailyParts& parts_;
  CatalogueParts& pictures_;
  CatalogueSync& catalogue_;
  LibraryItem*& opened_;  // forgotten when its tile goes
  LibraryItem* today_ = nullptr;
  int shownDay_ = -1;
  float sinceDayCheck_ = 0;
};
