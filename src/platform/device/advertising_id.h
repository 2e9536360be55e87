#pragma once
#include <functional>
#include <string>

namespace engine {

// The device's advertising identifier. A desktop has none: the answer is an
// empty identifier, tracking off and an error text, on a later frame, as a
// phone's asynchronous answer would come.
class AdvertisingId {
 public:
  using Answer = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  static void Request(Answer answer);
};

}  // namespace engine
