#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "store/store_faults.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tessera::store {

// A small web store on loopback that stands in for the catalogue server: it
// serves the catalogue document (only to a request whose "secret-key" header
// holds its key) and the pictures it names (to anyone), and fails on purpose
// when told to.
//
// With a web build to serve (SetWebFolder), it also serves the game's page
// and its files at "/", and the catalogue to that page without a key: the
// page's source is public, so a key in it would be no secret. The browser
// marks the page's own requests (Sec-Fetch-Site: same-origin, a header no
// page of another site can set), so other sites cannot read the catalogue
// through their visitors' browsers; a program that sets the header itself
// reads it as the page does, which serving the page to it allows anyway.
//
// Content folder layout (assets/store): catalogue.json, a catalogue whose
// image addresses start with "{{store}}", which is replaced by the store's
// own address; images/color/NAME.png and images/gray/NAME.png; and
// faults/not_square.png.
class DemoStore {
 public:
  static constexpr const char* kCataloguePath = "/catalogue.json";
  // The loading document: which loading clip the game plays, to anyone.
  static constexpr const char* kLoadingPath = "/loading.json";
  static constexpr const char* kDefaultLoadingDocument = "{\"number\": 1}\n";

  DemoStore(std::filesystem::path contentFolder, std::string key);
  ~DemoStore();
  DemoStore(const DemoStore&) = delete;
  DemoStore& operator=(const DemoStore&) = delete;

  // Listens on 127.0.0.1 (or the address set) at `port` (0: any free port)
  // on a thread of its own. False, with a log line, when the content or the
  // port is not usable.
  bool Start(int port);
  // Before Start: the address to listen on instead of loopback ("0.0.0.0":
  // every network the machine is on, so a phone on the same one can play).
  void SetBindAddress(std::string address) { bindAddress_ = std::move(address); }
  // Before Start: the folder of the web build (index.html and its files).
  void SetWebFolder(std::filesystem::path folder) { webFolder_ = std::move(folder); }
  // Wakes delayed answers, stops listening and waits for the thread.
  void Stop();

  int Port() const { return port_; }
  std::string BaseUrl() const;       // "http://127.0.0.1:PORT"
  std::string CatalogueUrl() const;  // BaseUrl() + kCataloguePath
  std::string LoadingUrl() const;    // BaseUrl() + kLoadingPath
  // What the loading document says; kDefaultLoadingDocument until set.
  void SetLoadingDocument(std::string document);
  // The catalogue as served: the template with this store's address filled in.
  std::string CatalogueDocument() const;
  // The same with the address the request reached the store at (a phone
  // knows the machine by its address on the network, not as loopback).
  std::string CatalogueDocumentFor(const httplib::Request& request) const;

  void SetFaults(const StoreFaults& faults);
  StoreFaults Faults() const;

 private:
  void ServeCatalogue(const httplib::Request& request, httplib::Response& response);
  void ServeImage(const httplib::Request& request, httplib::Response& response);
  void ServeLoading(httplib::Response& response);
  bool HasKey(const httplib::Request& request) const;
  bool FromOwnPage(const httplib::Request& request) const;
  // Waits the configured delay; false when the store stops meanwhile.
  bool Delay();

  std::filesystem::path content_;
  std::filesystem::path webFolder_;
  std::string bindAddress_ = "127.0.0.1";
  std::string key_;
  std::string catalogueTemplate_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> listenEnded_ = false;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  StoreFaults faults_;
  std::string loadingDocument_ = kDefaultLoadingDocument;
};

}  // namespace tessera::store
