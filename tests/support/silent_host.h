#pragma once
// A web host that takes every connection and never answers: a loopback port
// that listens but never accepts, so the kernel completes each handshake and
// the request waits for a reply that does not come.
#include <string>
#include <string_view>

namespace tests {

class SilentHost {
 public:
  SilentHost();
  ~SilentHost();
  SilentHost(const SilentHost&) = delete;
  SilentHost& operator=(const SilentHost&) = delete;

  bool ok() const { return port_ > 0; }
  // "http://127.0.0.1:PORT" + path.
  std::string Url(std::string_view path) const;

 private:
  int socket_ = -1;
  int port_ = -1;
};

}  // namespace tests
