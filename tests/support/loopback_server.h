#pragma once
#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace tests {

// An HTTP(S) server on 127.0.0.1 at a free port, serving on its own thread.
// Add routes through server() before Start(); the destructor stops it.
class LoopbackServer {
 public:
  LoopbackServer();
  // Serves HTTPS with the given PEM certificate and key.
  LoopbackServer(const std::string& certificatePath, const std::string& keyPath);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return *server_; }
  // Returns false if no port could be bound.
  bool Start();
  void Stop();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path (https for a TLS server).
  std::string Url(std::string_view path) const;

  // A loopback port nothing listens on, for refused connections.
  static int ClosedPort();

 private:
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace tests
