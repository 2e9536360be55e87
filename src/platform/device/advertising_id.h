#pragma once
#include <functional>
#include <string>

namespace engine {

// The device's advertising identifier, from the platform's form
// (AdvertisingIdForm). A desktop has none, nor has a headless run: the
// answer is an empty identifier, tracking off and an error text, on a later
// frame, as a phone's asynchronous answer would come.
class AdvertisingId {
 public:
  using Answer = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  static void Request(Answer answer);
  // The answer of a device without one, on a later frame.
  static void AnswerUnavailable(Answer answer);
};

}  // namespace engine
