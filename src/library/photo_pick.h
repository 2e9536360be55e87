#pragma once
#include <string>

struct FooterParts;

// Between the creations tab and the creator: asks the gallery picker for a
// photo, loads the one picked (or dropped on the window while the creations
// or the creator are shown) and hands it to the creator screen. A file that
// is not a photo the game can read gives a log line and a toast, and the
// creations stay as they were.
class PhotoPick {
 public:
  explicit PhotoPick(FooterParts& parts) : parts_(parts) {}

  // maxSize -1: the photo's own size, up to the photo bound.
  void PickImage(int maxSize);
  void OnImagePicked(const std::string& path, int maxSize);
  // A file dropped on the window with no picker waiting: taken as the pick
  // while the creations tab or the creator screen is shown. False otherwise.
  bool TakeDroppedPhoto(const std::string& path);

 private:
  FooterParts& parts_;
};
