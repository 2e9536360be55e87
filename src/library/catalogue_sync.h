#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/l_item.h"
#include "library/tile_sight.h"
#include "platform/loop/routine.h"

namespace engine {
class Component;
class GameObject;
class Texture;
}  // namespace engine
class LibraryItem;
class PendingTiles;
struct CatalogueParts;

// The library's pictures: the built-in table, the cached catalogue and the
// fetched one, each entry a tile on its page; and the making of tiles.
class CatalogueSync {
 public:
  CatalogueSync(engine::Component& owner, CatalogueParts& parts) : owner_(owner), parts_(parts) {}

  // Tiles placed at start below the first screen of the page on show wait
  // to be set up until they scroll near (TileSight). Off, every tile of that
  // page is set up before the first frame (the benchmarks' yardstick).
  bool tilesWaitForSight = true;

  std::vector<LItem> GetLibraryObjs(std::string_view datas) const;
  std::vector<LItem> GetDownloadedObjs() const;
  // The picture's own challenge limit in seconds (0: the default) when the
  // picture is a challenge, built in or in the cached catalogue; none when
  // it is not one. Won or not.
  std::optional<int> ChallengeOf(const std::string& name) const;
  void GetDataFromServer(const std::string& url);
  void AddObjToHome(const LItem& lObj, bool downoloadedIs);
  // The built-in pictures, then the cached catalogue.
  void PlaceLibrary();
  // The address the start fetches, by the "open" counter.
  std::string StartAddress();

  // The pictures a player may open from anywhere (the picture of the day,
  // a search): the built-in ones and the catalogue's, but no challenge,
  // which opens in its turn on its page, no link, and the bonus pictures
  // only once their page is open. A catalogue picture comes with its entry.
  struct Playable {
    std::string name;
    std::optional<LItem> entry;
  };
  std::vector<Playable> PlayablePictures() const;
  // A tile of such a picture on the hidden stand, to be put in place: a
  // built-in one with its images, a catalogue one with its entry (it reads
  // its cached files or fetches them), any other reading its cached files.
  // nullptr for a name that cannot be a file name.
  LibraryItem* MakeTileFor(const Playable& picture);

  // A fresh tile on the hidden stand, to be filled in and then put in place;
  // nullptr, logged, when the template makes none.
  LibraryItem* MakeTile();
  // Moves a tile from the stand into `parent`, at the front or the end.
  static void PutTile(engine::GameObject* tile, engine::GameObject* parent, bool atFront);

 private:
  engine::Routine FetchCatalogue(std::string url);
  // The cached entries' tiles, those on the page on show given their
  // images decoded together on every processor; the others read their
  // files when their page is first shown.
  void PlaceCachedEntries(std::vector<LItem> entries);
  // AddObjToHome with the entry's cached images already decoded (either
  // null: none), or its set-up left waiting for sight; the tile placed.
  LibraryItem* PlaceEntry(const LItem& lObj, bool downoloadedIs, std::shared_ptr<engine::Texture> colour,
                          std::shared_ptr<engine::Texture> grey, bool waitForSight);
  // The hidden object new tiles are made under, so that their set-up waits
  // until their fields are filled in and they are moved into a grid.
  engine::GameObject* TileStand();
  // Per page grid, where cached entries wait to be made (PendingTiles): of
  // a page not on show all of them, of the page on show those below its
  // first screen; null for a page whose tiles are made at once.
  std::vector<PendingTiles*> PendingPages(const std::vector<LItem>& entries);
  // Per page grid, how many tiles from its front are set up before the
  // first frame.
  std::vector<size_t> FirstSights() const;
  // The controller's watch over waiting tiles, made on first use.
  TileSight& Sight();
  // Decodes, on every processor, the pictures of tiles about to be set up:
  // built-in pairs into the controller's arrays, cached pairs into the tiles.
  void PrepareForSight(std::span<const TileSight::Waiting> tiles);

  engine::Component& owner_;  // the application controller: its routines and its object
  CatalogueParts& parts_;
};
