#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "library/l_item.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Texture;
}  // namespace engine

// A picture's tile in a library grid (a page, the works or the creations). It
// holds the two images, shows the picture as far as the player has painted it,
// carries the "new", "finished" and challenge badges and opens the picture
// when tapped. A catalogue tile fetches its images itself and caches them.
class LibraryItem : public engine::Component {
 public:
  // Set by the tile template.
  engine::Image* image = nullptr;  // shows the picture
  engine::GameObject* newIs = nullptr;
  engine::GameObject* finishedIs = nullptr;
  engine::GameObject* chalengeGo = nullptr;
  engine::GameObject* linkIs = nullptr;  // the tile opens a web page, not a picture
  // Room the picture leaves at the tile's foot while the challenge badge
  // shows, for its time limit there (canvas units; 0: none).
  float limitRoom = 0;

  std::shared_ptr<engine::Texture> colorImage;
  std::shared_ptr<engine::Texture> grayImage;
  std::string itemName;
  std::optional<LItem> lItem;                    // the catalogue entry; none for built-in, works and creations tiles
  engine::GameObject* transfToParent = nullptr;  // page of a fetched tile still waiting for its images
  std::string itemStatus;                        // "none", "painting" or "complete"; empty until set up
  bool initialized = false;
  std::string colorImageFileName;
  std::string grayImageFileName;
  bool isItWithUrl = false;
  std::string urlToOpen;
  static constexpr const char* kNoBrowserMessage = "This link cannot be opened: no browser answered";
  static constexpr float kNoBrowserSeconds = 3;
  bool isItChalenge = false;  // an open challenge; cleared once won
  int timeToChallenge = 0;    // seconds; 0 picks the default limit
  // Gives a built-in tile its images the first time it is shown; run once.
  std::function<void(LibraryItem&)> fetchImages;
  // A catalogue tile's cached pair, decoded before the tile was made with
  // the rest of its page on every processor; taken instead of reading the
  // files again. Either missing: the files are read (or fetched) as usual.
  std::shared_ptr<engine::Texture> cachedColour, cachedGrey;
  // Placed at start below the first screen of the page on show: the set-up
  // (images, status, badges) waits until TileSight finds the tile near the
  // view and calls Reveal.
  bool waitingForSight = false;

  void StateUpdate();
  void InterfaceUpdate();
  void SetColorImage(std::shared_ptr<engine::Texture> picture);
  void ApplyNoColorImage(std::shared_ptr<engine::Texture> picture);
  void OtherUpdate();
  void OnClick();
  void MarkDrawed();
  void MarkUnDrawed();
  // Ends the wait for sight: the tile sets itself up now (or when next
  // active).
  void Reveal();
  // The stored status, read now for a tile still waiting for sight, so the
  // level counts it as it would a tile set up.
  const std::string& CountedStatus();

 protected:
  // The set-up runs every time the tile becomes active. A tile is made under
  // a hidden stand, given its fields and then moved into its grid, so the
  // first set-up already sees them.
  void OnEnable() override;

 private:
  void SetUp();
  // False (logged once per tile) for a name that must not reach a key or file.
  bool NameIsUsable(const std::string& name);
  void ShowPicture(const std::shared_ptr<engine::Texture>& picture);
  void ShowByStatus();
  // The painted-so-far image; the grey one when that file is lost or broken.
  std::shared_ptr<engine::Texture> DrawingImage() const;
  void ApplyChallengeOrder();
  void MoveToDestination();

  bool nameRefusalLogged_ = false;
};
