// The catalogue document, its cache in the preference store, the fetch from
// the web store and where each picture is placed.
#include "catalogue_fixture.h"
#include "library/built_in_source.h"
#include "library/content_container.h"
#include "library/pending_tiles.h"
#include "library/tile_sight.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "support/silent_host.h"

namespace catalogue_test {
namespace {

// Two unknown keys sit at different depths, "rating" inside an entry and "version" beside the
// list. Both have to pass without a log line, so a store can add keys without old readers
// complaining.
TEST(CatalogueDocument, ReadsEveryFieldInOrderAndIgnoresUnknownKeys) {
  tests::LogCapture log;
  const auto catalogue = LItems::Parse(R"({"items": [
      {"itemName": "fox", "colorImageUrl": "http://s/c.png", "grayImageUrl": "http://s/g.png",
       "category": "nat", "withUrl": true, "url": "https://example.org", "challenge": true, "time": 90,
       "rating": 5},
      {"itemName": "owl", "url": null},
      {"itemName": "bee"}], "version": 3})");
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->items.size(), 3u);
  const LItem& fox = catalogue->items[0];
  EXPECT_EQ(fox.itemName, "fox");
  EXPECT_EQ(fox.colorImageUrl, "http://s/c.png");
  EXPECT_EQ(fox.grayImageUrl, "http://s/g.png");
  EXPECT_EQ(fox.category, "nat");
  EXPECT_TRUE(fox.withUrl);
  EXPECT_EQ(fox.url, "https://example.org");
  EXPECT_TRUE(fox.challenge);
  EXPECT_EQ(fox.time, 90);
  // Absent and null keys keep the empty value of their type.
  for (const LItem& bare : {catalogue->items[1], catalogue->items[2]}) {
    // The first bare entry has "url": null and the second has no "url" at all; the parser has to
    // treat the two alike, not refuse null as a wrong type.
    EXPECT_TRUE(bare.colorImageUrl.empty() && bare.category.empty() && bare.url.empty()) << bare.itemName;
    EXPECT_FALSE(bare.withUrl || bare.challenge);
    EXPECT_EQ(bare.time, 0);
  }
  EXPECT_EQ(catalogue->items[2].itemName, "bee");
  EXPECT_TRUE(log.lines().empty()) << log.text();
}

// Parse answers an unusable document with an empty result, which is different from a document
// whose list is merely empty. The cases cover text that is not JSON, JSON of the wrong shape, and
// a text over the size limit.
TEST(CatalogueDocument, TextsThatAreNoCatalogueGiveNothingWithOneLine) {
  const std::string good = R"({"items": [{"itemName": "fox"}]})";
  std::string oversize = R"({"items": [{"itemName": "fox"}]})";
  // The padding is blanks, which JSON allows after the document, so the text would still parse.
  // Its size alone, the limit plus the 32 bytes of the entry text, is the reason to refuse it.
  oversize.append(LItems::kMaxDocumentBytes, ' ');
  // The half of good is its first 16 bytes, {"items": [{"ite, which breaks off inside a key as an
  // interrupted download would. The later cases are valid JSON whose top level or "items" has the
  // wrong type.
  const std::string cases[] = {
      "",
      "not json at all",
      "{",
      good.substr(0, good.size() / 2),
      "[1, 2]",
      "{}",
      R"({"items": 3})",
      R"({"items": {"itemName": "fox"}})",
      R"("items")",
      oversize,
  };
  for (const std::string& text : cases) {
    // A new capture for each text, so the count of one belongs to that text and an extra line from
    // one case cannot make up for silence in another.
    tests::LogCapture log;
    // Only the first 40 characters go into the failure message, because the oversize case would
    // otherwise print the whole padded document.
    EXPECT_FALSE(LItems::Parse(text)) << text.substr(0, 40);
    EXPECT_EQ(log.lines().size(), 1u) << text.substr(0, 40) << "\n" << log.text();
  }
}

// A bad entry costs itself and nothing more: the document still parses, and the entries on both
// sides of it survive in their order.
TEST(CatalogueDocument, DropsEachBadEntryWithOneLineAndKeepsTheRest) {
  struct Case {
    const char* entry;
  };
  // Three groups: entries that are no object, keys of the wrong type, and names that are missing,
  // empty or unusable. 99999999999 does not fit a 32-bit int, and 18446744073709551615 is the
  // largest unsigned 64-bit value, which would turn into -1 if it were simply cast to a signed
  // type. The \n in the last raw string is a JSON escape, so the parser sees a real line break in
  // the name.
  const Case bad[] = {
      {R"(42)"},
      {R"("fox")"},
      {R"([{"itemName": "fox"}])"},
      {R"({"itemName": 7})"},
      {R"({"itemName": "fox", "withUrl": "yes"})"},
      {R"({"itemName": "fox", "challenge": 1})"},
      {R"({"itemName": "fox", "time": "30"})"},
      {R"({"itemName": "fox", "time": 1.5})"},
      {R"({"itemName": "fox", "time": 99999999999})"},
      {R"({"itemName": "fox", "time": 18446744073709551615})"},
      {R"({"itemName": "fox", "time": -99999999999})"},
      {R"({"itemName": "fox", "url": ["https://x"]})"},
      {R"({"category": "pop"})"},
      {R"({"itemName": ""})"},
      {R"({"itemName": "../../prefs"})"},
      {R"({"itemName": "a/b"})"},
      {R"({"itemName": "two|names"})"},
      {R"({"itemName": "line\nbreak"})"},
  };
  for (const Case& c : bad) {
    tests::LogCapture log;
    // The bad entry stands between two good ones, so a parser that stopped at it, or lost its
    // place after it, would miss "last" or its time of 30.
    const auto catalogue = LItems::Parse(std::string(R"({"items": [{"itemName": "first"}, )") + c.entry +
                                         R"(, {"itemName": "last", "time": 30}]})");
    ASSERT_TRUE(catalogue) << c.entry;
    ASSERT_EQ(catalogue->items.size(), 2u) << c.entry;
    EXPECT_EQ(catalogue->items[0].itemName, "first");
    EXPECT_EQ(catalogue->items[1].itemName, "last");
    EXPECT_EQ(catalogue->items[1].time, 30);
    EXPECT_EQ(log.lines().size(), 1u) << c.entry << "\n" << log.text();
  }
}

// Follows one fetch from end to end: the text goes into the preference store, the names into
// allObjs, and the tiles to the pages of their categories once their images are in.
TEST_F(CatalogueTest, FetchCachesTheDocumentUnchangedAndPlacesEveryPicture) {
  DemoStore& store = StartStore({{"llama", "pop"}, {"pear", "ez"}, {"moon", "nat"}});
  Fetch(store.CatalogueUrl());
  // The cache must equal the served text byte for byte. The next start parses it again, so it has
  // to be the document itself and not one written anew from the parsed items.
  EXPECT_EQ(PlayerPrefs::GetString(MainController::MyKeyofPref), store.CatalogueDocument());
  // allObjs keeps the order of the document whatever page each picture goes to: llama is on page
  // 0, pear on 2 and moon on 6.
  EXPECT_EQ(controller_->catalogueParts.allObjs, (Names{"llama", "pear", "moon"}));
  EXPECT_EQ(NamesIn(Page(0)), Names{"llama"});
  EXPECT_EQ(NamesIn(Page(2)), Names{"pear"});
  EXPECT_EQ(NamesIn(Page(6)), Names{"moon"});
  // No tile may stay behind under downloadObjsTr after its download; one left there would be on no
  // page.
  EXPECT_TRUE(controller_->catalogueParts.downloadObjsTr->children().empty());
  for (const char* name : {"llama", "pear", "moon"}) {
    ASSERT_EQ(TilesNamed(name).size(), 1u) << name;
    // Picture(name, true) is the grey image and Picture(name, false) the coloured one. An
    // unfinished picture shows the grey one.
    EXPECT_EQ(ShownPixel(TilesNamed(name)[0]), Picture(name, true).GetPixel32(0, 0)) << name;
  }
}

// Sixty entries whose images live on a host that takes every connection and
// never answers, then one whose images are on the store: the good picture
// reaches its page in seconds, not after the dead host's time-outs.
TEST_F(CatalogueTest, ASilentImageHostAheadOfAGoodOneDoesNotHoldItsPicture) {
  // Held by pointer so that the test can destroy the host before its own end, while downloads
  // still wait on it.
  auto silent = std::make_unique<tests::SilentHost>();
  ASSERT_TRUE(silent->ok());
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < 60; ++i) {
    const std::string name = "dead" + std::to_string(i);
    // A braced list of pairs that start with a string becomes a JSON object, so this appends one
    // entry with four keys. With two images each, the sixty entries ask for 120 downloads ahead of
    // the good picture's.
    items.push_back({{"itemName", name},
                     {"colorImageUrl", silent->Url("/color/" + name + ".png")},
                     {"grayImageUrl", silent->Url("/gray/" + name + ".png")},
                     {"category", "pop"}});
  }
  // The document is built before the store runs, when its address is not known yet, so the good
  // entry carries the {{store}} placeholder in its place.
  items.push_back({{"itemName", "good"},
                   {"colorImageUrl", "{{store}}/images/color/good.png"},
                   {"grayImageUrl", "{{store}}/images/gray/good.png"},
                   {"category", "pop"}});
  DemoStore& store = StartStore(nlohmann::json{{"items", items}}.dump(), {"good"});
  controller_->catalogueSync().GetDataFromServer(store.CatalogueUrl());
  // The page must hold exactly "good". The dead entries never get their images, so a tile of
  // theirs on the page would break the match as surely as a missing good one. The wait ends as
  // soon as it matches, or fails after 15 seconds.
  ASSERT_TRUE(tests::WaitForWork(
      eng_, [&] { return NamesIn(Page(0)) == Names{"good"}; }, 15))
      << "the good picture waited behind the silent host";
  EXPECT_EQ(ShownPixel(TilesNamed("good")[0]), Picture("good", true).GetPixel32(0, 0));
  // Gone, the host refuses what waits on it, and no download outlives the test.
  silent.reset();
  Settle();
}

// Each picture keeps three files ("colorImage_" + name + ".png", "grayImage_"
// + name + ".png", name + ".png"), and the share image is "screenshot.png".
TEST_F(CatalogueTest, NamesWhoseFilesWouldBeTooLongOrAnotherPicturesAreRefusedWithOneLine) {
  // The two names around the limit fix it from both sides: kMaxPictureNameBytes bytes are accepted
  // and one byte more is refused.
  const std::string longest(CUtils::kMaxPictureNameBytes, 'l'), tooLong(CUtils::kMaxPictureNameBytes + 1, 't'),
      farTooLong(128, 'f');
  // The first three are short enough but clash. A picture named colorImage_fox would keep its
  // third file as colorImage_fox.png, which is the colour image of fox; grayImage_fox does the
  // same to the grey one, and screenshot.png is the share image.
  const Names refused = {"colorImage_fox", "grayImage_fox", "screenshot", tooLong, farTooLong};
  std::vector<Entry> entries{{"fox"}, {longest}};
  for (const std::string& name : refused) entries.push_back({name});
  Fetch(StartStore(entries).CatalogueUrl());

  EXPECT_EQ(controller_->catalogueParts.allObjs, (Names{"fox", longest}));
  for (const std::string& name : {std::string("fox"), longest}) {
    ASSERT_EQ(TilesNamed(name).size(), 1u) << name;
    EXPECT_EQ(ShownPixel(TilesNamed(name)[0]), Picture(name, true).GetPixel32(0, 0))
        << "the pictures of " << name << " load";
    // For the longest name this also shows that the limit leaves room for what the file name adds:
    // "colorImage_" and ".png" make it 15 bytes longer than the picture's name.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / ("colorImage_" + name + ".png")));
  }
  for (const std::string& name : refused) EXPECT_TRUE(TilesNamed(name).empty()) << name;
  EXPECT_EQ(LinesWith("dropped: its picture name cannot be used"), static_cast<int>(refused.size())) << log_.text();
  // Three of the five refusals are clashes; the two names that are too long are refused without
  // this word.
  EXPECT_EQ(LinesWith("overwrite"), 3) << "the reason is given";
}

// Every way a fetch can fail has to leave the old cache in place, since the next start builds its
// library from it. A document that arrives whole but yields no usable entry counts as a failure
// too.
TEST_F(CatalogueTest, FailedFetchesLeaveCacheAndLibraryAsTheyWere) {
  struct Case {
    const char* what;
    std::string document;
    StoreFaults faults;
    std::string key = kKey;
    // True where the request itself fails, by status, key, cut or time-out. An answer that arrives
    // but holds nothing usable gives no "Error: GetDataFromServer - " line, so those cases set it
    // to false.
    bool logsError = true;
  };
  // "only bad entries" differs from "no entries" in that its list is not empty: the name with a
  // path and the bare 5 are both dropped while parsing, and what is left is an empty catalogue
  // that must not replace the cache.
  const Case cases[] = {
      {"server error", Document({{"fox"}}), StoreFaults{.catalogueStatus = 500}},
      {"wrong key", Document({{"fox"}}), {}, "not-the-key"},
      {"cut off", Document({{"fox"}}), StoreFaults{.truncateCatalogue = true}},
      {"hangs past the time-out", Document({{"fox"}}), StoreFaults{.delay = std::chrono::milliseconds(3000)}},
      {"not JSON", Document({{"fox"}}), StoreFaults{.brokenJson = true}, kKey, false},
      {"no entries", R"({"items": []})", {}, kKey, false},
      {"only bad entries", R"({"items": [{"itemName": "../x"}, 5]})", {}, kKey, false},
      {"no items list", R"({"pictures": []})", {}, kKey, false},
  };
  const std::string previous = Document({{"old"}});
  // The old document is stored but not placed, so allObjs starts empty and a name in it could only
  // come from one of the failed fetches.
  PlayerPrefs::SetString(MainController::MyKeyofPref, previous);
  // Far below the 3000 ms delay of the hanging case, so the time-out ends that request and the
  // test does not wait for the answer.
  controller_->catalogueParts.catalogueTimeoutSeconds = 0.5;
  for (const Case& c : cases) {
    DemoStore& store = StartStore(c.document, {"fox"});
    store.SetFaults(c.faults);
    // Set again for each case, because the wrong key of the second would otherwise stay in the
    // configuration and make the later cases fail for the wrong reason.
    config_->SetAccessKey(c.key);
    // The fixture's log runs on through all the cases, so a case is judged by how much the count
    // grows and not by the count itself.
    const int errorsBefore = LinesWith("Error: GetDataFromServer - ");
    Fetch(store.CatalogueUrl());
    EXPECT_EQ(LinesWith("Error: GetDataFromServer - ") - errorsBefore, c.logsError ? 1 : 0) << c.what;
    EXPECT_EQ(PlayerPrefs::GetString(MainController::MyKeyofPref), previous) << c.what;
    EXPECT_TRUE(controller_->catalogueParts.allObjs.empty()) << c.what;
    EXPECT_TRUE(TilesNamed("fox").empty() && controller_->catalogueParts.downloadObjsTr->children().empty()) << c.what;
    store.Stop();
  }
}

// Names are checked against allObjs when an answer comes in, not when the request goes out: both
// requests reach the store, and the second answer finds its names already there.
TEST_F(CatalogueTest, TwoFetchesInFlightAddEachNameOnce) {
  DemoStore& store = StartStore({{"llama"}, {"pear", "ez"}});
  // The delay holds back the first answer until the second request is out. Without it the fetches
  // might run one after the other and the overlap would go untested.
  store.SetFaults(StoreFaults{.delay = std::chrono::milliseconds(150)});
  controller_->catalogueSync().GetDataFromServer(store.CatalogueUrl());
  controller_->catalogueSync().GetDataFromServer(store.CatalogueUrl());
  Settle();
  EXPECT_EQ(StoreRequests("/catalogue.json"), 2);
  EXPECT_EQ(controller_->catalogueParts.allObjs, (Names{"llama", "pear"}));
  EXPECT_EQ(TilesNamed("llama").size(), 1u);
  EXPECT_EQ(TilesNamed("pear").size(), 1u);
}

// A fetch and a start treat a built-in's name differently. The fetch skips a name that is already
// in allObjs, while the start places the cached entries after the built-in ones without that
// check.
TEST_F(CatalogueTest, FetchedNameOfABuiltInGetsATileOnlyFromTheCacheNextStart) {
  controller_->catalogueParts.coloredSprites = {std::make_shared<Texture>(Picture("fox", false))};
  controller_->catalogueParts.noColoredSprites = {std::make_shared<Texture>(Picture("fox", true))};
  controller_->catalogueParts.builtInNames = {"fox"};
  controller_->catalogueSync().PlaceLibrary();
  DemoStore& store = StartStore({{"fox", "pop"}, {"owl", "pop"}});
  Fetch(store.CatalogueUrl());
  EXPECT_EQ(controller_->catalogueParts.allObjs, (Names{"fox", "owl"}));
  EXPECT_EQ(TilesNamed("fox").size(), 1u);
  // The name is skipped before any download begins, so not even its image is asked for.
  EXPECT_EQ(StoreRequests("/images/color/fox.png"), 0);

  // The preference store outlives the restart, and with it the document fetched above, which still
  // lists fox. The built-in table belongs to the controller and has to be filled again before
  // PlaceLibrary.
  Restart();
  controller_->catalogueParts.coloredSprites = {std::make_shared<Texture>(Picture("fox", false))};
  controller_->catalogueParts.noColoredSprites = {std::make_shared<Texture>(Picture("fox", true))};
  controller_->catalogueParts.builtInNames = {"fox"};
  controller_->catalogueSync().PlaceLibrary();
  Settle();
  // The built-in fox comes first, then the cached fox and owl, so the name now stands twice in
  // allObjs and has two tiles.
  EXPECT_EQ(controller_->catalogueParts.allObjs, (Names{"fox", "fox", "owl"}));
  EXPECT_EQ(TilesNamed("fox").size(), 2u);
}

// The store is up and would answer, so the zero requests show that the network is checked before
// anything is sent.
TEST_F(CatalogueTest, NoNetworkMeansNoRequestAndNoChange) {
  DemoStore& store = StartStore({{"llama"}});
  Network::SetOverride(false);
  Fetch(store.CatalogueUrl());
  EXPECT_EQ(StoreRequests(), 0);
  EXPECT_EQ(LinesWith("Error: GetDataFromServer - "), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey(MainController::MyKeyofPref));
  EXPECT_TRUE(controller_->catalogueParts.allObjs.empty());
}

// StartAddress picks the address by the stored "open" count and moves the count on by one, up to
// 4. With no count stored it gives the first address and stores 1; from 3 it gives the fourth and
// stores 4; at 4 it gives the fifth and leaves the count alone.
TEST_F(CatalogueTest, OpenCounterWalksTheFourAddressesThenStaysOnTheFifth) {
  config_->jsonUrl = "https://one";
  config_->jsonUrlTwo = "https://two";
  config_->jsonUrlThree = "https://three";
  config_->jsonUrlFore = "https://four";
  config_->jsonUrlFive = "https://five";
  EXPECT_FALSE(PlayerPrefs::HasKey("open"));
  struct Start {
    const char* address;
    int openAfter;
  };
  const Start starts[] = {{"https://one", 1},  {"https://two", 2},  {"https://three", 3},
                          {"https://four", 4}, {"https://five", 4}, {"https://five", 4}};
  for (const Start& s : starts) {
    EXPECT_EQ(controller_->catalogueSync().StartAddress(), s.address);
    // The default of -1 is no value the walk produces, so a count that was not stored shows up as
    // a failure.
    EXPECT_EQ(PlayerPrefs::GetInt("open", -1), s.openAfter) << s.address;
  }
  PlayerPrefs::SetInt("open", -3);  // a value off the table also means the fifth
  EXPECT_EQ(controller_->catalogueSync().StartAddress(), "https://five");
  // A count off the table is left as it is, neither reset nor moved on, so later starts keep to
  // the fifth address as well.
  EXPECT_EQ(PlayerPrefs::GetInt("open"), -3);
}

// The category is matched exactly, case included. What matches nothing falls to page 1: the empty
// text, "POP" and even "bonus", although there is a bonus page.
TEST_F(CatalogueTest, CachedEntriesLandOnThePageOfTheirCategory) {
  struct Case {
    const char* category;
    int page;
  };
  const Case cases[] = {{"pop", 0}, {"new", 1}, {"", 1},   {"POP", 1}, {"ez", 2},    {"wol", 3}, {"f", 4},
                        {"a", 5},   {"nat", 6}, {"hw", 7}, {"ny", 8},  {"bonus", 1}, {"cha", 10}};
  std::vector<Entry> entries;
  // The names p0 to p12 follow the index of the case, which lets the loop below look up each tile
  // by its row.
  for (size_t i = 0; i < std::size(cases); ++i) entries.push_back({"p" + std::to_string(i), cases[i].category});
  PlayerPrefs::SetString(MainController::MyKeyofPref, Document(entries));
  controller_->catalogueSync().PlaceLibrary();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Names onPage = NamesIn(Page(cases[i].page));
    // Searched for and not compared as a list, since page 1 collects four of these entries and
    // their order is the concern of another test.
    EXPECT_NE(std::find(onPage.begin(), onPage.end(), entries[i].name), onPage.end())
        << "\"" << cases[i].category << "\" should be on page " << cases[i].page;
  }
  EXPECT_TRUE(Tiles(Page(9)).empty());  // the bonus page holds built-in pictures only
  EXPECT_EQ(controller_->catalogueParts.allObjs.size(), std::size(cases));
}

// With addItemsToTop every new tile goes before the ones already there, so a1 and then a2 end up
// as a2, a1. Challenges are appended whatever the setting and stay in the order of the document.
TEST_F(CatalogueTest, NewTilesGoToTheFrontUnlessChallengesOrTurnedOff) {
  const std::string cached = Document({{"a1", "pop"}, {"a2", "pop"}, {"c1", "cha"}, {"c2", "cha"}});
  struct Case {
    bool toTop;
    Names page0;
    Names page10;
  };
  const Case cases[] = {{true, {"a2", "a1"}, {"c1", "c2"}}, {false, {"a1", "a2"}, {"c1", "c2"}}};
  for (const Case& c : cases) {
    // Starts each case with empty pages; otherwise the tiles of the case before would be counted
    // in the order.
    Restart();
    config_->addItemsToTop = c.toTop;
    PlayerPrefs::SetString(MainController::MyKeyofPref, cached);
    controller_->catalogueSync().PlaceLibrary();
    EXPECT_EQ(NamesIn(Page(0)), c.page0) << c.toTop;
    EXPECT_EQ(NamesIn(Page(kChallengePage)), c.page10) << c.toTop;
  }
  // Fetched tiles follow the same rule once their images are in.
  config_->addItemsToTop = true;
  DemoStore& store = StartStore({{"a3", "pop"}, {"c3", "cha", true}});
  Fetch(store.CatalogueUrl());
  // The library still holds the tiles of the last case, placed with the setting off as a1, a2.
  // Turning it on moves none of them; it only decides that a3 goes in front.
  EXPECT_EQ(NamesIn(Page(0)), (Names{"a3", "a1", "a2"}));
  EXPECT_EQ(NamesIn(Page(kChallengePage)), (Names{"c1", "c2", "c3"}));
}

// A built-in picture's page follows from its index in the table, not from a category. The filled
// indexes are spread so that every page gets at least one, and 47 and 48 stand on the two sides of
// a page boundary.
TEST_F(CatalogueTest, BuiltInTableFillsItsPagesAndSkipsIncompletePairs) {
  constexpr size_t kCount = 264;
  // The three arrays run side by side, one index per picture. Growing them leaves null textures
  // and empty names, and those gaps must give no tile.
  controller_->catalogueParts.coloredSprites.resize(kCount);
  controller_->catalogueParts.noColoredSprites.resize(kCount);
  controller_->catalogueParts.builtInNames.resize(kCount);
  for (size_t i : {0, 5, 47, 48, 61, 78, 84, 111, 127, 142, 157, 188, 213, 240, 257, 263}) {
    controller_->catalogueParts.coloredSprites[i] = std::make_shared<Texture>(Picture("b" + std::to_string(i), false));
    controller_->catalogueParts.noColoredSprites[i] = std::make_shared<Texture>(Picture("b" + std::to_string(i), true));
    controller_->catalogueParts.builtInNames[i] = "b" + std::to_string(i);
  }
  controller_->catalogueParts.noColoredSprites[5] = nullptr;  // a missing grey image: no tile, no name
  controller_->catalogueParts.toChallenge = std::vector<bool>(258, false);
  controller_->catalogueParts.toChallenge[257] = true;  // 263 lies beyond the array: not a challenge
  PlayerPrefs::SetString(MainController::MyKeyofPref, Document({{"cachedone", "pop"}}));
  controller_->catalogueSync().PlaceLibrary();

  struct Case {
    int page;
    Names names;
  };
  // The cached picture stands before the built-in ones on page 0, because cached tiles are placed
  // after them and go to the front.
  const Case cases[] = {{0, {"cachedone", "b0", "b47", "b213"}},
                        {1, {"b48", "b188"}},
                        {2, {"b142"}},
                        {3, {"b111"}},
                        {4, {"b78"}},
                        {5, {"b84"}},
                        {6, {"b61"}},
                        {7, {"b127"}},
                        {8, {"b157"}},
                        {9, {"b240"}},
                        {10, {"b257", "b263"}}};
  for (const Case& c : cases) EXPECT_EQ(NamesIn(Page(c.page)), c.names) << "page " << c.page;
  // Not in index order: the table is walked page range by page range, so b213 comes right after
  // b47 as the second range of page 0, and b188 before b61. b5 is missing, and the cached name
  // follows the built-in ones.
  EXPECT_EQ(controller_->catalogueParts.allObjs, (Names{"b0", "b47", "b213", "b48", "b188", "b61", "b78", "b84", "b111",
                                                        "b127", "b142", "b157", "b240", "b257", "b263", "cachedone"}));
  EXPECT_TRUE(TilesNamed("b257")[0]->isItChalenge);
  EXPECT_FALSE(TilesNamed("b263")[0]->isItChalenge);
  // A built-in tile shows at once: it has both images.
  EXPECT_EQ(ShownPixel(TilesNamed("b0")[0]), Picture("b0", true).GetPixel32(0, 0));
}

// Built-in pictures come as files; only the page on show is decoded at
// start, any other when its page is first shown, and a file that does not
// decode leaves its tile empty with one line.
TEST_F(CatalogueTest, BuiltInPicturesAreDecodedWhenTheirPageIsFirstShown) {
  auto source = std::make_shared<BuiltInSource>();
  const auto files = folder_ / "built_in";
  for (size_t i : {0, 213, 48, 142}) {
    const std::string name = "b" + std::to_string(i);
    WritePng(files / (name + "_colour.png"), Picture(name, false));
    WritePng(files / (name + "_grey.png"), Picture(name, true));
    source->Add(i, files / (name + "_colour.png"), files / (name + "_grey.png"));
  }
  // Only the colour file is spoiled and the grey one stays good, so the check below shows that one
  // broken half leaves the whole tile empty.
  ASSERT_TRUE(DataFolder::WriteAll(files / "b142_colour.png", std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'}));
  // The textures start as null with names set. Without a source such a row would get no tile, as
  // b5 does in the test above; with one, the tile is made and its images follow later.
  controller_->catalogueParts.coloredSprites.assign(264, nullptr);
  controller_->catalogueParts.noColoredSprites.assign(264, nullptr);
  controller_->catalogueParts.builtInNames.assign(264, {});
  for (size_t i : {0, 213, 48, 142}) controller_->catalogueParts.builtInNames[i] = "b" + std::to_string(i);
  controller_->catalogueParts.builtInSource = source;
  // As the library screen starts: page 0 on show, the others switched off.
  for (int page = 1; page < 11; ++page) Page(page)->SetActive(false);
  ASSERT_TRUE(Page(0)->activeInHierarchy());
  controller_->catalogueSync().PlaceLibrary();

  // Page 0 is on show: both of its pictures are in and shown.
  for (size_t i : {0, 213}) {
    ASSERT_TRUE(controller_->catalogueParts.coloredSprites[i] && controller_->catalogueParts.noColoredSprites[i]) << i;
    EXPECT_EQ(ShownPixel(TilesNamed("b" + std::to_string(i))[0]),
              Picture("b" + std::to_string(i), true).GetPixel32(0, 0));
  }
  // Page 1 has its tile, its images not yet.
  ASSERT_EQ(TilesNamed("b48").size(), 1u);
  EXPECT_FALSE(controller_->catalogueParts.coloredSprites[48]);
  Page(1)->SetActive(true);
  ASSERT_TRUE(controller_->catalogueParts.coloredSprites[48]);
  // Compares the pointers: the tile uses the very texture the source put in the table, not a
  // second decode of the same file.
  EXPECT_EQ(TilesNamed("b48")[0]->colorImage, controller_->catalogueParts.coloredSprites[48]);
  // No frame is run after SetActive, so the pictures are in by the time the call returns and the
  // page does not appear with empty tiles.
  EXPECT_EQ(ShownPixel(TilesNamed("b48")[0]), Picture("b48", true).GetPixel32(0, 0));

  tests::LogCapture log;
  Page(2)->SetActive(true);
  EXPECT_EQ(ShownPixel(TilesNamed("b142")[0]), Color32{});
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
  // The failed attempt is remembered: a second Fill answers false without reading the file again,
  // so showing the page repeatedly does not repeat the line.
  EXPECT_FALSE(
      source->Fill(142, controller_->catalogueParts.coloredSprites, controller_->catalogueParts.noColoredSprites))
      << "tried once";
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
}

// The cached pictures of the page on show are decoded together before the
// first frame; the other pages' read their files when first shown, and a
// broken file is still refused by the tile itself, with its line.
TEST_F(CatalogueTest, CachedPicturesOfThePageOnShowAreInAtOnceTheOthersWhenShown) {
  // Without a network no download can replace a file, so what the tiles show comes from the files
  // written here.
  Network::SetOverride(false);
  const std::vector<Entry> entries = {{"shown1"}, {"shown2"}, {"broken"}, {"later", "ez"}};
  for (const Entry& e : entries) {
    WritePng(CUtils::GetLocalPath(saved_state::ColorImageFile(e.name)), Picture(e.name, false));
    WritePng(CUtils::GetLocalPath(saved_state::GrayImageFile(e.name)), Picture(e.name, true));
  }
  // The colour file stays readable, so the refusal has to come from the grey one alone.
  ASSERT_TRUE(DataFolder::WriteAll(CUtils::GetLocalPath(saved_state::GrayImageFile("broken")),
                                   std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'}));
  PlayerPrefs::SetString(MainController::MyKeyofPref, Document(entries));
  for (int page = 1; page < 11; ++page) Page(page)->SetActive(false);
  tests::LogCapture log;
  controller_->catalogueSync().PlaceLibrary();

  for (const char* name : {"shown1", "shown2"}) {
    ASSERT_EQ(TilesNamed(name).size(), 1u) << name;
    const LibraryItem* tile = TilesNamed(name)[0];
    ASSERT_TRUE(tile->colorImage && tile->grayImage) << name;
    EXPECT_EQ(tile->colorImage->GetPixel32(0, 0), Picture(name, false).GetPixel32(0, 0)) << name;
    EXPECT_EQ(ShownPixel(tile), Picture(name, true).GetPixel32(0, 0)) << name;
    // Point filtering keeps the pixels sharp when the picture is enlarged. It has to be set on
    // this path too, where the images are decoded together and not by the tile.
    EXPECT_EQ(tile->colorImage->filter, FilterMode::Point) << name;
  }
  ASSERT_EQ(TilesNamed("broken").size(), 1u);
  EXPECT_FALSE(TilesNamed("broken")[0]->grayImage);
  EXPECT_NE(log.text().find("not a readable image"), std::string::npos) << log.text();

  EXPECT_TRUE(TilesNamed("later").empty()) << "not set up while its page is hidden";
  Page(2)->SetActive(true);
  ASSERT_EQ(TilesNamed("later").size(), 1u);
  EXPECT_EQ(ShownPixel(TilesNamed("later")[0]), Picture("later", true).GetPixel32(0, 0));
}

// Tiles below the first screen of the page on show wait: no decode, no
// set-up, until the page scrolls them near; the frame that shows them has
// their pictures. The level counts a waiting tile's stored status.
TEST_F(CatalogueTest, TilesBelowTheFirstScreenAreSetUpWhenTheyScrollNear) {
  Network::SetOverride(false);
  // With new tiles appended, the order on the page is that of the document, so an index into
  // entries is also a place on the page and the last entry lies at the bottom.
  config_->addItemsToTop = false;
  // The grid has to be laid out before FirstSight is asked, since how many tiles fit the first
  // screen depends on its measures.
  controller_->LayoutGrids();
  for (int page = 1; page < 11; ++page) Page(page)->SetActive(false);
  const size_t sight = TileSight::FirstSight(controller_->catalogueParts.contentLayout);
  ASSERT_GT(sight, 0u);
  ASSERT_LT(sight, 1000u) << "page 0 sits in a scroll view";
  std::vector<Entry> entries;
  // Twelve more than the first screen holds, enough to leave the last one out of reach until the
  // page scrolls.
  for (size_t i = 0; i < sight + 12; ++i) entries.push_back({"p" + std::to_string(i)});
  for (const Entry& e : entries) {
    WritePng(CUtils::GetLocalPath(saved_state::ColorImageFile(e.name)), Picture(e.name, false));
    WritePng(CUtils::GetLocalPath(saved_state::GrayImageFile(e.name)), Picture(e.name, true));
  }
  const std::string last = entries.back().name;
  // Only the bottom picture is stored as finished. It gives the level something to count while the
  // tile waits, and makes the tile show its colour image once it is set up.
  PlayerPrefs::SetString(saved_state::StatusKey(last), saved_state::kComplete);
  PlayerPrefs::SetString(MainController::MyKeyofPref, Document(entries));
  controller_->catalogueSync().PlaceLibrary();

  const auto tiles = Tiles(Page(0));
  ASSERT_EQ(tiles.size(), entries.size());
  // The tile at sight - 1 is the last one inside the first screen, so it must be set up already.
  EXPECT_EQ(tiles[sight - 1]->itemName, entries[sight - 1].name);
  EXPECT_EQ(ShownPixel(tiles[sight - 1]), Picture(entries[sight - 1].name, true).GetPixel32(0, 0));
  LibraryItem* bottom = tiles.back();
  EXPECT_TRUE(bottom->waitingForSight);
  EXPECT_FALSE(bottom->colorImage || bottom->grayImage);
  // Setting a tile up is what writes this key, so its absence shows that nothing was done for the
  // tile beyond making it.
  EXPECT_FALSE(PlayerPrefs::HasKey(saved_state::NewKey(last))) << "not set up yet";
  EXPECT_EQ(ShownPixel(bottom), Color32{});

  auto* level = Page(0)->parent()->GetComponent<ContentContainer>();
  ASSERT_TRUE(level);
  level->CheckChilds();
  // The waiting tile has neither a name nor images yet, so the count has to come from its stored
  // status.
  EXPECT_EQ(level->numberColored, 1) << "the finished picture waiting below counts";
  EXPECT_EQ(level->childsInContents, static_cast<float>(entries.size()));

  eng_.RunFrame();
  EXPECT_TRUE(bottom->waitingForSight) << "still far below the view";
  // Position 0 is the bottom of the scroll range. The one frame after it must do both, notice the
  // tile and load its pictures, or the player would see it empty for a frame.
  Page(0)->GetComponentInParent<ScrollRect>()->SetVerticalNormalizedPosition(0);
  eng_.RunFrame();
  EXPECT_FALSE(bottom->waitingForSight);
  ASSERT_TRUE(bottom->colorImage && bottom->grayImage);
  EXPECT_EQ(bottom->itemName, last);
  EXPECT_EQ(ShownPixel(bottom), Picture(last, false).GetPixel32(0, 0)) << "finished: the colour image";
  EXPECT_TRUE(Shown::Is(bottom->finishedIs));
  EXPECT_TRUE(CUtils::GetBool(saved_state::NewKey(last), false));
  EXPECT_TRUE(Shown::Is(bottom->newIs));
}

// On the page on show the start makes the tiles of its first screen only;
// those below it are made a batch a frame from the next frame on, each where
// it would have stood had it been made at start, and wait to be set up until
// they come near the view. Hidden and shown again before they are all made,
// the page makes the rest at once.
TEST_F(CatalogueTest, TilesBelowTheFirstScreenOfThePageOnShowAreMadeInTheFramesAfterIt) {
  Network::SetOverride(false);
  auto names = [](const GameObject* page) {
    Names found;
    // A catalogue tile that still waits has no itemName of its own yet, so its name is read from
    // its entry. Built-in tiles have no entry and carry the name themselves.
    for (LibraryItem* tile : Tiles(page)) found.push_back(tile->lItem ? tile->lItem->itemName : tile->itemName);
    return found;
  };
  auto start = [&](bool toTop, bool waitForSight) {
    Restart();
    controller_->catalogueSync().tilesWaitForSight = waitForSight;
    config_->addItemsToTop = toTop;
    controller_->LayoutGrids();
    for (int page = 1; page < 11; ++page) Page(page)->SetActive(false);
    controller_->catalogueParts.coloredSprites.resize(264);
    controller_->catalogueParts.noColoredSprites.resize(264);
    controller_->catalogueParts.builtInNames.resize(264);
    for (size_t i : {0, 1, 2}) {
      controller_->catalogueParts.coloredSprites[i] =
          std::make_shared<Texture>(Picture("b" + std::to_string(i), false));
      controller_->catalogueParts.noColoredSprites[i] =
          std::make_shared<Texture>(Picture("b" + std::to_string(i), true));
      controller_->catalogueParts.builtInNames[i] = "b" + std::to_string(i);
    }
    std::vector<Entry> entries;
    const size_t sight = TileSight::FirstSight(controller_->catalogueParts.contentLayout);
    // Enough that at least two full batches and 7 tiles are left after the start. One frame later
    // more than a batch is still unmade, so hiding the page then really interrupts the work.
    for (size_t i = 0; i < sight + 2 * PendingTiles::kPerFrame + 7; ++i) entries.push_back({"p" + std::to_string(i)});
    PlayerPrefs::SetString(MainController::MyKeyofPref, Document(entries));
    controller_->catalogueSync().PlaceLibrary();
    // The three built-in pictures stand on page 0 as well and belong to its total.
    return entries.size() + 3;
  };
  for (bool toTop : {true, false}) {
    // With the waiting turned off, the start makes every tile at once. The order it gives is the
    // reference for the runs below, which make the same tiles in steps.
    start(toTop, false);
    const Names everyTileAtStart = names(Page(0));
    for (bool hiddenMidway : {false, true}) {
      const size_t all = start(toTop, true);
      ASSERT_EQ(everyTileAtStart.size(), all);
      const size_t first = Tiles(Page(0)).size();
      // The first screen's worth of entries plus the three built-in tiles at most.
      EXPECT_LT(first, TileSight::FirstSight(controller_->catalogueParts.contentLayout) + 4) << toTop;
      auto* level = Page(0)->parent()->GetComponent<ContentContainer>();
      level->CheckChilds();
      EXPECT_EQ(level->childsInContents, static_cast<float>(all)) << "the tiles still to be made count";
      eng_.RunFrame();
      EXPECT_EQ(Tiles(Page(0)).size(), first + PendingTiles::kPerFrame) << toTop;
      if (hiddenMidway) {
        // No frame is run on this path, so the comparison below holds only if showing the page
        // makes all the remaining tiles within the call.
        Page(0)->SetActive(false);
        Page(0)->SetActive(true);
      } else {
        eng_.RunFrames(3);
      }
      EXPECT_EQ(names(Page(0)), everyTileAtStart) << toTop << hiddenMidway;
      const auto tiles = Tiles(Page(0));
      // With new tiles in front, the three built-in ones close the page, so the lowest catalogue
      // tile is the fourth from the end. Otherwise the last tile is a catalogue one. A built-in
      // tile would not do here, since it has no entry to compare with.
      LibraryItem* bottom = toTop ? tiles[tiles.size() - 4] : tiles.back();
      eng_.RunFrame();  // laid out
      EXPECT_TRUE(bottom->waitingForSight);
      Page(0)->GetComponentInParent<ScrollRect>()->SetVerticalNormalizedPosition(0);
      eng_.RunFrame();
      EXPECT_FALSE(bottom->waitingForSight) << toTop << hiddenMidway;
      // Set-up copies the name from the entry to the tile, so equal names show that it has run.
      EXPECT_EQ(bottom->itemName, bottom->lItem->itemName);
    }
  }
}

// The cached entries of a page not on show get their tiles when it is first
// shown, each where it would have stood had it been made at start: the
// ones put at the front before the built-in tiles, the last listed first,
// and after a picture fetched meanwhile; meanwhile the level counts them.
TEST_F(CatalogueTest, CachedEntriesOfAHiddenPageGetTheirTilesInTheirPlacesWhenItIsShown) {
  struct Case {
    bool toTop;
    Names page2;
  };
  // In the first case e1 and then e2 would have gone to the front at start, and f3 before them
  // later. The tiles of e1 and e2 are made after f3's, yet have to land between it and the
  // built-in ones.
  const Case cases[] = {{true, {"f3", "e2", "e1", "b142", "b143"}}, {false, {"b142", "b143", "e1", "e2", "f3"}}};
  for (const Case& c : cases) {
    Restart();
    config_->addItemsToTop = c.toTop;
    for (size_t i : {142, 143}) {
      controller_->catalogueParts.coloredSprites.resize(264);
      controller_->catalogueParts.noColoredSprites.resize(264);
      controller_->catalogueParts.builtInNames.resize(264);
      controller_->catalogueParts.coloredSprites[i] =
          std::make_shared<Texture>(Picture("b" + std::to_string(i), false));
      controller_->catalogueParts.noColoredSprites[i] =
          std::make_shared<Texture>(Picture("b" + std::to_string(i), true));
      controller_->catalogueParts.builtInNames[i] = "b" + std::to_string(i);
    }
    // Written again for each case, because the fetch further down replaces the cached document
    // with one that lists f3 alone.
    PlayerPrefs::SetString(MainController::MyKeyofPref, Document({{"e1", "ez"}, {"e2", "ez"}}));
    Page(2)->SetActive(false);
    controller_->catalogueSync().PlaceLibrary();
    auto* level = Page(2)->parent()->GetComponent<ContentContainer>();
    ASSERT_TRUE(level);
    level->CheckChilds();
    // Two built-in tiles plus the two cached entries that have no tile yet.
    EXPECT_EQ(level->childsInContents, 4.f) << c.toTop;

    DemoStore& store = StartStore({{"f3", "ez"}});
    // The page is still hidden here, so f3 arrives while e1 and e2 are waiting to be made.
    Fetch(store.CatalogueUrl());
    Page(2)->SetActive(true);
    EXPECT_EQ(NamesIn(Page(2)), c.page2) << c.toTop;
    for (const char* name : {"e1", "e2"}) {
      ASSERT_EQ(TilesNamed(name).size(), 1u) << name;
      EXPECT_TRUE(Shown::Is(TilesNamed(name)[0]->newIs)) << name;
    }
    level->CheckChilds();
    // One more than before, for f3. The two entries now have tiles and must not be counted a
    // second time as waiting.
    EXPECT_EQ(level->childsInContents, 5.f) << c.toTop;
    // The names enter allObjs at start and not when the tiles are made, which is why e1 and e2
    // stand before f3 whichever way the tiles are placed.
    EXPECT_EQ(controller_->catalogueParts.allObjs, (Names{"b142", "b143", "e1", "e2", "f3"})) << c.toTop;
  }
}

}  // namespace
}  // namespace catalogue_test
