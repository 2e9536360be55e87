// The deployment: a publication served by nginx with deploy/nginx.conf, the
// key checked by the server, and the game fetching from it on loopback.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "app/game_run.h"
#include "app/library_places.h"
#include "library/l_item.h"
#include "platform/images/image_codec.h"
#include "store/catalogue_publisher.h"
#include "support/data_scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::ImageCodec;
using engine::Texture;
using game_run::ConfigFor;

// The punctuation is deliberate: a dot matches any character in a pattern, and one of the refused
// keys below differs from this one only there.
constexpr const char* kKey = "nginx.test-key_5d21c0a7~z";
const fs::path kDeploy = fs::path(TESSERA_SOURCE_DIR) / "deploy";

// A file that cannot be opened reads as an empty string, so a message built from it simply ends
// early.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates the missing parent folders first, so callers can name a path in a folder that does not
// exist yet.
void WritePng(const fs::path& file, const Texture& picture) {
  fs::create_directories(file.parent_path());
  const auto png = ImageCodec::EncodePng(picture);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

// A white 6 by 6 picture with its diagonal in the given colour: 6 coloured pixels and 30 white
// ones. A colour and a grey picture made here therefore have their cells in the same places.
Texture Picture(Color32 cell) {
  Texture picture(6, 6);
  picture.Fill({255, 255, 255, 255});
  for (int i = 0; i < 6; ++i) picture.SetPixel32(i, i, cell);
  return picture;
}

// Looks in fixed places because sbin folders are often absent from an ordinary user's PATH. The
// first executable found wins; an empty string means none.
std::string FindNginx() {
  for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx", "/usr/local/sbin/nginx"}) {
    if (access(candidate, X_OK) == 0) return candidate;
  }
  return "";
}

// Binds a socket to port 0, reads back which port the system chose and closes the socket again.
// Nothing reserves the port after that, so another process may take it before the caller does. A
// failure gives 0.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // The address was zeroed, so its port is 0 and the system chooses. getsockname then overwrites
  // the address with the port really bound.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

// Starts a program with both output streams going to one file and does not wait for it: the caller
// must reap pid with waitpid. Returns 0 on success and an error number otherwise. posix_spawn does
// not search PATH, so the first argument must be a path to the program.
int Spawn(std::vector<std::string> args, const fs::path& output, pid_t& pid) {
  std::vector<char*> argv;
  // argv points into the strings of args, which is this function's own copy and lives until the
  // call is over. The list must end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must come after the line that opens the file as stream 1. The other way round, the error
  // stream would still go to the test's own output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed;
}

// nginx in the foreground, with its own prefix in a scratch folder:
// conf/ (the deployment's nginx.conf, the listen line, the key snippet),
// site/ (the publication), logs/ and tmp/.
class NginxStore {
 public:
  NginxStore() {
    prefix_ = folder_.path();
    // A worker started by root runs as an unprivileged user and must read the site.
    fs::permissions(prefix_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    for (const char* dir : {"conf", "site", "logs", "tmp", "pictures"}) fs::create_directories(prefix_ / dir);
  }
  // A destructor's body runs before the members are destroyed, so nginx has left before its
  // scratch folder goes.
  ~NginxStore() { Stop(); }

  const fs::path& prefix() const { return prefix_; }
  fs::path Site() const { return prefix_ / "site"; }
  int port() const { return port_; }
  // Means something only once Start has chosen a port. The publisher writes this address into the
  // catalogue.
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Before Start: serve a web build too, as a deployment of it does.
  void AddWebPage() {
    fs::create_directories(prefix_ / "web");
    for (const char* file : {"index.html", "tessera.js", "tessera.wasm", "tessera.data", "manifest.webmanifest"}) {
      std::ofstream(prefix_ / "web" / file) << std::string(4096, 'w');  // long enough to be compressed
    }
    // This snippet turns the page on; without it nginx refuses the page's mark, as the
    // NginxCatalogue tests check.
    std::ofstream(prefix_ / "conf" / "web_page.conf") << "set $tessera_web_page 1;\n";
  }

  // Empty when nginx serves; otherwise why it cannot run here.
  std::string Start(const fs::path& pictures) {
    const std::string nginx = FindNginx();
    if (nginx.empty()) return "nginx is not installed (scripts/packages.txt lists it)";
    // The key lives outside the repository; the snippet is made from it the way a deployment makes it.
    const fs::path keyFile = prefix_ / "secret" / "store_key";
    // The secret folder lies beside site/, not in it, so the key file is not among the published
    // files.
    fs::create_directories(keyFile.parent_path());
    std::ofstream(keyFile) << kKey << "\n";
    pid_t maker = 0;
    if (Spawn({"/bin/bash", (kDeploy / "make_store_key_conf").string(), keyFile.string(),
               (prefix_ / "conf" / "store_key.conf").string()},
              prefix_ / "logs" / "make_key.txt", maker) != 0) {
      return "cannot run make_store_key_conf";
    }
    int status = 0;
    // The snippet must be complete before nginx reads its configuration, so this waits for the
    // script to end.
    waitpid(maker, &status, 0);
    // The exit status has a meaning only after a normal exit, so that is asked first; a script
    // killed by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return "make_store_key_conf failed: " + ReadFile(prefix_ / "logs" / "make_key.txt");
    // Copied unchanged, so the tests exercise the configuration that is deployed. What differs
    // here, the port and the key, sits in files of its own beside it.
    fs::copy_file(kDeploy / "nginx.conf", prefix_ / "conf" / "nginx.conf");

    // A port found free may be taken before nginx binds it: try a few.
    std::string problem;
    // Every attempt picks a new port and so has to rewrite the listen line and publish again,
    // since the catalogue's image addresses contain the port. Only a failed launch is tried again;
    // if all three fail, the last reason is returned.
    for (int attempt = 0; attempt < 3; ++attempt) {
      port_ = FreePort();
      std::ofstream(prefix_ / "conf" / "listen.conf") << "listen 127.0.0.1:" << port_ << ";\n";
      const auto result = tessera::store::CataloguePublisher(pictures, BaseUrl()).Publish(Site());
      if (!result.written) return "the publisher wrote nothing";
      problem = Launch(nginx);
      if (problem.empty()) return "";
    }
    return problem;
  }

  void Stop() {
    // Makes a second call do nothing, and keeps kill from ever getting 0, which would signal the
    // test's whole process group.
    if (pid_ <= 0) return;
    kill(pid_, SIGQUIT);  // graceful: workers finish, then the master leaves
    int status = 0;
    // Waits up to 500 times 10 ms, about 5 s. waitpid gives 0 while nginx still runs and its pid
    // once it has ended, which leaves the loop.
    for (int i = 0; i < 500 && waitpid(pid_, &status, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // If the loop has already reaped nginx, this call returns -1, not 0, and the kill is skipped.
    // Only a process still running after the 5 s gets here with 0; the blocking wait then leaves
    // no zombie.
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = 0;
  }

 private:
  // Starts nginx and returns an empty string once it answers. "daemon off;" keeps the master
  // process as the direct child, so that pid_ is the process Stop has to signal and wait for.
  std::string Launch(const std::string& nginx) {
    const fs::path output = prefix_ / "logs" / "nginx_output.txt";
    // "-e stderr" keeps nginx off the system's log folder before it reads the configuration.
    if (Spawn({nginx, "-p", prefix_.string() + "/", "-c", (prefix_ / "conf" / "nginx.conf").string(), "-e", "stderr",
               "-g", "daemon off;"},
              output, pid_) != 0) {
      return "nginx could not be started";
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      // Catches an nginx that gives up early, for instance because its port was taken, without
      // waiting out the 10 s. It has been reaped by then, so pid_ is cleared: the system may give
      // that number to another process.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return "nginx stopped at once: " + ReadFile(output);
      }
      httplib::Client probe("127.0.0.1", port_);
      // The arguments are seconds and microseconds: 0.2 s for each attempt to connect.
      probe.set_connection_timeout(0, 200000);
      // Any HTTP answer will do, an error status included. Without a web build there is no page at
      // this path, yet the answer shows that nginx is up.
      if (probe.Get("/")) return "";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Ends the silent nginx before returning, as Start may launch another one next.
    Stop();
    return "nginx did not answer within 10 s: " + ReadFile(output);
  }

  // Declared first because prefix_ is taken from it in the constructor.
  tests::ScratchFolder folder_;
  fs::path prefix_;
  pid_t pid_ = 0;
  int port_ = 0;
};

// One nginx serves the whole suite, since starting it is slow compared with a request. The tests
// only read from it, so their order does not matter; each gets its own client.
class NginxCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    store_ = new NginxStore();
    const fs::path pictures = store_->prefix() / "pictures";
    // "fox cub" has a space in its name, to exercise the escaping of addresses, and no entry in
    // pictures.json, so it has to be published from its files alone.
    for (const char* name : {"heron", "stork", "fox cub"}) {
      WritePng(pictures / "color" / (std::string(name) + ".png"), Picture({30, 120, 200, 255}));
      WritePng(pictures / "gray" / (std::string(name) + ".png"), Picture({150, 150, 150, 255}));
    }
    std::ofstream(pictures / "pictures.json")
        << R"({"pictures": [{"name": "heron", "category": "pop"}, {"name": "stork", "category": "cha", "challenge": true, "time": 60}]})";
    // The reason is kept, not asserted, because a machine without nginx should skip these tests
    // rather than fail them.
    problem_ = store_->Start(pictures);
    // One picture of the catalogue lost its grey image on the server.
    fs::remove(store_->Site() / "images" / "gray" / "stork.png");
  }
  static void TearDownTestSuite() {
    // Deleting the store stops nginx through its destructor.
    delete store_;
    store_ = nullptr;
  }
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test uses client_ while it is
    // null.
    if (!problem_.empty()) GTEST_SKIP() << "nginx cannot run here, deployment tests skipped: " << problem_;
    client_ = std::make_unique<httplib::Client>("127.0.0.1", store_->port());
    client_->set_read_timeout(10, 0);
  }

  static NginxStore* store_;
  static std::string problem_;
  std::unique_ptr<httplib::Client> client_;
};

NginxStore* NginxCatalogue::store_ = nullptr;
std::string NginxCatalogue::problem_;

TEST_F(NginxCatalogue, TheCatalogueNeedsTheExactKeyInTheSecretKeyHeader) {
  const std::string upper = [] {
    std::string k = kKey;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
  }();
  struct Case {
    const char* what;
    httplib::Headers headers;
  };
  // Each case is a near miss for one kind of loose matching: the changed dot for a key used as a
  // pattern, the capitals for a comparison that ignores case, the extra byte for a prefix match.
  // nginx's variables write a header's dashes as underscores, so secret_key could be mistaken for
  // secret-key.
  const Case refused[] = {
      {"no key", {}},
      {"an empty key", {{"secret-key", ""}}},
      {"a wrong key", {{"secret-key", "nginx.test-key_00000000~z"}}},
      {"the key with another byte where it has a dot", {{"secret-key", "nginxXtest-key_5d21c0a7~z"}}},
      {"the key in capitals", {{"secret-key", upper}}},
      {"the key with a byte more", {{"secret-key", std::string(kKey) + "x"}}},
      {"the key under another header name", {{"secret_key", kKey}}},
      // Only a deployment that serves the web build trusts its page.
      {"the page's mark where no web build is served", {{"Sec-Fetch-Site", "same-origin"}}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    auto response = client_->Get("/catalogue.json", c.headers);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 401);
    EXPECT_EQ(response->body.find("itemName"), std::string::npos);
    // A refusal must not be stored, or a cache could repeat it to a client that later sends the
    // right key.
    EXPECT_EQ(response->get_header_value("Cache-Control"), "no-store");
  }

  auto response = client_->Get("/catalogue.json", {{"secret-key", kKey}});
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->get_header_value("Content-Type"), "application/json");
  // The catalogue depends on the key, so shared caches may not keep it, and a client has to ask
  // again before it uses its copy.
  EXPECT_EQ(response->get_header_value("Cache-Control"), "private, no-cache");
  const auto catalogue = LItems::Parse(response->body);
  ASSERT_TRUE(catalogue);
  // The two pictures listed in pictures.json come first, in that order, and "fox cub", which has
  // no entry there, comes last.
  ASSERT_EQ(catalogue->items.size(), 3u);
  EXPECT_EQ(catalogue->items[0].itemName, "heron");
  EXPECT_EQ(catalogue->items[1].category, "cha");
  EXPECT_EQ(catalogue->items[2].colorImageUrl, store_->BaseUrl() + "/images/color/fox%20cub.png");
}

TEST_F(NginxCatalogue, ImagesNeedNoKeyAndAreCachedByClients) {
  for (const std::string path : {"/images/color/heron.png", "/images/gray/heron.png", "/images/color/fox%20cub.png"}) {
    SCOPED_TRACE(path);
    auto response = client_->Get(path);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Type"), "image/png");
    // 86400 seconds are one day. Images need no key, so shared caches may keep them as well.
    EXPECT_EQ(response->get_header_value("Cache-Control"), "public, max-age=86400");
    // A view of the response's own memory, not a copy: the response must stay alive until the
    // decoding is done.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(response->body.data()),
                                         response->body.size());
    const auto image = ImageCodec::Decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 6);
  }
}

TEST_F(NginxCatalogue, AMissingImageAndEverythingBesideThePublicationAnswerNotFound) {
  for (const char* path : {"/images/gray/stork.png", "/images/color/nobody.png", "/pictures.json", "/images/",
                           "/images/color/", "/catalogue.json.partial", "/conf/store_key.conf", "/logs/access.log"}) {
    SCOPED_TRACE(path);
    // The right key is sent along, so a 404 here says that nothing is served at the path and not
    // that a key was lacking.
    auto response = client_->Get(path, {{"secret-key", kKey}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 404);
    EXPECT_EQ(response->body.find(kKey), std::string::npos);
  }
  // A way round to the catalogue still meets the key check.
  auto around = client_->Get("/images/../catalogue.json");
  ASSERT_TRUE(around);
  EXPECT_EQ(around->status, 401);
  auto post = client_->Post("/catalogue.json", httplib::Headers{{"secret-key", kKey}}, "x", "text/plain");
  ASSERT_TRUE(post);
  // The key is right, so this is not the 401 of a failed key check: the request is turned down for
  // its method.
  EXPECT_EQ(post->status, 403);
}

TEST_F(NginxCatalogue, TheGameFetchesTheCatalogueAndItsImagesWithTheKeyAndNothingWithoutIt) {
  const std::string url = store_->BaseUrl() + "/catalogue.json";
  // The virtual clock makes a long wait quick, and gives the loopback downloads time to land.
  const std::string script = "wait 60\nquit\n";
  {
    tests::ScratchFolder folder;
    // The game takes the key from its environment. It is unset straight after the run, before the
    // asserts, so that a failure cannot leave it set for later tests.
    setenv("TESSERA_STORE_KEY", kKey, 1);
    const fs::path shot = game_run::Screenshots() / "library_from_nginx.png";
    fs::create_directories(shot.parent_path());
    const auto run =
        game_run::Play(folder, library_places::AcceptPrivacy() + "wait 60\nscreenshot " + shot.string() + "\nquit\n",
                       ConfigFor(folder.path(), url));
    unsetenv("TESSERA_STORE_KEY");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // If nothing was stored this becomes an empty string, and the search below fails with the
    // run's output instead of throwing.
    const std::string cached = game_run::Stored(folder, "library_items").value_or("");
    EXPECT_NE(cached.find("\"heron\""), std::string::npos) << run.output;
    for (const char* name : {"heron", "fox cub"}) {
      // The file keeps the plain name, space included: colorImage_fox cub.png, although its
      // address was written with %20.
      EXPECT_TRUE(fs::exists(folder / "data" / ("colorImage_" + std::string(name) + ".png"))) << name << run.output;
      EXPECT_TRUE(fs::exists(folder / "data" / ("grayImage_" + std::string(name) + ".png"))) << name;
    }
    // The picture whose grey image is gone gets only its colour image, and the run goes on.
    EXPECT_TRUE(fs::exists(folder / "data" / "colorImage_stork.png"));
    EXPECT_FALSE(fs::exists(folder / "data" / "grayImage_stork.png"));
    EXPECT_EQ(run.output.find(kKey), std::string::npos) << "the key is never logged";
  }
  {
    tests::ScratchFolder folder;
    setenv("TESSERA_STORE_KEY", "not-the-key-of-this-store", 1);
    const auto run = game_run::Play(folder, script, ConfigFor(folder.path(), url));
    unsetenv("TESSERA_STORE_KEY");
    // A refused catalogue must not end the game: the run still exits with 0, logs the status, and
    // stores neither a catalogue nor an image.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(game_run::Stored(folder, "library_items").has_value());
    EXPECT_NE(run.output.find("Error: GetDataFromServer - HTTP 401"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder / "data" / "colorImage_heron.png"));
  }
  // No secret of the deployment is left where the server hands out files.
  EXPECT_EQ(ReadFile(store_->prefix() / "logs" / "access.log").find(kKey), std::string::npos);
}

}  // namespace

namespace {

// A deployment that serves the web build beside the catalogue.
TEST(NginxWebPage, ServesThePageCompressedAndTheCatalogueToItWithoutTheKey) {
  NginxStore store;
  // Has to come before Start, because nginx reads its configuration when it is launched. This is
  // also why the test runs a server of its own and not the suite's, which serves no page.
  store.AddWebPage();
  const fs::path pictures = store.prefix() / "pictures";
  WritePng(pictures / "color" / "heron.png", Picture({30, 120, 200, 255}));
  WritePng(pictures / "gray" / "heron.png", Picture({150, 150, 150, 255}));
  std::ofstream(pictures / "pictures.json") << R"({"pictures": [{"name": "heron", "category": "pop"}]})";
  const std::string problem = store.Start(pictures);
  if (!problem.empty()) GTEST_SKIP() << "nginx cannot run here, deployment tests skipped: " << problem;
  httplib::Client client("127.0.0.1", store.port());
  client.set_read_timeout(10, 0);

  const std::pair<const char*, const char*> files[] = {
      {"/", "text/html"},
      {"/tessera.js", "text/javascript"},
      {"/tessera.wasm", "application/wasm"},
      {"/tessera.data", "application/octet-stream"},
      {"/manifest.webmanifest", "application/manifest+json"},
  };
  for (const auto& [path, type] : files) {
    SCOPED_TRACE(path);
    // nginx compresses only for clients that say they accept it, so the header is sent with each
    // request.
    auto response = client.Get(path, {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Type"), type);
    EXPECT_EQ(response->get_header_value("Cache-Control"), "no-cache");
    // The conversion makes this compare characters; two plain const char* would be compared by
    // address. For "/" only the type and the caching are checked.
    if (std::string_view(path) != "/") {
      EXPECT_EQ(response->get_header_value("Content-Encoding"), "gzip");
    }
  }

  // The first case is the request that the suite's server answers with 401: only the added page
  // makes the difference. The key still works beside it, and a mark from another site counts for
  // no more than none at all.
  const struct {
    const char* what;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"the page's own request", {{"Sec-Fetch-Site", "same-origin"}}, 200},
      {"another site's page", {{"Sec-Fetch-Site", "cross-site"}}, 401},
      {"a request with no mark and no key", {}, 401},
      {"the key", {{"secret-key", kKey}}, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto response = client.Get("/catalogue.json", c.headers);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
  }
}

}  // namespace
