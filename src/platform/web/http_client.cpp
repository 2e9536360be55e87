/*
 * Runs HTTP GETs on worker threads and reports each result through the main thread queue. Enqueue
 * refuses a bad request or queues a job; WorkLoop takes the first job whose host has room, Perform
 * runs the blocking curl transfer, and Deliver logs the outcome and posts the request's Finish.
 * Refused and cancelled jobs go through Deliver too, so callers get every answer the same way.
 * mutex_ guards the queue, the per-host counts and stopping_, and is not held during a transfer or
 * a delivery.
 */
#include "platform/web/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/images/image_codec.h"
#include "platform/loop/main_thread_queue.h"

namespace engine {
namespace {

const std::string kCancelled = "cancelled";

// Lowers only the characters of text, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
           return lower == std::tolower(static_cast<unsigned char>(c));
         });
}

bool IsWebUrl(std::string_view url) { return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"); }

// The URL as it may appear in a log: no query, fragment or user credentials.
std::string UrlForLog(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const size_t hostStart = url.find("://");
  if (hostStart == std::string_view::npos) return std::string(url);
  // Only an @ before the first slash ends credentials; one in the path stays. After the scheme,
  // user:pw@host/a@b?k=1 becomes host/a@b.
  const size_t pathStart = std::min(url.find('/', hostStart + 3), url.size());
  const size_t at = url.substr(0, pathStart).rfind('@');
  if (at == std::string_view::npos || at < hostStart) return std::string(url);
  return std::string(url.substr(0, hostStart + 3)) + std::string(url.substr(at + 1));
}

// "host:port" of a web URL, lower case, credentials left out: what a
// per-host limit counts.
std::string HostOf(std::string_view url) {
  const size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view authority = url.substr(start + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string host(authority);
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return host;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// What the curl callbacks share with the worker during one transfer.
struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool overLimit = false;
  const std::atomic<bool>* cancelled = nullptr;

  // A body of exactly maxBytes passes. overLimit lets Perform tell this abort from other write
  // errors.
  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    const size_t length = size * count;
    if (transfer.body.size() + length > transfer.maxBytes) {
      transfer.overLimit = true;
      return 0;  // anything but `length` aborts the transfer
    }
    transfer.body.append(data, length);
    return length;
  }

  // curl calls this repeatedly during a transfer. A nonzero result aborts it, which is how
  // Shutdown stops transfers already running.
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(self)->cancelled->load() ? 1 : 0;
  }
};

// curl's global setup has to precede the workers' transfers and happens once here, however many
// clients are made.
void InitCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

void HttpRequest::OnDone(std::function<void(HttpRequest&)> callback) {
  if (done_) {
    callback(*this);
  } else {
    callbacks_.push_back(std::move(callback));
  }
}

void HttpRequest::Finish(Outcome outcome) {
  status_ = outcome.status;
  error_ = std::move(outcome.error);
  text_ = std::move(outcome.text);
  texture_ = std::move(outcome.texture);
  // Set before the callbacks run, so OnDone called from inside one runs its callback at once
  // instead of adding to a list that was already taken.
  done_ = true;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) callback(*this);
}

HttpClient::HttpClient(int workerCount) {
  InitCurl();
  for (int i = 0; i < std::max(1, workerCount); ++i) workers_.emplace_back([this] { WorkLoop(); });
}

HttpClient::~HttpClient() { Shutdown(); }

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, std::optional<HttpHeader> header, HttpOptions options) {
  return Enqueue(std::move(url), std::move(header), options, false);
}

std::shared_ptr<HttpRequest> HttpClient::GetTexture(std::string url, std::optional<HttpHeader> header,
                                                    HttpOptions options) {
  return Enqueue(std::move(url), std::move(header), options, true);
}

std::shared_ptr<HttpRequest> HttpClient::Enqueue(std::string url, std::optional<HttpHeader> header, HttpOptions options,
                                                 bool decodeTexture) {
  std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
  Job job{request, std::move(header), options, decodeTexture, HostOf(request->url())};
  std::string refusal;
  if (!IsWebUrl(request->url())) {
    refusal = "only http and https URLs are fetched";
  } else if (job.header && (HasLineBreak(job.header->name) || HasLineBreak(job.header->value))) {
    refusal = "header contains a line break";
  }
  {
    std::lock_guard lock(mutex_);
    // Read under the same lock Shutdown sets it under, so no job can slip into the queue after
    // Shutdown has emptied it.
    if (refusal.empty() && stopping_) refusal = "the HTTP client is shut down";
    if (refusal.empty()) {
      // Urgent jobs go ahead of the first job that is not urgent but behind earlier urgent ones:
      // U1 N1 N2 plus U2 becomes U1 U2 N1 N2.
      auto at = queue_.end();
      if (options.urgent)
        at = std::find_if(queue_.begin(), queue_.end(), [](const Job& j) { return !j.options.urgent; });
      queue_.insert(at, std::move(job));
      wake_.notify_one();
      return request;
    }
  }
  Deliver(request, HttpRequest::Outcome::Failed(refusal));
  return request;
}

void HttpClient::Shutdown() {
  std::deque<Job> pending;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    cancelled_ = true;
    // Waiting jobs are taken out here and failed below, outside the lock. Running ones end through
    // cancelled_ and are delivered by their worker. A second call finds nothing left to do.
    pending.swap(queue_);
  }
  wake_.notify_all();
  for (auto& job : pending) Deliver(job.request, HttpRequest::Outcome::Failed(kCancelled));
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

// Needs mutex_ held. Jobs whose host is full are passed over, so one busy host does not hold up
// the others; end() means nothing can start now.
std::deque<HttpClient::Job>::iterator HttpClient::NextJob() {
  return std::find_if(queue_.begin(), queue_.end(), [this](const Job& job) {
    const auto running = running_.find(job.host);
    return running == running_.end() || running->second < kTransfersPerHost;
  });
}

void HttpClient::WorkLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || NextJob() != queue_.end(); });
      if (stopping_) return;
      const auto next = NextJob();
      job = std::move(*next);
      queue_.erase(next);
      // Counted under the same lock that picked the job, so two workers cannot both take a host's
      // last free place.
      ++running_[job.host];
    }
    HttpRequest::Outcome outcome = Perform(job);
    {
      std::lock_guard lock(mutex_);
      // Zero counts are erased, so the map holds only hosts with a transfer running.
      if (--running_[job.host] == 0) running_.erase(job.host);
    }
    // A job its host held back may go now.
    wake_.notify_all();
    Deliver(job.request, std::move(outcome));
  }
}

HttpRequest::Outcome HttpClient::Perform(const Job& job) const {
  HttpRequest::Outcome outcome;
  CURL* curl = curl_easy_init();
  if (!curl) return HttpRequest::Outcome::Failed("could not start a transfer");

  Transfer transfer;
  transfer.maxBytes = job.options.maxBytes;
  transfer.cancelled = &cancelled_;
  char curlError[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  if (job.header) headers = curl_slist_append(nullptr, (job.header->name + ": " + job.header->value).c_str());

  curl_easy_setopt(curl, CURLOPT_URL, job.request->url().c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // curl can send a custom header to the redirect target as well, so a request with a header stays
  // at its first URL and ends with the redirect error below.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, job.header ? 0L : 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for timeouts, which do not suit transfers on several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Zero would mean "never time out" to curl.
  const long timeoutMs = std::max(1L, static_cast<long>(job.options.timeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, static_cast<long>(kConnectSeconds * 1000)));
  // Catches a size the server announces; Transfer::Write counts the bytes when it does not.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.options.maxBytes));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tessera");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  outcome.status = static_cast<int>(status);
  // The curl code is checked before the status, because a transfer that broke off may already have
  // received a 200.
  if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer.overLimit)) {
    outcome.error = "response larger than " + std::to_string(job.options.maxBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    outcome.error = kCancelled;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    outcome.error = "timed out";
  } else if (code != CURLE_OK) {
    outcome.error = curlError[0] ? curlError : curl_easy_strerror(code);
  } else if (status >= 300 && status < 400) {
    outcome.error = "redirect not followed";  // a request with a header never follows one
  } else if (status >= 400) {
    outcome.error = "HTTP " + std::to_string(status);
    outcome.text = std::move(transfer.body);
  } else if (job.decodeTexture) {
    std::string why;
    // Decoding happens here on the worker, so the main thread is spared the work.
    outcome.texture = ImageCodec::Decode(
        std::span(reinterpret_cast<const uint8_t*>(transfer.body.data()), transfer.body.size()), &why);
    if (!outcome.texture) outcome.error = "not an image: " + why;
  } else {
    outcome.text = std::move(transfer.body);
  }
  return outcome;
}

void HttpClient::Deliver(const std::shared_ptr<HttpRequest>& request, HttpRequest::Outcome outcome) {
  const std::string url = UrlForLog(request->url());
  if (outcome.error.empty()) {
    Log::Info("GET " + url + ": " + std::to_string(outcome.status));
  } else {
    Log::Warning("GET " + url + " failed: " + outcome.error);
  }
  // The lambda shares ownership of the request, which therefore lives until Finish even if the
  // caller dropped it. It is mutable so that the stored outcome can be moved out.
  MainThreadQueue::Instance().Post(
      [request, outcome = std::move(outcome)]() mutable { request->Finish(std::move(outcome)); });
}

// Never deleted, so its destructor does not run at exit; its workers are joined only by an
// explicit Shutdown.
HttpClient& HttpClient::Shared() {
  static HttpClient* shared = new HttpClient();
  return *shared;
}

}  // namespace engine
