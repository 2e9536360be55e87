/*
 * Accepts or refuses a web address by its prefix and characters, records accepted ones and opens
 * them through the platform's form unless the run is headless. The record is made before either
 * branch, so it also holds addresses that nothing could be started for.
 */
#include "platform/device/url_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/device/url_form.h"

namespace engine {
namespace {

std::vector<std::string>& Requests() {
  static std::vector<std::string> requests;
  return requests;
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  return text.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return p == std::tolower(static_cast<unsigned char>(t));
         });
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
  // Control characters have no place in an address and would garble the log.
  const bool printable =
      std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return printable && (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"));
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("Refused to open an address that is not http:// or https://");
    return false;
  }
  Requests().push_back(url);
  if (Device::headless()) {
    Log::Info("Would open " + url);
    return true;
  }
  return UrlForm::Platform().Open(url);
}

const std::vector<std::string>& UrlOpener::requests() { return Requests(); }
void UrlOpener::ClearRequests() { Requests().clear(); }

}  // namespace engine
