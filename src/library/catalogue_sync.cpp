#include "library/catalogue_sync.h"

#include <algorithm>
#include <limits>

#include "library/built_in_source.h"
#include "library/catalogue_parts.h"
#include "library/content_container.h"
#include "library/library_item.h"
#include "library/library_pages.h"
#include "library/pending_tiles.h"
#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/loop/worker_threads.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/web/http_client.h"
#include "platform/web/network.h"
#include "services/c_utils.h"
#include "services/game_config.h"
#include "services/picture_titles.h"
#include "services/saved_state.h"

using engine::PlayerPrefs;

namespace {

using saved_state::kOpenCounterKey;
constexpr const char* kFetchError = "Error: GetDataFromServer - ";

// Built-in picture i goes to the page filling the named grid field for i in
// [first, last]; rows are placed in this order.
struct BuiltInRange {
  size_t first, last;
  int page;
};
constexpr BuiltInRange Range(size_t first, size_t last, engine::GridLayoutGroup* CatalogueParts::*grid) {
  return {first, last, LibraryPages::IndexOf(grid)};
}
constexpr BuiltInRange kBuiltInTable[] = {
    Range(0, 47, &CatalogueParts::contentLayout),          Range(213, 239, &CatalogueParts::contentLayout),
    Range(48, 60, &CatalogueParts::contentLayoutNew),      Range(188, 212, &CatalogueParts::contentLayoutNew),
    Range(61, 77, &CatalogueParts::contentLayoutSeven),    Range(78, 83, &CatalogueParts::contentLayoutFive),
    Range(84, 110, &CatalogueParts::contentLayoutSix),     Range(111, 126, &CatalogueParts::contentLayoutFore),
    Range(127, 141, &CatalogueParts::contentLayoutEight),  Range(142, 156, &CatalogueParts::contentLayoutThree),
    Range(157, 187, &CatalogueParts::contentLayoutNine),   Range(240, 256, &CatalogueParts::contentLayoutTen),
    Range(257, 263, &CatalogueParts::contentLayoutEleven),
};
static_assert(
    [] {
      for (const BuiltInRange& range : kBuiltInTable) {
        if (range.page < 0) return false;
      }
      return true;
    }(),
    "every built-in range names a page's grid");

int PageOf(const LItem& entry) { return LibraryPages::OfCategory(entry.category); }
bool OnChallengePage(const LItem& entry) { return LibraryPages::IsChallengePage(PageOf(entry)); }
// A cached or fetched tile goes to the front of its page when new tiles go
// to the top, except on the challenge page.
bool GoesToFront(const LItem& entry) { return GameConfig::NewTilesGoToTop() && !OnChallengePage(entry); }

constexpr const char* kTileStandName = "Tile stand";

// A cached entry's two files and, once decoded, its images.
struct CachedPair {
  std::string colour, grey;
  std::shared_ptr<engine::Texture> colourImage, greyImage;
};

// False when the name cannot reach a file or either file is missing.
bool FindCachedFiles(const std::string& name, CachedPair& pair) {
  if (!CUtils::IsSafePictureName(name)) return false;
  const std::string colour = saved_state::ColorImageFile(name), grey = saved_state::GrayImageFile(name);
  if (!CUtils::IsSafeFileName(colour) || !CUtils::IsSafeFileName(grey)) return false;
  pair.colour = CUtils::GetLocalPath(colour);
  pair.grey = CUtils::GetLocalPath(grey);
  return engine::DataFolder::Exists(pair.colour) && engine::DataFolder::Exists(pair.grey);
}

// Each thread decodes its own pairs, which no other touches; a file that does
// not decode is left to the tile, which logs it and fetches it again.
void DecodeCachedPairs(std::span<CachedPair* const> pairs) {
  engine::WorkerThreads::ParallelFor(static_cast<int>(pairs.size()), [&](int begin, int end) {
    for (int k = begin; k < end; ++k) {
      CachedPair& pair = *pairs[k];
      auto colour = engine::ImageCodec::DecodeFile(pair.colour);
      auto grey = colour ? engine::ImageCodec::DecodeFile(pair.grey) : std::nullopt;
      if (!colour || !grey) continue;
      pair.colourImage = std::make_shared<engine::Texture>(std::move(*colour));
      pair.greyImage = std::make_shared<engine::Texture>(std::move(*grey));
    }
  });
}

}  // namespace

TileSight& CatalogueSync::Sight() {
  if (auto* sight = owner_.gameObject()->GetComponent<TileSight>()) return *sight;
  auto* sight = owner_.gameObject()->AddComponent<TileSight>();
  sight->SetPrepare([this](std::span<const TileSight::Waiting> tiles) { PrepareForSight(tiles); });
  return *sight;
}

void CatalogueSync::PrepareForSight(std::span<const TileSight::Waiting> tiles) {
  std::vector<size_t> builtIn;
  std::vector<CachedPair> pairs(tiles.size());
  std::vector<CachedPair*> found;
  for (size_t k = 0; k < tiles.size(); ++k) {
    LibraryItem* tile = tiles[k].tile;
    if (tiles[k].builtIn != TileSight::kNotBuiltIn) {
      builtIn.push_back(tiles[k].builtIn);
    } else if (tile->lItem && tile->itemName.empty() && !(tile->cachedColour && tile->cachedGrey) &&
               FindCachedFiles(tile->lItem->itemName, pairs[k])) {
      found.push_back(&pairs[k]);
    }
  }
  if (parts_.builtInSource) parts_.builtInSource->FillAll(builtIn, parts_.coloredSprites, parts_.noColoredSprites);
  DecodeCachedPairs(found);
  for (size_t k = 0; k < tiles.size(); ++k) {
    if (!pairs[k].colourImage || !pairs[k].greyImage) continue;
    tiles[k].tile->cachedColour = std::move(pairs[k].colourImage);
    tiles[k].tile->cachedGrey = std::move(pairs[k].greyImage);
  }
}

// The tile is switched off for the move, so its set-up runs once, in its place.
void CatalogueSync::PutTile(engine::GameObject* tile, engine::GameObject* parent, bool atFront) {
  tile->SetActive(false);
  tile->SetParent(parent);
  if (atFront)
    tile->SetAsFirstSibling();
  else
    tile->SetAsLastSibling();
  tile->SetActive(true);
}

engine::GameObject* CatalogueSync::TileStand() {
  if (engine::GameObject* stand = owner_.gameObject()->FindChild(kTileStandName)) return stand;
  engine::GameObject* stand = engine::GameObject::Create(kTileStandName, owner_.gameObject());
  stand->SetActive(false);
  return stand;
}

LibraryItem* CatalogueSync::MakeTile() {
  engine::GameObject* tileObject = parts_.tileTemplate ? parts_.tileTemplate(TileStand()) : nullptr;
  LibraryItem* tile = tileObject ? tileObject->GetComponent<LibraryItem>() : nullptr;
  if (!tile) {
    engine::Log::Error("Picture not placed: the tile template made no library tile");
    return nullptr;
  }
  tileObject->transform().localScale = {1, 1, 1};
  return tile;
}

std::vector<LItem> CatalogueSync::GetLibraryObjs(std::string_view datas) const {
  auto catalogue = LItems::Parse(datas);
  return catalogue ? std::move(catalogue->items) : std::vector<LItem>{};
}

std::vector<CatalogueSync::Playable> CatalogueSync::PlayablePictures() const {
  const int level = ContentContainer::StoredLevel();
  std::vector<Playable> pictures;
  for (const BuiltInRange& range : kBuiltInTable) {
    if (LibraryPages::IsChallengePage(range.page) || level < LibraryPages::kAll[range.page].opensAtLevel) continue;
    for (size_t i = range.first; i <= range.last && i < parts_.builtInNames.size(); ++i) {
      if (i < parts_.toChallenge.size() && parts_.toChallenge[i]) continue;
      pictures.push_back({parts_.builtInNames[i], std::nullopt});
    }
  }
  for (LItem& entry : GetDownloadedObjs()) {
    if (entry.challenge || entry.withUrl || OnChallengePage(entry)) continue;
    const auto same = [&](const Playable& p) { return p.name == entry.itemName; };
    if (std::find_if(pictures.begin(), pictures.end(), same) != pictures.end()) continue;
    pictures.push_back({entry.itemName, std::move(entry)});
  }
  return pictures;
}

LibraryItem* CatalogueSync::MakeTileFor(const Playable& picture) {
  if (!CUtils::IsSafePictureName(picture.name)) return nullptr;
  LibraryItem* item = MakeTile();
  if (!item) return nullptr;
  if (picture.entry) {
    item->lItem = picture.entry;
    return item;
  }
  item->itemName = picture.name;
  const auto& names = parts_.builtInNames;
  const size_t k = static_cast<size_t>(std::find(names.begin(), names.end(), picture.name) - names.begin());
  if (k >= names.size()) return item;
  if (parts_.builtInSource) parts_.builtInSource->Fill(k, parts_.coloredSprites, parts_.noColoredSprites);
  if (k < parts_.coloredSprites.size() && k < parts_.noColoredSprites.size() && parts_.coloredSprites[k] &&
      parts_.noColoredSprites[k]) {
    item->SetColorImage(parts_.coloredSprites[k]);
    item->ApplyNoColorImage(parts_.noColoredSprites[k]);
  }
  return item;
}

std::vector<LItem> CatalogueSync::GetDownloadedObjs() const {
  if (!PlayerPrefs::HasKey(CatalogueParts::MyKeyofPref)) return {};
  return GetLibraryObjs(PlayerPrefs::GetString(CatalogueParts::MyKeyofPref));
}

std::optional<int> CatalogueSync::ChallengeOf(const std::string& name) const {
  const auto& names = parts_.builtInNames;
  if (const auto found = std::find(names.begin(), names.end(), name); found != names.end()) {
    const size_t i = static_cast<size_t>(found - names.begin());
    if (i < parts_.toChallenge.size() && parts_.toChallenge[i]) return 0;
    return std::nullopt;
  }
  for (const LItem& entry : GetDownloadedObjs()) {
    if (entry.itemName == name && entry.challenge) return entry.time;
  }
  return std::nullopt;
}

void CatalogueSync::GetDataFromServer(const std::string& url) {
  if (url.empty()) return;
  owner_.StartRoutine(FetchCatalogue(url));
}

engine::Routine CatalogueSync::FetchCatalogue(std::string url) {
  if (!engine::Network::IsReachable()) {
    engine::Log::Warning(std::string(kFetchError) + "no network");
    co_return;
  }
  // The key travels only in the header; the client never logs headers.
  engine::HttpHeader key{"secret-key", GameConfig::instance ? GameConfig::instance->accessKey() : std::string()};
  auto request = engine::HttpClient::Shared().Get(
      url, std::move(key),
      engine::HttpOptions{
          .timeoutSeconds = parts_.catalogueTimeoutSeconds, .maxBytes = LItems::kMaxDocumentBytes, .urgent = true});
  co_await engine::UntilDone(*request);
  if (!request->error().empty()) {
    engine::Log::Warning(kFetchError + request->error());
    co_return;
  }
  const std::string& document = request->text();
  if (document.empty()) co_return;
  const std::vector<LItem> entries = GetLibraryObjs(document);
  if (entries.empty()) co_return;
  PlayerPrefs::SetString(CatalogueParts::MyKeyofPref, document);
  PlayerPrefs::Save();
  // Another fetch may have finished meanwhile; allObjs keeps its names single.
  for (const LItem& entry : entries) {
    if (std::find(parts_.allObjs.begin(), parts_.allObjs.end(), entry.itemName) != parts_.allObjs.end()) continue;
    AddObjToHome(entry, true);
    parts_.allObjs.push_back(entry.itemName);
  }
}

void CatalogueSync::AddObjToHome(const LItem& lObj, bool downoloadedIs) {
  PlaceEntry(lObj, downoloadedIs, {}, {}, false);
}

LibraryItem* CatalogueSync::PlaceEntry(const LItem& lObj, bool downoloadedIs, std::shared_ptr<engine::Texture> colour,
                                       std::shared_ptr<engine::Texture> grey, bool waitForSight) {
  engine::GridLayoutGroup* grid = parts_.PageGrids()[PageOf(lObj)];
  engine::GameObject* holder = downoloadedIs ? parts_.downloadObjsTr : (grid ? grid->gameObject() : nullptr);
  if (!grid || !holder) {
    engine::Log::Warning("Catalogue picture not placed: the library screen has no page for it");
    return nullptr;
  }
  LibraryItem* tile = MakeTile();
  if (!tile) return nullptr;
  tile->lItem = lObj;
  PictureTitles::Set(lObj.itemName, lObj.title);
  tile->cachedColour = std::move(colour);
  tile->cachedGrey = std::move(grey);
  tile->waitingForSight = waitForSight;
  if (downoloadedIs) {
    // The tile moves itself to its page once both images are in.
    tile->transfToParent = grid->gameObject();
    PutTile(tile->gameObject(), holder, false);
  } else {
    PutTile(tile->gameObject(), holder, GoesToFront(lObj));
  }
  if (waitForSight) Sight().Add({tile, grid, TileSight::kNotBuiltIn});
  return tile;
}

// How many tiles from the front of each grid are set up before the first
// frame: those its first screen can show, on the page on show; every tile of
// a hidden page, which sets its tiles up when first shown.
std::vector<size_t> CatalogueSync::FirstSights() const {
  const auto grids = parts_.PageGrids();
  std::vector<size_t> sights(grids.size(), std::numeric_limits<size_t>::max());
  if (!tilesWaitForSight) return sights;
  for (size_t page = 0; page < grids.size(); ++page) {
    if (grids[page] && grids[page]->gameObject()->activeInHierarchy())
      sights[page] = TileSight::FirstSight(grids[page]);
  }
  return sights;
}

void CatalogueSync::PlaceLibrary() {
  const auto grids = parts_.PageGrids();
  const std::vector<size_t> sights = FirstSights();
  std::vector<LItem> entries = GetDownloadedObjs();
  // The cached tiles that will stand before the built-in ones push them down.
  std::vector<size_t> ahead(grids.size(), 0);
  for (const LItem& entry : entries) {
    if (GoesToFront(entry)) ++ahead[PageOf(entry)];
  }
  BuiltInSource* source = parts_.builtInSource.get();
  auto held = [this](size_t i) {
    return i < parts_.coloredSprites.size() && i < parts_.noColoredSprites.size() && parts_.coloredSprites[i] &&
           parts_.noColoredSprites[i];
  };
  auto name = [this](size_t i) { return i < parts_.builtInNames.size() ? parts_.builtInNames[i] : std::string(); };
  auto placed = [&](size_t i) { return (held(i) || (source && source->Has(i))) && CUtils::IsSafePictureName(name(i)); };
  auto challenge = [this](size_t i) { return i < parts_.toChallenge.size() && parts_.toChallenge[i]; };
  // A challenge is set up at once wherever it is: its set-up may hide it,
  // which moves the tiles after it.
  auto waits = [&](int page, size_t position, size_t i) {
    return position + ahead[page] >= sights[page] && !challenge(i);
  };
  if (source) {
    // The pictures the page on show shows first are decoded together, on
    // every processor; the others when they come near the view or their
    // page is first shown.
    std::vector<size_t> shown;
    std::vector<size_t> positions(grids.size(), 0);
    for (size_t page = 0; page < grids.size(); ++page)
      positions[page] = grids[page] ? grids[page]->gameObject()->childCount() : 0;
    for (const BuiltInRange& range : kBuiltInTable) {
      engine::GridLayoutGroup* grid = grids[range.page];
      if (!grid || !grid->gameObject()->activeInHierarchy()) continue;
      for (size_t i = range.first; i <= range.last; ++i) {
        if (!placed(i)) continue;
        if (!waits(range.page, positions[range.page]++, i)) shown.push_back(i);
      }
    }
    source->FillAll(shown, parts_.coloredSprites, parts_.noColoredSprites);
  }
  for (const BuiltInRange& range : kBuiltInTable) {
    engine::GridLayoutGroup* grid = grids[range.page];
    if (!grid) continue;
    for (size_t i = range.first; i <= range.last; ++i) {
      const bool now = held(i);
      if (!now && !(source && source->Has(i))) continue;
      if (!CUtils::IsSafePictureName(name(i))) {
        engine::Log::Warning("Built-in picture " + std::to_string(i) + " skipped: its name is not usable");
        continue;
      }
      LibraryItem* tile = MakeTile();
      if (!tile) return;
      if (now) {
        tile->colorImage = parts_.coloredSprites[i];
        tile->grayImage = parts_.noColoredSprites[i];
      } else {
        tile->fetchImages = [parts = &parts_, i](LibraryItem& shown) {
          if (!parts->builtInSource || !parts->builtInSource->Fill(i, parts->coloredSprites, parts->noColoredSprites)) {
            return;
          }
          shown.colorImage = parts->coloredSprites[i];
          shown.grayImage = parts->noColoredSprites[i];
        };
      }
      tile->itemName = name(i);
      tile->isItChalenge = challenge(i);
      tile->waitingForSight =
          grid->gameObject()->activeInHierarchy() && waits(range.page, grid->gameObject()->childCount(), i);
      PutTile(tile->gameObject(), grid->gameObject(), false);
      if (tile->waitingForSight) Sight().Add({tile, grid, i});
      parts_.allObjs.push_back(name(i));
    }
  }
  // Cached entries are not checked against allObjs: one named like a
  // built-in picture gets a tile of its own.
  PlaceCachedEntries(std::move(entries));
}

void CatalogueSync::PlaceCachedEntries(std::vector<LItem> entries) {
  const auto grids = parts_.PageGrids();
  const std::vector<size_t> sights = FirstSights();
  // Where each entry's tile stands once all are placed: entries put at the
  // front end up before the page's other tiles, the last one first; the
  // others after them, in order.
  std::vector<size_t> fronts(grids.size(), 0), ends(grids.size(), 0);
  for (const LItem& entry : entries) {
    if (GoesToFront(entry)) ++fronts[PageOf(entry)];
  }
  const std::vector<size_t> allFronts = fronts;
  std::vector<CachedPair> pairs(entries.size());
  std::vector<bool> waits(entries.size(), false);
  std::vector<CachedPair*> onShow;
  for (size_t e = 0; e < entries.size(); ++e) {
    const int page = PageOf(entries[e]);
    engine::GridLayoutGroup* grid = grids[page];
    if (!grid || !grid->gameObject()->activeInHierarchy()) continue;
    const size_t position =
        GoesToFront(entries[e]) ? --fronts[page] : grid->gameObject()->childCount() + allFronts[page] + ends[page]++;
    // A challenge is set up at once: its set-up may hide it.
    waits[e] = position >= sights[page] && !entries[e].challenge && !OnChallengePage(entries[e]);
    if (!waits[e] && FindCachedFiles(entries[e].itemName, pairs[e])) onShow.push_back(&pairs[e]);
  }
  DecodeCachedPairs(onShow);
  const std::vector<PendingTiles*> pending = PendingPages(entries);
  std::vector<engine::GameObject*> firsts(grids.size(), nullptr);
  for (size_t page = 0; page < grids.size(); ++page) {
    if (pending[page]) firsts[page] = grids[page]->gameObject()->child(0);
  }
  for (size_t e = 0; e < entries.size(); ++e) {
    const int page = PageOf(entries[e]);
    PendingTiles* later = pending[page];
    parts_.allObjs.push_back(entries[e].itemName);
    // On the page on show only the tiles below its first screen wait.
    if (later && (waits[e] || !grids[page]->gameObject()->activeInHierarchy())) {
      PictureTitles::Set(entries[e].itemName, entries[e].title);
      const bool front = GoesToFront(entries[e]);
      later->Add(std::move(entries[e]), front);
    } else {
      PlaceEntry(entries[e], false, std::move(pairs[e].colourImage), std::move(pairs[e].greyImage), waits[e]);
    }
  }
  for (size_t page = 0; page < grids.size(); ++page) {
    if (!pending[page]) continue;
    engine::GridLayoutGroup* grid = grids[page];
    engine::GameObject* object = grid->gameObject();
    // Below the first screen, a tile made later still waits to be set up
    // until it comes near the view.
    const bool onShow = object->activeInHierarchy();
    pending[page]->Hold(
        [this, grid, onShow](const LItem& entry) {
          LibraryItem* tile = MakeTile();
          if (!tile) return tile;
          tile->lItem = entry;
          tile->waitingForSight = onShow;
          if (onShow) Sight().Add({tile, grid, TileSight::kNotBuiltIn});
          return tile;
        },
        firsts[page], object->child(object->childCount() - 1));
  }
}

// Only pages holding built-in tiles, which mark where the waiting ones go.
std::vector<PendingTiles*> CatalogueSync::PendingPages(const std::vector<LItem>& entries) {
  const auto grids = parts_.PageGrids();
  std::vector<PendingTiles*> pending(grids.size(), nullptr);
  if (!tilesWaitForSight) return pending;
  std::vector<bool> holds(grids.size(), false);
  for (size_t page = 0; page < grids.size(); ++page)
    holds[page] = grids[page] && grids[page]->gameObject()->childCount() > 0;
  // A challenge's set-up may hide it and open others: its page is made whole.
  for (const LItem& entry : entries) {
    if (entry.challenge || OnChallengePage(entry)) holds[PageOf(entry)] = false;
  }
  for (size_t page = 0; page < grids.size(); ++page) {
    if (!holds[page]) continue;
    engine::GameObject* grid = grids[page]->gameObject();
    pending[page] = grid->GetComponent<PendingTiles>();
    if (!pending[page]) pending[page] = grid->AddComponent<PendingTiles>();
  }
  return pending;
}

std::string CatalogueSync::StartAddress() {
  if (!PlayerPrefs::HasKey(kOpenCounterKey)) PlayerPrefs::SetInt(kOpenCounterKey, 0);
  const int open = PlayerPrefs::GetInt(kOpenCounterKey);
  const GameConfig* config = GameConfig::instance;
  if (open >= 0 && open <= 3) {
    PlayerPrefs::SetInt(kOpenCounterKey, open + 1);
    if (!config) return {};
    const std::string* addresses[] = {&config->jsonUrl, &config->jsonUrlTwo, &config->jsonUrlThree,
                                      &config->jsonUrlFore};
    return *addresses[open];
  }
  return config ? config->jsonUrlFive : std::string();
}
