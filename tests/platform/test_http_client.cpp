#include "platform/web/http_client.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/images/image_codec.h"
#include "platform/loop/main_thread_queue.h"
#include "support/data_log_capture.h"
#include "support/data_scratch_folder.h"
#include "support/loopback_server.h"
#include "support/silent_host.h"

extern char** environ;

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kSecret = "s3cr3t-store-key-value";

std::string ToText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

Texture Picture() {
  Texture texture(5, 3);
  texture.Fill(Color32{40, 90, 200, 255});
  texture.SetPixel32(0, 0, Color32{255, 0, 0, 255});
  return texture;
}

// Pumps the main-thread queue the way the frame loop does until the request ends.
bool WaitFor(const std::shared_ptr<HttpRequest>& request, std::chrono::seconds limit = 15s) {
  const auto deadline = Clock::now() + limit;
  while (!request->done() && Clock::now() < deadline) {
    MainThreadQueue::Instance().Drain();
    std::this_thread::sleep_for(1ms);
  }
  return request->done();
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello tessera", "text/plain"); });
    s.Get("/header", [this](const httplib::Request& q, httplib::Response& r) {
      ++headerHits_;
      receivedHeader_ = q.get_header_value("secret-key");
      r.set_content("catalogue", "application/json");
    });
    s.Get("/redirect", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/header"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("no such picture", "text/plain");
    });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
      const auto until = Clock::now() + 5s;
      while (!release_ && Clock::now() < until) std::this_thread::sleep_for(5ms);
      r.set_content("late", "text/plain");
    });
    s.Get("/sized",
          [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(2000, 'b'), "text/plain"); });
    s.Get("/chunked", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(500, 'c');
        for (int i = 0; i < 4; ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    const std::string png = ToText(ImageCodec::EncodePng(Picture()));
    s.Get("/picture.png", [png](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
    s.Get("/cut.png", [png](const httplib::Request&, httplib::Response& r) {
      r.set_content(png.substr(0, png.size() / 2), "image/png");
    });
    s.Get("/page.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<html><body>Sign in</body></html>", "text/html");
    });
    ASSERT_TRUE(server_.Start());
  }

  void TearDown() override {
    release_ = true;
    client_.Shutdown();
    MainThreadQueue::Instance().Drain();
  }

  std::atomic<bool> release_{false};
  std::atomic<int> headerHits_{0};
  std::string receivedHeader_;
  tests::LoopbackServer server_;
  HttpClient client_;
};

TEST_F(HttpClientTest, TextBodyIsDeliveredOnTheMainThreadOnly) {
  const auto mainThread = std::this_thread::get_id();
  auto request = client_.Get(server_.Url("/text"));
  std::thread::id callbackThread;
  int calls = 0;
  request->OnDone([&](HttpRequest& done) {
    callbackThread = std::this_thread::get_id();
    ++calls;
    EXPECT_TRUE(done.done());
  });
  // However long the worker has had, nothing changes until the queue is drained.
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(request->done());
  EXPECT_EQ(calls, 0);

  ASSERT_TRUE(WaitFor(request));
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->text(), "hello tessera");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, mainThread);

  bool lateCallbackRan = false;  // a callback added afterwards runs at once
  request->OnDone([&](HttpRequest&) { lateCallbackRan = true; });
  EXPECT_TRUE(lateCallbackRan);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ExtraHeaderReachesTheServer) {
  auto request = client_.Get(server_.Url("/header"), HttpHeader{"secret-key", kSecret});
  ASSERT_TRUE(WaitFor(request));
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(receivedHeader_, kSecret);
  EXPECT_EQ(request->text(), "catalogue");
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWithoutAHeader) {
  auto plain = client_.Get(server_.Url("/redirect"));
  ASSERT_TRUE(WaitFor(plain));
  EXPECT_TRUE(plain->ok()) << plain->error();
  EXPECT_EQ(plain->text(), "catalogue");
  EXPECT_EQ(headerHits_, 1);

  auto keyed = client_.Get(server_.Url("/redirect"), HttpHeader{"secret-key", kSecret});
  ASSERT_TRUE(WaitFor(keyed));
  EXPECT_FALSE(keyed->ok());
  EXPECT_EQ(keyed->status(), 302);
  EXPECT_EQ(headerHits_, 1);  // the key went nowhere else
}

TEST_F(HttpClientTest, ErrorStatusFailsButKeepsTheBody) {
  auto request = client_.Get(server_.Url("/missing"));
  ASSERT_TRUE(WaitFor(request));
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), 404);
  EXPECT_NE(request->error().find("404"), std::string::npos);
  EXPECT_EQ(request->text(), "no such picture");
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
  auto request = client_.Get("http://127.0.0.1:" + std::to_string(tests::LoopbackServer::ClosedPort()) + "/x");
  ASSERT_TRUE(WaitFor(request));
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), 0);
  EXPECT_FALSE(request->error().empty());
}

TEST_F(HttpClientTest, SlowServerEndsAtTheTimeOut) {
  const auto start = Clock::now();
  auto request = client_.Get(server_.Url("/slow"), {}, HttpOptions{.timeoutSeconds = 0.3});
  ASSERT_TRUE(WaitFor(request));
  EXPECT_LT(Clock::now() - start, 4s);  // well before the server would answer
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), 0);
  EXPECT_EQ(request->error(), "timed out");
}

TEST_F(HttpClientTest, BodiesOverTheCapAreRefused) {
  struct Case {
    const char* path;
    size_t maxBytes;
    bool accepted;
  };
  const Case cases[] = {
      {"/sized", 1000, false},    // length announced up front
      {"/chunked", 1000, false},  // length only known while reading
      {"/sized", 2000, true},
      {"/chunked", 2000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.maxBytes));
    auto request = client_.Get(server_.Url(c.path), {}, HttpOptions{.maxBytes = c.maxBytes});
    ASSERT_TRUE(WaitFor(request));
    EXPECT_EQ(request->ok(), c.accepted) << request->error();
    EXPECT_EQ(request->text().size(), c.accepted ? 2000u : 0u);
    if (!c.accepted) {
      EXPECT_NE(request->error().find("larger than 1000 bytes"), std::string::npos);
    }
  }
}

TEST_F(HttpClientTest, OnlyWebUrlsAreFetched) {
  for (const std::string url :
       {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/x", "", "javascript:alert(1)", "httpx://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    auto request = client_.Get(url);
    MainThreadQueue::Instance().Drain();  // refused at once: no network round trip to wait for
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->status(), 0);
  }
  auto upperCase = client_.Get("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/text");
  ASSERT_TRUE(WaitFor(upperCase));
  EXPECT_TRUE(upperCase->ok()) << upperCase->error();
}

TEST_F(HttpClientTest, ImageRequestsDecodeTheBody) {
  auto picture = client_.GetTexture(server_.Url("/picture.png"));
  auto page = client_.GetTexture(server_.Url("/page.png"));
  auto cut = client_.GetTexture(server_.Url("/cut.png"));
  ASSERT_TRUE(WaitFor(picture) && WaitFor(page) && WaitFor(cut));

  EXPECT_TRUE(picture->ok()) << picture->error();
  ASSERT_TRUE(picture->texture());
  EXPECT_EQ(picture->texture()->GetPixels32(), Picture().GetPixels32());

  for (const auto& bad : {page, cut}) {
    SCOPED_TRACE(bad->url());
    EXPECT_FALSE(bad->ok());
    EXPECT_EQ(bad->status(), 200);
    EXPECT_FALSE(bad->texture());
    EXPECT_NE(bad->error().find("not an image"), std::string::npos) << bad->error();
  }
}

TEST_F(HttpClientTest, HeaderValueAndQueryNeverReachTheLog) {
  tests::LogCapture log;
  const HttpHeader key{"secret-key", kSecret};
  std::vector<std::shared_ptr<HttpRequest>> requests = {
      client_.Get(server_.Url("/header?token=query-secret"), key),
      client_.Get(server_.Url("/missing"), key),
      client_.Get(server_.Url("/redirect"), key),
      client_.GetTexture(server_.Url("/page.png"), key),
      client_.Get("http://user:password-secret@127.0.0.1:" + std::to_string(server_.port()) + "/text", key),
      client_.Get("http://127.0.0.1:" + std::to_string(tests::LoopbackServer::ClosedPort()) + "/", key),
      client_.Get("file:///etc/passwd", key),
  };
  for (const auto& request : requests) ASSERT_TRUE(WaitFor(request));
  const auto lines = log.lines();
  EXPECT_EQ(lines.size(), requests.size()) << log.text();  // one line per request
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    EXPECT_EQ(line.find("query-secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("password-secret"), std::string::npos) << line;
  }
  EXPECT_NE(log.text().find("/header"), std::string::npos) << "log lines name the URL";
}

TEST_F(HttpClientTest, ShutdownCancelsRunningAndQueuedRequests) {
  HttpClient client(1);
  auto running = client.Get(server_.Url("/slow"));
  std::this_thread::sleep_for(100ms);  // let the only worker pick it up
  auto queued = client.Get(server_.Url("/text"));
  const auto start = Clock::now();
  client.Shutdown();
  EXPECT_LT(Clock::now() - start, 3s);  // did not wait for the slow server
  MainThreadQueue::Instance().Drain();
  for (const auto& request : {running, queued}) {
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), "cancelled");
  }
  auto late = client.Get(server_.Url("/text"));
  MainThreadQueue::Instance().Drain();
  EXPECT_TRUE(late->done());
  EXPECT_FALSE(late->ok());
}

// Sixty images on a host that takes every connection and never answers, then
// one request to a good host: it is answered at once, not after the silent
// host's time-outs (twenty seconds each, four at a time).
TEST_F(HttpClientTest, ASilentHostDoesNotHoldTheRequestsToOtherHosts) {
  tests::SilentHost silent;
  ASSERT_TRUE(silent.ok());
  HttpClient client;
  std::vector<std::shared_ptr<HttpRequest>> dead;
  for (int i = 0; i < 60; ++i) dead.push_back(client.GetTexture(silent.Url("/" + std::to_string(i) + ".png")));
  std::this_thread::sleep_for(200ms);  // the workers are on the silent host by now
  const auto start = Clock::now();
  auto good = client.GetTexture(server_.Url("/picture.png"));
  ASSERT_TRUE(WaitFor(good, 10s)) << "the good host waited behind the silent one";
  EXPECT_TRUE(good->ok()) << good->error();
  EXPECT_LT(Clock::now() - start, 5s);
  EXPECT_FALSE(dead.back()->done());
  client.Shutdown();
  MainThreadQueue::Instance().Drain();
}

// The catalogue goes before the images already waiting, on the same host too.
TEST_F(HttpClientTest, AnUrgentRequestGoesAheadOfTheQueuedOnes) {
  tests::SilentHost silent;
  HttpClient client(1);
  auto blocker = client.Get(silent.Url("/busy"), {}, {.timeoutSeconds = 1});
  std::this_thread::sleep_for(100ms);  // the only worker waits on it
  std::vector<std::string> order;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const char* path : {"/text?image=1", "/text?image=2", "/header"}) {
    requests.push_back(client.Get(server_.Url(path), {}, {.urgent = std::string_view(path) == "/header"}));
    requests.back()->OnDone([&order](HttpRequest& done) { order.push_back(done.url()); });
  }
  for (const auto& request : requests) ASSERT_TRUE(WaitFor(request));
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order.front(), server_.Url("/header"));
}

// Makes a throwaway self-signed certificate; false if openssl is not installed.
bool MakeSelfSignedCertificate(const std::string& certificate, const std::string& key) {
  const char* argv[] = {"openssl", "req",   "-x509",         "-newkey", "rsa:2048",  "-nodes", "-days",
                        "1",       "-subj", "/CN=127.0.0.1", "-keyout", key.c_str(), "-out",   certificate.c_str(),
                        nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "openssl", &quiet, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&quiet);
  int status = 0;
  return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(HttpClientTls, UntrustedCertificateIsRefused) {
  tests::ScratchFolder folder;
  const std::string certificate = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
  if (!MakeSelfSignedCertificate(certificate, key)) GTEST_SKIP() << "openssl is not installed";
  tests::LoopbackServer server(certificate, key);
  server.server().Get("/", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
  ASSERT_TRUE(server.Start());

  HttpClient client;
  auto request = client.Get(server.Url("/"));
  ASSERT_TRUE(WaitFor(request));
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status(), 0);
  EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
}

}  // namespace
}  // namespace engine
