#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/images/texture.h"

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;  // may be a secret: it is sent, never logged
};

struct HttpOptions {
  double timeoutSeconds = bounds::kWebTimeoutSeconds;
  size_t maxBytes = bounds::kWebResponseBytes;
  // Ahead of every request that is not: the catalogue, which says what the
  // library holds, goes before the images of the tiles waiting for it.
  bool urgent = false;
};

// One GET, filled in on the main thread when it finishes: done() turns true
// and the OnDone callbacks run from MainThreadQueue::Drain(), never elsewhere.
class HttpRequest {
 public:
  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  bool ok() const { return done_ && error_.empty(); }
  // The HTTP status, 0 when no response arrived.
  int status() const { return status_; }
  // Empty on success; set for network errors, time-outs, HTTP >= 400, an
  // over-size body, a body that is not an image, and cancellation.
  const std::string& error() const { return error_; }
  // The body, kept for HTTP errors too.
  const std::string& text() const { return text_; }
  // The decoded image of a texture request.
  std::optional<Texture>& texture() { return texture_; }
  // Runs `callback` when the request finishes, or at once if it already has.
  void OnDone(std::function<void(HttpRequest&)> callback);

 private:
  friend class HttpClient;
  struct Outcome {
    int status = 0;
    std::string error;
    std::string text;
    std::optional<Texture> texture;
    static Outcome Failed(std::string error) {
      Outcome outcome;
      outcome.error = std::move(error);
      return outcome;
    }
  };

  explicit HttpRequest(std::string url) : url_(std::move(url)) {}
  void Finish(Outcome outcome);

  std::string url_;
  bool done_ = false;
  int status_ = 0;
  std::string error_;
  std::string text_;
  std::optional<Texture> texture_;
  std::vector<std::function<void(HttpRequest&)>> callbacks_;
};

// HTTP(S) GETs on a few worker threads with libcurl, TLS verified. Only http
// and https URLs are fetched. Redirects are followed only for requests without
// an extra header, so a secret header never travels to another host.
//
// Requests go in order (urgent ones first), but no host has more than
// kTransfersPerHost of the workers at once: a host that takes every
// connection and never answers holds those until their time-out, and the
// other workers go on with the other hosts. A host that cannot be reached
// at all is given up after kConnectSeconds.
class HttpClient {
 public:
  static constexpr int kTransfersPerHost = 4;
  static constexpr double kConnectSeconds = 5;

  // Two more workers than one host may hold, for the other hosts.
  explicit HttpClient(int workerCount = kTransfersPerHost + 2);
  // Shuts down.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string url, std::optional<HttpHeader> header = {}, HttpOptions options = {});
  // The body is decoded as a PNG or JPEG on the worker.
  std::shared_ptr<HttpRequest> GetTexture(std::string url, std::optional<HttpHeader> header = {},
                                          HttpOptions options = {});
  // Aborts running transfers, cancels queued ones and joins the workers; their
  // requests finish with the error "cancelled" on the next Drain().
  void Shutdown();

  // The game's one client, made on first use and never freed, so no static
  // destructor races its workers at exit; the app shuts it down before it ends.
  static HttpClient& Shared();

 private:
  struct Job {
    std::shared_ptr<HttpRequest> request;
    std::optional<HttpHeader> header;
    HttpOptions options;
    bool decodeTexture = false;
    std::string host;  // "host:port" as the URL names it, lower case
  };

  std::shared_ptr<HttpRequest> Enqueue(std::string url, std::optional<HttpHeader> header, HttpOptions options,
                                       bool decodeTexture);
  void WorkLoop();
  // The first queued job whose host has a worker to spare; end() for none.
  std::deque<Job>::iterator NextJob();
  HttpRequest::Outcome Perform(const Job& job) const;
  static void Deliver(const std::shared_ptr<HttpRequest>& request, HttpRequest::Outcome outcome);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::map<std::string, int> running_;  // transfers per host
  bool stopping_ = false;
  std::atomic<bool> cancelled_{false};
  std::vector<std::thread> workers_;
};

}  // namespace engine
