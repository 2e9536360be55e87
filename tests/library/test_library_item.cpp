// A library tile: where its two images come from, how it shows the player's
// progress and its badges, the challenge order, and what a tap does.
#include "catalogue_fixture.h"

namespace catalogue_test {
namespace {

// Tests one tile at a time through two helpers: PictureTile gives it finished images,
// CatalogueTile gives it only addresses, so that it has to fetch or read them from the cache.
// Tests that need the whole path from catalogue to page go through the controller's catalogueSync
// or Fetch instead.
class LibraryItemTest : public CatalogueTest {
 protected:
  // A tile with both images, as the built-in table makes one, on `page`.
  LibraryItem* PictureTile(const std::string& name, int page = 0) {
    // Images and name are set before Place, since the tests read the tile's sprite and badges
    // straight after it, without Settle.
    LibraryItem* tile = NewTile();
    tile->colorImage = std::make_shared<Texture>(Picture(name, false));
    tile->grayImage = std::make_shared<Texture>(Picture(name, true));
    tile->itemName = name;
    Place(tile, Page(page));
    return tile;
  }

  // A catalogue tile from the cache, placed straight on its page.
  LibraryItem* CatalogueTile(const Entry& entry, const DemoStore& store) {
    LItem item;
    item.itemName = entry.name;
    item.category = entry.category;
    // Both addresses are built from the entry's name, so the store is asked for exactly two files
    // per picture.
    item.colorImageUrl = store.BaseUrl() + "/images/color/" + entry.name + ".png";
    item.grayImageUrl = store.BaseUrl() + "/images/gray/" + entry.name + ".png";
    item.withUrl = entry.withUrl;
    item.url = entry.url;
    item.challenge = entry.challenge;
    LibraryItem* tile = NewTile();
    tile->lItem = item;
    Place(tile, Page(0));
    // The images may come over the store's connection, so the tile is handed back only once that
    // work has settled.
    Settle();
    return tile;
  }

  // Cached images lie here as colorImage_NAME.png and grayImage_NAME.png, and the player's own
  // drawing as NAME.png.
  std::filesystem::path DataFile(const std::string& name) const { return folder_ / "data" / name; }

  // A missing object counts as hidden, and only the object's own switch is read, so an inactive
  // parent makes no difference.
  static bool Shown(const GameObject* object) { return object && object->activeSelf(); }
};

TEST_F(LibraryItemTest, DownloadsOnceAndCachesBothImagesAsPng) {
  DemoStore& store = StartStore({{"llama"}});
  LibraryItem* tile = CatalogueTile({"llama"}, store);
  EXPECT_EQ(StoreRequests("/images/"), 2);
  for (const char* file : {"colorImage_llama.png", "grayImage_llama.png"}) {
    const auto cached = ImageCodec::DecodeFile(DataFile(file));
    ASSERT_TRUE(cached) << file;
    EXPECT_EQ(cached->width(), 4);
  }
  ASSERT_TRUE(tile->colorImage && tile->grayImage);
  EXPECT_EQ(tile->colorImage->GetPixel32(0, 0), Picture("llama", false).GetPixel32(0, 0));
  // The colour image is loaded as well, but a picture with status "none" shows its grey one.
  EXPECT_EQ(ShownPixel(tile), Picture("llama", true).GetPixel32(0, 0));
  EXPECT_EQ(tile->itemStatus, "none");
  EXPECT_TRUE(tile->initialized);

  // Cached files win over the store, which is not asked again.
  WritePng(DataFile("colorImage_llama.png"), Picture("other", false));
  // The cached files now hold a different picture than the store offers under this name, so the
  // shown pixel reveals which source was used.
  WritePng(DataFile("grayImage_llama.png"), Picture("other", true));
  LibraryItem* again = CatalogueTile({"llama"}, store);
  EXPECT_EQ(StoreRequests("/images/"), 2);
  EXPECT_EQ(ShownPixel(again), Picture("other", true).GetPixel32(0, 0));
}

TEST_F(LibraryItemTest, ImagesShowPointSampledSquareAtNineTenthsOfTheCell) {
  LibraryItem* tile = PictureTile("fox");
  const Sprite& sprite = tile->image->sprite();
  ASSERT_TRUE(sprite.texture);
  EXPECT_EQ(sprite.texture->filter, FilterMode::Point);
  EXPECT_EQ(sprite.pixelsPerUnit, 100);
  // The image fills nine tenths of the cell in both directions, which leaves a margin of a
  // twentieth on each side around the centred pivot.
  EXPECT_EQ(tile->image->rectTransform()->sizeDelta, (Vec2{0.9f * kCellSize, 0.9f * kCellSize}));
  EXPECT_EQ(tile->image->rectTransform()->pivot, (Vec2{0.5f, 0.5f}));
}

TEST_F(LibraryItemTest, ImagesThatNeverArriveKeepAFetchedTileOutOfThePages) {
  struct Case {
    ImageFault fault;
    const char* what;
  };
  const Case cases[] = {
      {ImageFault::NotFound, "404"}, {ImageFault::Html, "html"}, {ImageFault::Truncated, "truncated"}};
  for (const Case& c : cases) {
    Restart();
    // The loop variable must stay a reference: its address minus the array's start gives the
    // index, and so the names pic0, pic1 and pic2. A fresh name per fault keeps one case's files
    // and keys out of the next.
    const std::string name = std::string("pic") + std::to_string(&c - cases);
    DemoStore& store = StartStore({{name}});
    store.SetFaults(StoreFaults{.imageFault = c.fault});
    Fetch(store.CatalogueUrl());
    // A tile without its images stays in the holding container and never reaches its page.
    const auto waiting = Tiles(controller_->catalogueParts.downloadObjsTr);
    ASSERT_EQ(waiting.size(), 1u) << c.what;
    EXPECT_TRUE(Tiles(Page(0)).empty()) << c.what;
    EXPECT_FALSE(waiting[0]->colorImage || waiting[0]->grayImage) << c.what;
    // A rejected answer must not be written under the cache names, because a later start reads
    // those files before it asks the store.
    EXPECT_FALSE(std::filesystem::exists(DataFile("colorImage_" + name + ".png"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(DataFile("grayImage_" + name + ".png"))) << c.what;

    // A tap on it is logged and opens nothing.
    const int notReady = LinesWith("is not ready");
    waiting[0]->OnClick();
    EXPECT_EQ(LinesWith("is not ready"), notReady + 1) << c.what;
    EXPECT_TRUE(StateOfGame::libObjName.empty()) << c.what;
  }
}

TEST_F(LibraryItemTest, ANonSquarePairMakesATileButTheBoardRefusesIt) {
  DemoStore& store = StartStore({{"wide"}});
  store.SetFaults(StoreFaults{.imageFault = ImageFault::NotSquare});
  Fetch(store.CatalogueUrl());
  const auto tiles = Tiles(Page(0));
  ASSERT_EQ(tiles.size(), 1u);
  ASSERT_TRUE(tiles[0]->colorImage && tiles[0]->grayImage);
  EXPECT_EQ(tiles[0]->colorImage->width(), 6);
  // The tile accepts the 6 pixel wide pair, and the refusal comes from OpenPicture, which leaves
  // StateOfGame without a picture name.
  EXPECT_FALSE(controller_->OpenPicture(tiles[0]->itemName, tiles[0]->colorImage, tiles[0]->grayImage, tiles[0]));
  EXPECT_TRUE(StateOfGame::libObjName.empty());
}

TEST_F(LibraryItemTest, FetchedTileWaitsInTheHoldingContainerForItsSecondImage) {
  DemoStore& store = StartStore({{"owl", "nat"}});
  WritePng(DataFile("colorImage_owl.png"), Picture("owl", false));  // one image already cached
  // The delay keeps the grey image on its way long enough to catch the tile between its first and
  // second image.
  store.SetFaults(StoreFaults{.delay = std::chrono::milliseconds(300)});
  // The sync is started directly and the wait ends as soon as a tile turns up, because settling
  // here would skip the half-loaded state under test.
  controller_->catalogueSync().GetDataFromServer(store.CatalogueUrl());
  ASSERT_TRUE(tests::WaitForWork(eng_, [&] { return !Tiles(controller_->catalogueParts.downloadObjsTr).empty(); }));
  LibraryItem* tile = Tiles(controller_->catalogueParts.downloadObjsTr)[0];
  EXPECT_TRUE(tile->colorImage);
  EXPECT_FALSE(tile->grayImage);
  // While the tile waits, its destination is remembered in transfToParent; the category "nat"
  // leads to page 6. The move clears the pointer, so null afterwards means that nothing is left to
  // move.
  EXPECT_EQ(tile->transfToParent, Page(6));
  EXPECT_TRUE(Tiles(Page(6)).empty());
  Settle();
  EXPECT_EQ(tile->gameObject()->parent(), Page(6));
  EXPECT_EQ(tile->transfToParent, nullptr);
  EXPECT_TRUE(controller_->catalogueParts.downloadObjsTr->children().empty());
  EXPECT_EQ(ShownPixel(tile), Picture("owl", true).GetPixel32(0, 0));
}

TEST_F(LibraryItemTest, NewBadgeShowsUntilThePictureIsOpenedOnceAcrossRestarts) {
  DemoStore& store = StartStore({{"llama"}});
  Fetch(store.CatalogueUrl());
  ASSERT_EQ(TilesNamed("llama").size(), 1u);
  EXPECT_TRUE(Shown(TilesNamed("llama")[0]->newIs));
  // The key is "newUnlocked" followed by the name. It holds 1 while the picture is new and 0 once
  // seen, and the fallback of -1 stands for no key at all.
  EXPECT_EQ(PlayerPrefs::GetInt("newUnlocked"
                                "llama",
                                -1),
            1);

  // No fetch follows this restart, so the badge has to come back from the stored key and the saved
  // library alone.
  Restart();
  controller_->catalogueSync().PlaceLibrary();
  Settle();
  ASSERT_EQ(TilesNamed("llama").size(), 1u);
  EXPECT_TRUE(Shown(TilesNamed("llama")[0]->newIs));

  PlayerPrefs::SetInt(
      "newUnlocked"
      "llama",
      0);  // what opening the picture stores
  // Two starts, each with a placing and a fetch, make sure that neither step writes the 1 back
  // over the stored 0.
  for (int start = 0; start < 2; ++start) {
    Restart();
    controller_->catalogueSync().PlaceLibrary();
    Fetch(store.CatalogueUrl());
    ASSERT_EQ(TilesNamed("llama").size(), 1u);
    EXPECT_FALSE(Shown(TilesNamed("llama")[0]->newIs));
    EXPECT_EQ(PlayerPrefs::GetInt("newUnlocked"
                                  "llama",
                                  -1),
              0);
  }
  // A built-in picture never counts as new.
  EXPECT_FALSE(Shown(PictureTile("fox")->newIs));
  EXPECT_FALSE(
      PlayerPrefs::HasKey("newUnlocked"
                          "fox"));
}

TEST_F(LibraryItemTest, ProgressDecidesTheImage) {
  // One flat colour fills the drawing, so its corner pixel is enough to recognise it on the tile.
  const Texture drawing = [] {
    Texture t(4, 4);
    t.Fill({1, 2, 3, 255});
    return t;
  }();
  struct Case {
    const char* what;
    const char* status;  // nullptr: no key
    // Says what lies on disk as the player's drawing: no file, a readable one, or bytes that do
    // not decode.
    enum { None, Good, Broken } drawingFile;
    Color32 shown;
    bool finished;
  };
  const Color32 grey = Picture("pic", true).GetPixel32(0, 0);
  const Color32 colour = Picture("pic", false).GetPixel32(0, 0);
  // The drawing is shown only while the status is "painting" and the file can be read; otherwise
  // the grey image takes its place. A complete picture shows its colour image even though a good
  // drawing exists.
  const Case cases[] = {
      {"never started", nullptr, Case::None, grey, false},
      {"painting", "painting", Case::Good, drawing.GetPixel32(0, 0), false},
      {"painting, drawing lost", "painting", Case::None, grey, false},
      {"painting, drawing broken", "painting", Case::Broken, grey, false},
      {"complete", "complete", Case::Good, colour, true},
  };
  for (const Case& c : cases) {
    // The cases share the name "pic", so the key and the drawing left by the previous one are
    // removed first.
    PlayerPrefs::DeleteKey("item_status_pic");
    if (c.status) PlayerPrefs::SetString("item_status_pic", c.status);
    DataFolder::Delete(DataFile("pic.png"));
    if (c.drawingFile == Case::Good) WritePng(DataFile("pic.png"), drawing);
    if (c.drawingFile == Case::Broken) DataFolder::WriteAll(DataFile("pic.png"), std::string_view("\x89PNG broken"));
    const int lines = static_cast<int>(log_.lines().size());
    LibraryItem* tile = PictureTile("pic");
    EXPECT_EQ(tile->itemStatus, c.status ? c.status : "none") << c.what;
    EXPECT_EQ(ShownPixel(tile), c.shown) << c.what;
    EXPECT_EQ(tile->image->sprite().texture->filter, FilterMode::Point) << c.what;
    EXPECT_EQ(Shown(tile->finishedIs), c.finished) << c.what;
    // Only a started picture without a usable drawing is worth a log line: the lost and the broken
    // file give one each, while "never started" has no file either and gives none.
    const bool fellBack = c.status && std::string(c.status) == "painting" && c.drawingFile != Case::Good;
    EXPECT_EQ(static_cast<int>(log_.lines().size()) - lines, fellBack ? 1 : 0) << c.what << "\n" << log_.text();
  }
}

TEST_F(LibraryItemTest, MarkingDrawnAndUndrawnKeepsStatusWorksAndImage) {
  // Another picture is already in the works list, to show that adding and removing "fox" leaves
  // "owl" alone.
  PlayerPrefs::SetString("mywork_items", "owl");
  LibraryItem* tile = PictureTile("fox");
  tile->MarkDrawed();
  // Marking twice must not list the picture twice: the works stay "owl|fox".
  tile->MarkDrawed();
  EXPECT_EQ(PlayerPrefs::GetString("item_status_fox"), "complete");
  EXPECT_EQ(PlayerPrefs::GetString("mywork_items"), "owl|fox");
  EXPECT_EQ(ShownPixel(tile), Picture("fox", false).GetPixel32(0, 0));
  // The image changes as soon as the tile is marked, whereas the finished badge is checked after
  // the tile has been switched off and on.
  Reactivate(tile);
  EXPECT_TRUE(Shown(tile->finishedIs));
  tile->MarkUnDrawed();
  EXPECT_FALSE(Shown(tile->finishedIs));
  // The key is removed and not set to "none"; a tile that finds no key reads its status as "none"
  // anyway.
  EXPECT_FALSE(PlayerPrefs::HasKey("item_status_fox"));
  EXPECT_EQ(PlayerPrefs::GetString("mywork_items"), "owl");
  EXPECT_EQ(ShownPixel(tile), Picture("fox", true).GetPixel32(0, 0));
}

TEST_F(LibraryItemTest, ChallengeKShowsOnlyAfterKChallengesWon) {
  // With one win, the challenges at positions 0 and 1 show and the one at position 2 stays hidden.
  // Position 3 would be hidden too, but its own win below overrides the order.
  PlayerPrefs::SetInt("Challenge", 1);
  std::vector<LibraryItem*> tiles;
  for (const char* name : {"ch0", "ch1", "ch2", "ch3"}) {
    LibraryItem* tile = NewTile();
    tile->gameObject()->SetName(std::string("tile_") + name);
    tile->colorImage = std::make_shared<Texture>(Picture(name, false));
    tile->grayImage = std::make_shared<Texture>(Picture(name, true));
    tile->itemName = name;
    tile->isItChalenge = true;
    tiles.push_back(tile);
  }
  CUtils::SetBool("chalengeComplete_ch3", true);  // a won challenge shows wherever it is
  // The tiles go onto the page in list order, which gives ch0 to ch3 the positions 0 to 3 that the
  // rule compares with the number of wins.
  for (LibraryItem* tile : tiles) Place(tile, Page(kChallengePage));
  EXPECT_TRUE(tiles[0]->gameObject()->activeSelf());
  EXPECT_TRUE(tiles[1]->gameObject()->activeSelf());
  EXPECT_FALSE(tiles[2]->gameObject()->activeSelf());
  EXPECT_TRUE(tiles[3]->gameObject()->activeSelf());
  // The line carries the object's name and its position, which is why the objects were renamed
  // above.
  EXPECT_EQ(LinesWith("tile_ch2 - 2"), 1);
  EXPECT_TRUE(Shown(tiles[1]->chalengeGo));
  // A won challenge loses its challenge flag and badge and is then treated as an ordinary picture.
  EXPECT_FALSE(tiles[3]->isItChalenge);
  EXPECT_FALSE(Shown(tiles[3]->chalengeGo));

  // Winning one more opens the next when the page is shown again.
  PlayerPrefs::SetInt("Challenge", 2);
  // Switching the tile on makes it check the order again, and with two wins position 2 is now
  // allowed, so it stays on.
  tiles[2]->gameObject()->SetActive(true);
  EXPECT_TRUE(tiles[2]->gameObject()->activeSelf());
}

TEST_F(LibraryItemTest, LinkTilesOpenOnlyWebAddressesAndNeverTheBoard) {
  DemoStore& store = StartStore({{"ad"}});
  struct Case {
    const char* url;
    bool opened;
  };
  // A web scheme alone is not enough: the last address starts with https but has a line break
  // inside and is refused, as is the empty one.
  const Case cases[] = {{"https://example.org/sale", true},
                        {"http://example.org", true},
                        {"javascript:alert(1)", false},
                        {"file:///etc/passwd", false},
                        {"", false},
                        {"https://x\n.org", false}};
  for (const Case& c : cases) {
    UrlOpener::ClearRequests();
    LibraryItem* tile = CatalogueTile({"ad", "pop", false, true, c.url}, store);
    ASSERT_TRUE(tile->isItWithUrl);
    tile->OnClick();
    EXPECT_EQ(UrlOpener::requests().size(), c.opened ? 1u : 0u) << c.url;
    if (c.opened) {
      EXPECT_EQ(UrlOpener::requests()[0], c.url);
    }
    // Whether or not its address was opened, a link tile hands no picture to the board.
    EXPECT_TRUE(StateOfGame::libObjName.empty()) << c.url;
  }
}

TEST_F(LibraryItemTest, UnsafeNamesTouchNoKeyNoFileAndNoStore) {
  DemoStore& store = StartStore({{"fine"}});
  // The names cover path separators, a parent folder, a control character, the empty name and "|",
  // which separates the entries of the works list.
  for (const char* name : {"../../evil", "a/b", "", "x|y", "tab\there", ".."}) {
    const int lines = static_cast<int>(log_.lines().size());
    LItem item;
    item.itemName = name;
    // The addresses point to a picture the store really has, so the name is the only reason left
    // to refuse the tile.
    item.colorImageUrl = store.BaseUrl() + "/images/color/fine.png";
    item.grayImageUrl = store.BaseUrl() + "/images/gray/fine.png";
    LibraryItem* fromCatalogue = NewTile();
    fromCatalogue->lItem = item;
    Place(fromCatalogue, Page(0));
    fromCatalogue->OnClick();

    // The second tile brings its images along, so there is nothing to fetch and the name check has
    // to hold without a download.
    LibraryItem* withImages = NewTile();
    withImages->colorImage = std::make_shared<Texture>(Picture("fine", false));
    withImages->grayImage = std::make_shared<Texture>(Picture("fine", true));
    withImages->itemName = name;
    Place(withImages, Page(0));
    withImages->MarkDrawed();
    withImages->OnClick();
    Settle();

    // Two lines for the two tiles together, although both are also tapped and one is marked as
    // drawn: the later calls add nothing to the log.
    EXPECT_EQ(static_cast<int>(log_.lines().size()) - lines, 2) << name << "\n" << log_.text();
    EXPECT_FALSE(fromCatalogue->initialized || withImages->initialized) << name;
    // The refused name is not even copied from lItem to the tile.
    EXPECT_TRUE(fromCatalogue->itemName.empty()) << name;
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string("newUnlocked") + name)) << name;
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string("item_status_") + name)) << name;
    EXPECT_FALSE(PlayerPrefs::HasKey("mywork_items")) << name;
    EXPECT_TRUE(StateOfGame::libObjName.empty()) << name;
  }
  EXPECT_EQ(StoreRequests(), 0);
  // The existence check has to come first, because is_empty throws for a path that does not exist.
  EXPECT_TRUE(!std::filesystem::exists(folder_ / "data") || std::filesystem::is_empty(folder_ / "data"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "evil"));
}

TEST_F(LibraryItemTest, SecondStartOfflineShowsFetchedPicturesFromTheCache) {
  DemoStore& store = StartStore({{"llama", "pop"}, {"moon", "nat"}});
  config_->jsonUrl = store.CatalogueUrl();
  controller_->catalogueSync().PlaceLibrary();
  controller_->catalogueSync().GetDataFromServer(controller_->catalogueSync().StartAddress());
  Settle();
  ASSERT_EQ(Tiles(Page(0)).size(), 1u);
  // Requests made by the first start are the baseline; the offline start must leave this number
  // unchanged.
  const int contacts = StoreRequests();

  // One picture's files are lost: offline it is not downloaded again.
  DataFolder::Delete(DataFile("grayImage_moon.png"));

  Restart();
  // The second start has its address in jsonUrlTwo where the first used jsonUrl, and StartAddress
  // is asked for it in both.
  config_->jsonUrlTwo = store.CatalogueUrl();
  Network::SetOverride(false);
  controller_->catalogueSync().PlaceLibrary();
  controller_->catalogueSync().GetDataFromServer(controller_->catalogueSync().StartAddress());
  Settle();
  EXPECT_EQ(StoreRequests(), contacts);
  EXPECT_EQ(controller_->catalogueParts.allObjs, (Names{"llama", "moon"}));
  ASSERT_EQ(TilesNamed("llama").size(), 1u);
  LibraryItem* llama = TilesNamed("llama")[0];
  EXPECT_EQ(ShownPixel(llama), Picture("llama", true).GetPixel32(0, 0));
  EXPECT_TRUE(llama->colorImage && llama->grayImage);
  ASSERT_EQ(TilesNamed("moon").size(), 1u);
  // The picture with the lost file still gets its tile, but without a grey image, and the file is
  // not created again.
  EXPECT_FALSE(TilesNamed("moon")[0]->grayImage);
  EXPECT_FALSE(std::filesystem::exists(DataFile("grayImage_moon.png")));
  // After the two starts the stored "open" count stands at 2.
  EXPECT_EQ(PlayerPrefs::GetInt("open"), 2);
}

}  // namespace
}  // namespace catalogue_test
