#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tessera::store {

// Turns a folder of picture pairs into what a plain web server serves to the
// game: the catalogue document and the image tree its addresses point at.
//
// Picture folder:               Publication:
//   color/NAME.png                catalogue.json
//   gray/NAME.png                 images/color/NAME.png
//   pictures.json (optional,      images/gray/NAME.png
//     see PictureMetadata)
//
// Pictures named in the metadata come first, in its order; the others follow
// by name. A pair the board would refuse, or a name the game would refuse,
// is left out with its reason. Images are copied byte for byte once they
// decoded, so the server sends exactly what was checked.
class CataloguePublisher {
 public:
  static constexpr const char* kMetadataFile = "pictures.json";

  struct Refusal {
    std::string name;  // the picture (file stem) or the metadata file
    std::string reason;
  };
  struct Result {
    bool written = false;  // the publication is complete on disk
    std::vector<std::string> published;
    std::vector<Refusal> refused;
  };

  // `baseUrl` is the address the publication is served at, for example
  // "https://pictures.example.com/tessera"; image addresses start with it.
  CataloguePublisher(std::filesystem::path pictures, std::string baseUrl);

  // Writes into `out` (made if needed). The images go first and the catalogue
  // document last, replacing the old one in one rename, so a server never
  // hands out a catalogue whose images are not there yet.
  Result Publish(const std::filesystem::path& out) const;

  // "BASE/images/KIND/NAME.png" with the name percent-encoded.
  std::string ImageUrl(const std::string& kind, const std::string& name) const;

 private:
  std::filesystem::path pictures_;
  std::string baseUrl_;
};

}  // namespace tessera::store
