// tessera_publish: makes a catalogue and its image tree for a web server.
//
//   tessera_publish --pictures DIR --out DIR --base-url URL
//
// DIR holds color/NAME.png and gray/NAME.png pairs and, optionally,
// pictures.json (category, challenge, time and link of each picture). Every
// refused picture is printed with its reason; the exit status is 0 when all
// were published, 1 when some were refused (the rest are published), 2 when
// nothing could be written.
#include <iostream>
#include <string>
#include <string_view>

#include "store/catalogue_publisher.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << "tessera_publish: " << problem << "\n"
            << "usage: tessera_publish --pictures DIR --out DIR --base-url URL\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pictures, out, baseUrl;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return Usage("missing value for " + std::string(flag));
    const char* value = argv[++i];
    if (flag == "--pictures") {
      pictures = value;
    } else if (flag == "--out") {
      out = value;
    } else if (flag == "--base-url") {
      baseUrl = value;
    } else {
      return Usage("unknown option: " + std::string(flag));
    }
  }
  if (pictures.empty() || out.empty() || baseUrl.empty()) return Usage("--pictures, --out and --base-url are needed");

  const tessera::store::CataloguePublisher publisher(pictures, baseUrl);
  const auto result = publisher.Publish(out);
  for (const auto& refusal : result.refused) std::cerr << "refused " << refusal.name << ": " << refusal.reason << "\n";
  std::cout << "published " << result.published.size() << " pictures to " << out << ", refused "
            << result.refused.size() << "\n";
  if (!result.written) return 2;
  return result.refused.empty() ? 0 : 1;
}
