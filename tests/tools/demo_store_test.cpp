/*
 * Runs a DemoStore on loopback and checks over HTTP what a client gets: the catalogue behind a key
 * header, images open to anyone, failures switched on at will, and a web build's folder beside
 * them. The main fixture starts a store for each test and aims one client at it; tests read the
 * catalogue, cut the store's base address off the image addresses in it and fetch what remains.
 * Faults are set on the running store, and each SetFaults call replaces the whole set. Tests of
 * start-up and of the web folder build their own stores, because those settings are made before
 * Start.
 */
#include "store/demo_store.h"

#include <chrono>
#include <fstream>
#include <future>
#include <set>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "picture_checks.h"
#include "support/data_log_capture.h"

namespace {

using nlohmann::json;
using tessera::store::DemoStore;
using tessera::store::ImageFault;
using tessera::store::StoreFaults;

// Taken from the source tree through a build-time macro, so the tests do not depend on the folder
// they are started in.
const std::filesystem::path kContent = std::filesystem::path(TESSERA_SOURCE_DIR) / "assets" / "store";
constexpr const char* kKey = "demo-key-3f9a";

// GoogleTest builds a new fixture object for each test, so a fault left on at the end of one test
// cannot reach the next.
class DemoStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, which Port() reports once the store has started. A
    // fatal failure in SetUp also keeps the test body from running, so no test goes on without a
    // client.
    ASSERT_TRUE(store_.Start(0));
    client_ = std::make_unique<httplib::Client>("127.0.0.1", store_.Port());
    client_->set_read_timeout(10, 0);
  }

  // The default headers carry the right key. Passing {} means no headers at all, not the default,
  // which is how a test asks without a key.
  httplib::Result GetCatalogue(const httplib::Headers& headers = {{"secret-key", kKey}}) {
    return client_->Get(DemoStore::kCataloguePath, headers);
  }
  // The path part of an address this store handed out.
  std::string PathOf(const std::string& url) const {
    // rfind with position 0 can match only at the very start, so this is a "starts with" check: an
    // address on another host is reported here with its text, before the path is used.
    EXPECT_EQ(url.rfind(store_.BaseUrl(), 0), 0u) << url;
    return url.substr(store_.BaseUrl().size());
  }
  // With no answer this records a failure and returns an empty array, so a caller's loop runs zero
  // times and the test still fails.
  json Items() {
    auto result = GetCatalogue();
    EXPECT_TRUE(result && result->status == 200);
    return result ? json::parse(result->body)["items"] : json::array();
  }

  // Declared before client_ and therefore destroyed after it: the client's connection is closed
  // before the store goes away.
  DemoStore store_{kContent, kKey};
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(DemoStoreTest, CatalogueWithTheKeyNamesImagesOnThisStore) {
  auto result = GetCatalogue();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
  // The served body must equal CatalogueDocument() byte for byte, with the content's {{store}}
  // placeholder already replaced by a real address.
  EXPECT_EQ(result->body, store_.CatalogueDocument());
  EXPECT_EQ(result->body.find("{{store}}"), std::string::npos);
  const json items = json::parse(result->body)["items"];
  ASSERT_GE(items.size(), 40u);
  for (const auto& item : items) {
    // The paths follow from the name alone: an item called llama must point to
    // /images/color/llama.png and /images/gray/llama.png.
    EXPECT_EQ(PathOf(item["colorImageUrl"]), "/images/color/" + item["itemName"].get<std::string>() + ".png");
    EXPECT_EQ(PathOf(item["grayImageUrl"]), "/images/gray/" + item["itemName"].get<std::string>() + ".png");
  }
}

TEST_F(DemoStoreTest, CatalogueCoversEveryCategoryLinksAndChallenges) {
  std::set<std::string> categories;
  int links = 0, timedChallenges = 0, defaultChallenges = 0;
  for (const auto& item : Items()) {
    // A missing category counts as the empty one, so the "" in the list below asks for at least
    // one item without a category.
    categories.insert(item.value("category", ""));
    // A link counts only when the flag is set and the address is not empty; an item with one but
    // not the other adds nothing.
    if (item.value("withUrl", false)) links += !item.value("url", "").empty();
    // A challenge with "time": 60 counts as timed; one with 0 or no time at all counts as a
    // default challenge. Both kinds must occur.
    if (item.value("challenge", false)) {
      EXPECT_EQ(item["category"], "cha");
      (item.value("time", 0) > 0 ? timedChallenges : defaultChallenges)++;
    }
  }
  for (const char* code : {"pop", "ez", "wol", "f", "a", "nat", "hw", "ny", "cha", "new", ""}) {
    EXPECT_TRUE(categories.count(code)) << "category \"" << code << "\"";
  }
  EXPECT_GE(links, 2);
  EXPECT_GE(timedChallenges, 1);
  EXPECT_GE(defaultChallenges, 1);
}

TEST_F(DemoStoreTest, CatalogueWithoutTheRightKeyIsRefused) {
  // The prefix and the longer key are there to catch a comparison that stops at the shorter of the
  // two strings; the last case sends the right value under the wrong name.
  const std::vector<std::pair<const char*, httplib::Headers>> cases = {
      {"no header", {}},
      {"empty key", {{"secret-key", ""}}},
      {"wrong key", {{"secret-key", "demo-key-0000"}}},
      {"a prefix of the key", {{"secret-key", "demo-key"}}},
      {"the key and more", {{"secret-key", std::string(kKey) + "x"}}},
      {"the key under another header", {{"secret", kKey}}},
  };
  for (const auto& [label, headers] : cases) {
    auto result = GetCatalogue(headers);
    ASSERT_TRUE(result) << label;
    EXPECT_EQ(result->status, 401) << label;
    EXPECT_EQ(result->body.find("items"), std::string::npos) << label;
  }
}

TEST_F(DemoStoreTest, EveryImageOfTheCatalogueIsServedWithoutKeyAndPassesTheBoardChecks) {
  for (const auto& item : Items()) {
    const std::string name = item["itemName"];
    // No header is passed here: image requests must succeed without the key.
    auto color = client_->Get(PathOf(item["colorImageUrl"]));
    auto gray = client_->Get(PathOf(item["grayImageUrl"]));
    ASSERT_TRUE(color && gray) << name;
    ASSERT_EQ(color->status, 200) << name;
    ASSERT_EQ(gray->status, 200) << name;
    EXPECT_EQ(color->get_header_value("Content-Type"), "image/png");
    const auto colorImage = RgbaImage::FromBytes(color->body);
    const auto grayImage = RgbaImage::FromBytes(gray->body);
    ASSERT_TRUE(colorImage && grayImage) << name;
    // PairProblems answers with text, and an empty text means that the pair has no problem;
    // otherwise the text itself shows up in the failure.
    EXPECT_EQ(PairProblems(*colorImage, *grayImage), "") << name;
  }
}

TEST_F(DemoStoreTest, ImagePathsOutsideThePictureFoldersAreNotFound) {
  // The paths cover a missing picture, a climb out of the folder both plain and percent-encoded
  // (%2e%2e%2f is ../), an unknown folder, another spelling and another extension. Llama.png would
  // be found on a file system that ignores case if the name were simply opened.
  for (const char* path :
       {"/images/color/nothere.png", "/images/color/../catalogue.json", "/images/color/%2e%2e%2fcatalogue.json",
        "/images/other/llama.png", "/images/color/Llama.png", "/images/color/llama.jpg", "/catalogue.json/../x"}) {
    auto result = client_->Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 404) << path;
  }
}

TEST_F(DemoStoreTest, CatalogueFailuresOnPurpose) {
  const std::string document = store_.CatalogueDocument();

  // Fields not named in the braces keep their defaults, so each call turns on one fault and turns
  // the previous one off.
  store_.SetFaults({.catalogueStatus = 503});
  auto failed = GetCatalogue();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->status, 503);
  EXPECT_FALSE(json::accept(failed->body));

  // A 200 with a body that does not parse: a client can notice this fault only by reading the
  // JSON, not by the status.
  store_.SetFaults({.brokenJson = true});
  auto broken = GetCatalogue();
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->status, 200);
  EXPECT_FALSE(broken->body.empty());
  EXPECT_FALSE(json::accept(broken->body));

  // The connection drops after half the announced body.
  store_.SetFaults({.truncateCatalogue = true});
  auto truncated = GetCatalogue();
  // A client may report the dropped connection as an error or hand over the part it received;
  // either is accepted, a whole document is not.
  EXPECT_TRUE(!truncated || truncated->body.size() < document.size());

  // Faults still do not let a request without the key through.
  auto refused = GetCatalogue({});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 401);

  // A default StoreFaults clears every fault, and the same running store must then serve the
  // original document again.
  store_.SetFaults({});
  auto healed = GetCatalogue();
  ASSERT_TRUE(healed);
  EXPECT_EQ(healed->body, document);
}

TEST_F(DemoStoreTest, DelayHoldsEveryAnswerBack) {
  store_.SetFaults({.delay = std::chrono::milliseconds(300)});
  for (const char* path : {DemoStore::kCataloguePath, "/images/color/llama.png"}) {
    // The steady clock cannot be set back or forward during the wait, so a clock adjustment cannot
    // distort the measured time. Timing starts anew for each path, which shows that both kinds of
    // answer are held.
    const auto start = std::chrono::steady_clock::now();
    auto result = client_->Get(path, {{"secret-key", kKey}});
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 200) << path;
    EXPECT_GE(waited, std::chrono::milliseconds(300)) << path;
  }
}

TEST_F(DemoStoreTest, StopDoesNotWaitForADelayedAnswer) {
  store_.SetFaults({.delay = std::chrono::minutes(5)});
  // The request blocks until it is answered, so it runs on its own thread while this one stops the
  // store.
  auto pending = std::async(std::launch::async, [this] { return GetCatalogue(); });
  // Gives the request time to arrive, so that Stop meets an answer already being held.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto start = std::chrono::steady_clock::now();
  store_.Stop();
  // Not a speed target: without the wake-up this would take five minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  // This wait is bounded even if the store never answers: the client's own read timeout is 10 s.
  auto result = pending.get();
  EXPECT_TRUE(!result || result->status != 200);
}

TEST_F(DemoStoreTest, ImageFailuresOnPurpose) {
  const std::string path = "/images/color/llama.png";
  // Fetched before any fault is set, as the reference for the cut body further down.
  const auto whole = client_->Get(path);
  ASSERT_TRUE(whole);

  store_.SetFaults({.imageFault = ImageFault::NotFound});
  auto missing = client_->Get(path);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);

  store_.SetFaults({.imageFault = ImageFault::Html});
  // The status is 200, so only the content type and the failed decoding tell this page from a
  // picture.
  auto html = client_->Get(path);
  ASSERT_TRUE(html);
  EXPECT_EQ(html->status, 200);
  EXPECT_EQ(html->get_header_value("Content-Type"), "text/html");
  EXPECT_FALSE(RgbaImage::FromBytes(html->body));

  store_.SetFaults({.imageFault = ImageFault::Truncated});
  auto cut = client_->Get(path);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->status, 200);
  // The division rounds down: a picture of 1001 bytes arrives as its first 500. The transfer
  // itself is complete, unlike the catalogue's dropped connection.
  EXPECT_EQ(cut->body, whole->body.substr(0, whole->body.size() / 2));
  EXPECT_FALSE(RgbaImage::FromBytes(cut->body));

  // This picture decodes without trouble; only a comparison of width and height finds the fault.
  store_.SetFaults({.imageFault = ImageFault::NotSquare});
  auto wide = client_->Get(path);
  ASSERT_TRUE(wide);
  const auto image = RgbaImage::FromBytes(wide->body);
  ASSERT_TRUE(image);
  EXPECT_NE(image->width, image->height);

  // Image faults leave the catalogue alone.
  auto catalogue = GetCatalogue();
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->status, 200);
}

TEST(DemoStoreStart, RefusesWhatItCannotServe) {
  tests::LogCapture log;
  DemoStore noKey(kContent, "");
  EXPECT_FALSE(noKey.Start(0));
  DemoStore noContent(kContent / "nowhere", kKey);
  EXPECT_FALSE(noContent.Start(0));

  DemoStore first(kContent, kKey);
  ASSERT_TRUE(first.Start(0));
  DemoStore second(kContent, kKey);
  // The first store still holds this port, so the second must report failure.
  EXPECT_FALSE(second.Start(first.Port()));
  // One line for each refused start: no key, no content folder, port taken. The successful start
  // of the first store must add none.
  EXPECT_EQ(log.lines().size(), 3u);
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST(DemoStoreStart, NeverLogsTheKey) {
  // The capture outlives the inner block, so lines written while the store shuts down are checked
  // too. One right and one wrong key are sent, to cover both the accepted and the refused path.
  tests::LogCapture log;
  {
    DemoStore store(kContent, kKey);
    ASSERT_TRUE(store.Start(0));
    httplib::Client client("127.0.0.1", store.Port());
    ASSERT_TRUE(client.Get(DemoStore::kCataloguePath, {{"secret-key", kKey}}));
    ASSERT_TRUE(client.Get(DemoStore::kCataloguePath, {{"secret-key", "wrong"}}));
  }
  EXPECT_FALSE(log.lines().empty());
  EXPECT_EQ(log.text().find(kKey), std::string::npos) << log.text();
}

}  // namespace

namespace {

TEST_F(DemoStoreTest, TheLoadingDocumentIsServedToAnyoneAndSaysWhatItIsTold) {
  auto first = client_->Get(DemoStore::kLoadingPath);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(json::parse(first->body), (json{{"number", 1}}));
  // Changed while the store runs: the next request must see the new document without a restart.
  store_.SetLoadingDocument(R"({"number": 2})");
  auto second = client_->Get(DemoStore::kLoadingPath);
  ASSERT_TRUE(second);
  EXPECT_EQ(json::parse(second->body)["number"], 2);
  EXPECT_EQ(store_.LoadingUrl(), store_.BaseUrl() + "/loading.json");
}

}  // namespace

namespace {

// A web build's folder as the store serves it: the page, its runtime and data.
class DemoStoreWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: ctest runs them side by side.
    web_ = std::filesystem::path(testing::TempDir()) /
           (std::string("tessera-web-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(web_);
    // The files hold plain text, so the content types tested below cannot be deduced from their
    // contents.
    for (const char* file : {"index.html", "tessera.js", "tessera.wasm", "tessera.data", "manifest.webmanifest"}) {
      std::ofstream(web_ / file) << "contents of " << file;
    }
  }
  // The stores are local to the test bodies and already destroyed when this removes the folder
  // they served.
  void TearDown() override { std::filesystem::remove_all(web_); }

  std::filesystem::path web_;
};

TEST_F(DemoStoreWebTest, ServesThePageAndItsFilesWithTheirTypes) {
  DemoStore store(kContent, kKey);
  store.SetWebFolder(web_);
  ASSERT_TRUE(store.Start(0));
  httplib::Client client("127.0.0.1", store.Port());
  const std::pair<const char*, const char*> files[] = {
      {"/", "text/html"},
      {"/tessera.js", "text/javascript"},
      {"/tessera.wasm", "application/wasm"},  // browsers compile only this type while it streams in
      {"/tessera.data", "application/octet-stream"},
      {"/manifest.webmanifest", "application/manifest+json"},
  };
  for (const auto& [path, type] : files) {
    auto result = client.Get(path);
    ASSERT_TRUE(result) << path;
    EXPECT_EQ(result->status, 200) << path;
    EXPECT_EQ(result->get_header_value("Content-Type"), type) << path;
    // With no-cache a browser may keep a copy but must ask the store before using it, so a new
    // build is picked up at once.
    EXPECT_EQ(result->get_header_value("Cache-Control"), "no-cache") << path;
  }
  auto outside = client.Get("/../catalogue.json");
  ASSERT_TRUE(outside);
  EXPECT_NE(outside->status, 200);
}

// The page holds no key: its own requests (marked so by the browser) get the
// catalogue, naming images at the address the page reached the store by;
// any other request without the key does not, nor does a store serving no page.
TEST_F(DemoStoreWebTest, TheCatalogueGoesToItsOwnPageWithoutTheKey) {
  // Browsers set this header themselves and do not let a page's script change it.
  const httplib::Headers fromPage = {{"Sec-Fetch-Site", "same-origin"}};
  const struct {
    bool servesPage;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {true, fromPage, 200},
      {true, {{"Sec-Fetch-Site", "cross-site"}}, 401},
      {true, {}, 401},
      {false, fromPage, 401},
      {true, {{"secret-key", kKey}}, 200},
  };
  for (const auto& c : cases) {
    // A new store for each case, since whether it serves a page is settled before Start. The same
    // mark gives 200 with a web folder and 401 without one.
    DemoStore store(kContent, kKey);
    if (c.servesPage) store.SetWebFolder(web_);
    ASSERT_TRUE(store.Start(0));
    httplib::Client client("127.0.0.1", store.Port());
    auto result = client.Get(DemoStore::kCataloguePath, c.headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, c.status) << "serves the page: " << c.servesPage;
  }

  DemoStore store(kContent, kKey);
  store.SetWebFolder(web_);
  ASSERT_TRUE(store.Start(0));
  httplib::Client client("127.0.0.1", store.Port());
  httplib::Headers lan = fromPage;
  // The connection still goes over loopback; only the Host header names another address, as if the
  // page had been opened from elsewhere on the network.
  lan.emplace("Host", "192.0.2.7:" + std::to_string(store.Port()));
  auto result = client.Get(DemoStore::kCataloguePath, lan);
  ASSERT_TRUE(result);
  const json items = json::parse(result->body)["items"];
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0]["colorImageUrl"].get<std::string>().rfind("http://192.0.2.7:", 0), 0u);
  // A Host that is not a plain address is not copied into the document.
  lan.erase("Host");
  // Headers is a multimap, so the old Host had to be erased first or both would be sent. The quote
  // in this one would end a JSON string early if it were copied; the document must keep the
  // store's own address instead.
  lan.emplace("Host", "evil\"host");
  result = client.Get(DemoStore::kCataloguePath, lan);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body, store.CatalogueDocument());
}

TEST(DemoStoreStart, RefusesAWebFolderThatIsNotThere) {
  DemoStore store(kContent, kKey);
  store.SetWebFolder("/nonexistent/tessera-web");
  EXPECT_FALSE(store.Start(0));
}

}  // namespace
