/*
 * Runs an HTTP server on a thread of its own that answers with a catalogue, a loading document and
 * images, or with a chosen fault. Start reads the catalogue template, registers the routes and
 * binds the port before it starts the thread; Stop reverses this, and the destructor calls it. The
 * three handlers first wait in Delay, which a stop cuts short. mutex_ guards the faults, the
 * loading document and the stop flag, which callers and handlers share. The template and folders
 * are read without it, so they must be set before the thread starts.
 */
#include "store/demo_store.h"

#include <fstream>
#include <iterator>
#include <optional>

#include <httplib.h>

#include "platform/core/log.h"

namespace tessera::store {
namespace {

using engine::Log;

// Used only to build BaseUrl; listening goes by bindAddress_, which may differ.
constexpr const char* kHost = "127.0.0.1";
constexpr const char* kAddressMark = "{{store}}";
// Demo content is small; a cap keeps a wrong folder from being read whole.
constexpr std::uintmax_t kMaxFileBytes = 8 << 20;

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has the fail bit set but not the end bit, so it gives nullopt
  // and not an empty string.
  if (!in.good() && !in.eof()) return std::nullopt;
  return bytes;
}

std::string ReplaceAll(std::string text, const std::string& mark, const std::string& value) {
  // The search resumes after the inserted value, so a value that contains the mark is not expanded
  // again. The mark must not be empty.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
  return text;
}

// Takes the same time whatever the first differing byte, so the key cannot be
// guessed byte by byte from answer times.
bool SameSecret(const std::string& given, const std::string& key) {
  // A length mismatch starts at 1 and bits are only ever added, so it cannot be undone: for key
  // "abc", the input "abcabc" matches at each position yet is still refused. The key must not be
  // empty because of the modulo, and Start ensures that.
  unsigned char difference = given.size() == key.size() ? 0 : 1;
  for (size_t i = 0; i < given.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ key[i % key.size()]);
  }
  return difference == 0;
}

}  // namespace

DemoStore::DemoStore(std::filesystem::path contentFolder, std::string key)
    : content_(std::move(contentFolder)), key_(std::move(key)) {}

DemoStore::~DemoStore() { Stop(); }

bool DemoStore::Start(int port) {
  // A second call keeps the running server and its port, whatever port is asked for.
  if (server_) return true;
  if (key_.empty()) {
    Log::Error("Demo store: no access key given, not starting");
    return false;
  }
  auto catalogue = ReadFile(content_ / "catalogue.json");
  if (!catalogue) {
    Log::Error("Demo store: cannot read the catalogue template in " + content_.string());
    return false;
  }
  // Read once per start, so an edited catalogue.json needs a restart, while images are read again
  // for each request.
  catalogueTemplate_ = std::move(*catalogue);

  // Held in a local until the port is bound, so a failed Start leaves server_ null and can be
  // tried again.
  auto server = std::make_unique<httplib::Server>();
  // Reuse of an address in TIME_WAIT, but no second store sharing a live port.
  server->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server->Get(kCataloguePath, [this](const auto& request, auto& response) { ServeCatalogue(request, response); });
  server->Get(kLoadingPath, [this](const auto&, auto& response) { ServeLoading(response); });
  // The two groups become matches[1], the folder, and matches[2], the name, in ServeImage.
  server->Get(R"(/images/(color|gray)/([a-z0-9_]+)\.png)",
              [this](const auto& request, auto& response) { ServeImage(request, response); });
  if (!webFolder_.empty()) {
    server->set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    server->set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    server->set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
    // A new build reaches the next reload; the files are checked, not refetched, when unchanged.
    if (!server->set_mount_point("/", webFolder_.string(), {{"Cache-Control", "no-cache"}})) {
      Log::Error("Demo store: no web build in " + webFolder_.string());
      return false;
    }
  }
  // Method, path and status only: headers carry the key.
  server->set_logger([](const httplib::Request& request, const httplib::Response& response) {
    Log::Info("Demo store: " + request.method + " " + request.path + " " + std::to_string(response.status));
  });

  // Both ways of binding are reduced to one number: the port in use, or a value of zero or less on
  // failure.
  const int bound =
      port == 0 ? server->bind_to_any_port(bindAddress_) : (server->bind_to_port(bindAddress_, port) ? port : -1);
  if (bound <= 0) {
    Log::Error("Demo store: cannot listen on " + bindAddress_ + ":" + std::to_string(port));
    return false;
  }
  {
    // Without this reset, each Delay after a restart would return false and the handlers would
    // answer 503.
    std::lock_guard lock(mutex_);
    stopped_ = false;
  }
  port_ = bound;
  server_ = std::move(server);
  // Cleared before the thread starts, since the thread sets it when listening ends. It lets the
  // wait below finish even if the loop fails at once.
  listenEnded_ = false;
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenEnded_ = true;
  });
  // The server ignores a stop that comes before its loop runs, so a Stop
  // right after Start would hang: wait until the loop is up.
  while (!server_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// The order matters: the flag is set under the lock, so a handler about to sleep in Delay cannot
// miss the wake-up, and server_ is released only after the join because the thread still uses it.
// Calling it again, or before Start, does nothing.
void DemoStore::Stop() {
  if (!server_) return;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  stopping_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
  port_ = 0;
}

// The port is 0 while the store is not running, so an address taken then ends in ":0".
std::string DemoStore::BaseUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(port_); }

std::string DemoStore::CatalogueUrl() const { return BaseUrl() + kCataloguePath; }

std::string DemoStore::LoadingUrl() const { return BaseUrl() + kLoadingPath; }

// May be called while serving; later answers carry the new text, which is sent as given without a
// check that it is JSON.
void DemoStore::SetLoadingDocument(std::string document) {
  std::lock_guard lock(mutex_);
  loadingDocument_ = std::move(document);
}

void DemoStore::ServeLoading(httplib::Response& response) {
  // Delay locks mutex_ itself, so it must finish before the lock below is taken; the mutex is not
  // recursive.
  if (!Delay()) {
    response.status = 503;
    return;
  }
  std::lock_guard lock(mutex_);
  response.set_content(loadingDocument_, "application/json");
}

std::string DemoStore::CatalogueDocument() const { return ReplaceAll(catalogueTemplate_, kAddressMark, BaseUrl()); }

std::string DemoStore::CatalogueDocumentFor(const httplib::Request& request) const {
  const std::string host = request.get_header_value("Host");
  // The Host value is pasted into JSON without escaping, so one with a quote, a backslash or a
  // slash is not used. Such a value, an empty one, or one of 256 characters or more falls back to
  // the loopback address.
  const bool plain = !host.empty() && host.size() < 256 &&
                     host.find_first_not_of(
                         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                         "0123456789.-:[]") == std::string::npos;
  return plain ? ReplaceAll(catalogueTemplate_, kAddressMark, "http://" + host) : CatalogueDocument();
}

void DemoStore::SetFaults(const StoreFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

StoreFaults DemoStore::Faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

bool DemoStore::Delay() {
  std::unique_lock lock(mutex_);
  // wait_for returns the predicate's value, so true means stopped and is negated here. The lock is
  // released while waiting, so other requests and SetFaults are not held up.
  return !stopping_.wait_for(lock, faults_.delay, [this] { return stopped_; });
}

bool DemoStore::HasKey(const httplib::Request& request) const {
  return request.has_header("secret-key") && SameSecret(request.get_header_value("secret-key"), key_);
}

bool DemoStore::FromOwnPage(const httplib::Request& request) const {
  // Without a web folder the header counts for nothing and the key is required.
  return !webFolder_.empty() && request.get_header_value("Sec-Fetch-Site") == "same-origin";
}

void DemoStore::ServeCatalogue(const httplib::Request& request, httplib::Response& response) {
  if (!Delay()) {
    response.status = 503;
    return;
  }
  if (!HasKey(request) && !FromOwnPage(request)) {
    response.status = 401;
    response.set_content("missing or wrong secret-key\n", "text/plain");
    return;
  }
  // One copy, taken after the delay, so faults changed during the wait apply and the checks below
  // agree with each other. A request without access has already had its 401, whatever fault is
  // set.
  const StoreFaults faults = Faults();
  if (faults.catalogueStatus != 0) {
    response.status = faults.catalogueStatus;
    response.set_content("the demo store fails on purpose\n", "text/plain");
    return;
  }
  std::string document = CatalogueDocumentFor(request);
  // A set status wins over broken JSON, which wins over truncation. For a document of 1000 bytes,
  // broken JSON is a complete answer of 500 bytes, while truncation announces 1000 and sends 500.
  if (faults.brokenJson) {
    response.set_content(document.substr(0, document.size() / 2), "application/json");
  } else if (faults.truncateCatalogue) {
    // Announce the whole length, send half, then drop the connection.
    auto body = std::make_shared<std::string>(std::move(document));
    // The provider runs after this handler has returned, so the shared pointer keeps the text
    // alive for it. Returning false is what ends the transfer early.
    response.set_content_provider(body->size(), "application/json", [body](size_t, size_t, httplib::DataSink& sink) {
      sink.write(body->data(), body->size() / 2);
      return false;
    });
  } else {
    response.set_content(document, "application/json");
  }
}

void DemoStore::ServeImage(const httplib::Request& request, httplib::Response& response) {
  if (!Delay()) {
    response.status = 503;
    return;
  }
  const ImageFault fault = Faults().imageFault;
  if (fault == ImageFault::NotFound) {
    response.status = 404;
    return;
  }
  if (fault == ImageFault::Html) {
    response.set_content("<!doctype html><html><body><h1>Not an image</h1></body></html>\n", "text/html");
    return;
  }
  // The route only lets [a-z0-9_] names through, so the path stays inside.
  const auto file = fault == ImageFault::NotSquare
                        ? content_ / "faults" / "not_square.png"
                        : content_ / "images" / request.matches[1].str() / (request.matches[2].str() + ".png");
  // A file over kMaxFileBytes gives 404, just as an absent one does.
  auto png = ReadFile(file);
  if (!png) {
    response.status = 404;
    return;
  }
  // The announced length is that of the halved data, so the transfer completes and only decoding
  // can reveal the cut: 3000 bytes become a whole answer of 1500.
  if (fault == ImageFault::Truncated) png->resize(png->size() / 2);
  response.set_content(*png, "image/png");
}

}  // namespace tessera::store
