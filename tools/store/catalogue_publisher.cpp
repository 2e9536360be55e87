/*
 * Checks picture pairs one at a time, copies those that pass into a web folder, then writes the
 * JSON catalogue that names them. Publish drives it: PairNames collects the names, the metadata
 * orders them, LoadImage reads both halves, BoardRefusal judges the pair, and EntryFor describes
 * it once both files are written. Within the image checks a reason string carries the verdict, and
 * empty means the pair passed. A refused picture is left out and the run goes on, but a failed
 * image write ends it before the catalogue is touched.
 */
#include "store/catalogue_publisher.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "board/picture_pair.h"
#include "library/l_item.h"
#include "platform/core/json.h"
#include "platform/images/image_codec.h"
#include "services/c_utils.h"
#include "store/picture_metadata.h"
#include "store/plain_file.h"

namespace tessera::store {
namespace {

namespace fs = std::filesystem;
using Refusal = CataloguePublisher::Refusal;

// Larger files are not pictures this game makes; they are refused unread.
constexpr std::uintmax_t kMaxImageFileBytes = 16 << 20;
constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Keeps the file's bytes beside the decoded texture: the texture is only for the board's check,
// while the bytes are what Publish writes out.
struct Image {
  std::string bytes;
  engine::Texture texture;
};

// The image as the game would decode it, or the reason it would not.
std::optional<Image> LoadImage(const fs::path& file, std::string& reason) {
  auto bytes = PlainFile::Read(file, kMaxImageFileBytes, reason);
  if (!bytes) {
    reason = file.filename().string() + " " + reason;
    return std::nullopt;
  }
  // Only a view into bytes, so it must not be used after the move into the returned Image.
  const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
  // Served as image/png, so it must be one, whatever else could decode.
  if (view.size() < kPngSignature.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), view.begin())) {
    reason = file.filename().string() + " is not a PNG file";
    return std::nullopt;
  }
  std::string failure;
  auto texture = engine::ImageCodec::Decode(view, &failure);
  if (!texture) {
    reason = file.filename().string() + " does not decode: " + failure;
    return std::nullopt;
  }
  return Image{std::move(*bytes), std::move(*texture)};
}

// Why the board would refuse this pair; empty when it builds.
std::string BoardRefusal(const engine::Texture& color, const engine::Texture& gray) {
  std::string reason;
  return PicturePair::IsPlayable(&color, &gray, reason) ? "" : reason;
}

// Picture names found as color/NAME.png or gray/NAME.png, with how many of the two.
std::map<std::string, int> PairNames(const fs::path& pictures) {
  std::map<std::string, int> names;
  // A name's count is 1 when only one folder holds it and 2 when both do. If a folder cannot be
  // opened, the iterator starts at its end and adds no names.
  for (const char* kind : {"color", "gray"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(pictures / kind, error)) {
      // Links and other special files count too, so they are refused with a reason.
      if (entry.path().extension() == ".png") ++names[entry.path().stem().string()];
    }
  }
  return names;
}

// Keys keep the order they are written in, so the document reads like the game's own.
using OrderedJson = nlohmann::ordered_json;

OrderedJson EntryFor(const CataloguePublisher& publisher, const PictureMetadata& picture) {
  OrderedJson entry = OrderedJson::object();
  entry["itemName"] = picture.name;
  entry["colorImageUrl"] = publisher.ImageUrl("color", picture.name);
  entry["grayImageUrl"] = publisher.ImageUrl("gray", picture.name);
  entry["category"] = picture.category;
  // Derived from the link, so the flag and the address cannot disagree.
  entry["withUrl"] = !picture.link.empty();
  entry["url"] = picture.link;
  entry["challenge"] = picture.challenge;
  entry["time"] = picture.time;
  return entry;
}

}  // namespace

// Trailing slashes go because ImageUrl adds its own: a base ending in "/tessera//" is kept as
// "/tessera".
CataloguePublisher::CataloguePublisher(std::filesystem::path pictures, std::string baseUrl)
    : pictures_(std::move(pictures)), baseUrl_(std::move(baseUrl)) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

std::string CataloguePublisher::ImageUrl(const std::string& kind, const std::string& name) const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Works byte by byte, and the unsigned type matters: a negative char would give a negative index
  // into kHex. Byte 0xC3 has the halves 12 and 3 and becomes "%C3"; a space, 0x20, becomes "%20".
  for (const unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return baseUrl_ + "/images/" + kind + "/" + encoded + ".png";
}

// An early return leaves written false, with the cause as the last entry in refused. The two lists
// are independent of written: it can be true while some pictures were refused, and published can
// hold names although the catalogue was not written.
CataloguePublisher::Result CataloguePublisher::Publish(const std::filesystem::path& out) const {
  Result result;
  std::string problem;
  const auto metadata = PictureMetadata::Load(pictures_ / kMetadataFile, problem);
  if (!metadata) {
    result.refused.push_back({kMetadataFile, problem});
    return result;
  }
  // rfind with position 0 can only match at the start, so this is a prefix test. It runs before
  // any folder is made, so a bad address leaves the output as it was.
  if (baseUrl_.rfind("http://", 0) != 0 && baseUrl_.rfind("https://", 0) != 0) {
    result.refused.push_back({"base address", "\"" + baseUrl_ + "\" is not an http or https address"});
    return result;
  }

  if (!fs::is_directory(pictures_ / "color") || !fs::is_directory(pictures_ / "gray")) {
    result.refused.push_back({pictures_.string(), "has no color/ and gray/ folders of pictures"});
    return result;
  }

  // Metadata order first, then every other pair by name.
  std::map<std::string, int> pairs = PairNames(pictures_);
  std::vector<PictureMetadata> order;
  std::set<std::string> described;
  for (const PictureMetadata& picture : *metadata) {
    // Recorded even when the images are absent, so this set means "the metadata names it" and not
    // "it will be published".
    described.insert(picture.name);
    if (!pairs.count(picture.name)) {
      result.refused.push_back({picture.name, "named in " + std::string(kMetadataFile) + " but has no images"});
      continue;
    }
    order.push_back(picture);
  }
  // The map iterates in sorted order, which gives the undescribed pictures a stable order from run
  // to run. Their other fields keep the defaults of PictureMetadata.
  for (const auto& [name, count] : pairs) {
    if (!described.count(name)) order.push_back(PictureMetadata{.name = name});
  }

  std::error_code error;
  for (const char* kind : {"color", "gray"}) {
    const fs::path folder = out / "images" / kind;
    fs::create_directories(folder, error);
    // A link planted inside the site would send the images elsewhere.
    if (!error && (fs::is_symlink(out / "images", error) || fs::is_symlink(folder, error)))
      error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    // Stop at the first error: the next create_directories call would overwrite it, and a success
    // there would clear it.
    if (error) break;
  }
  if (error) {
    result.refused.push_back({out.string(), "cannot be made: " + error.message()});
    return result;
  }

  OrderedJson items = OrderedJson::array();
  for (const PictureMetadata& picture : order) {
    // The game's own check: the name becomes file names and preference keys.
    if (!CUtils::IsSafePictureName(picture.name)) {
      result.refused.push_back({picture.name, "the game does not accept this picture name"});
      continue;
    }
    // Each name in order came from pairs, so this lookup adds no entry. With only gray/fox.png
    // present the count is 1, hasColor is false, and the reason names color/fox.png.
    if (pairs[picture.name] != 2) {
      std::error_code ignored;
      const bool hasColor = fs::exists(fs::symlink_status(pictures_ / "color" / (picture.name + ".png"), ignored));
      result.refused.push_back({picture.name, hasColor ? "gray/" + picture.name + ".png is missing"
                                                       : "color/" + picture.name + ".png is missing"});
      continue;
    }
    std::string reason;
    auto color = LoadImage(pictures_ / "color" / (picture.name + ".png"), reason);
    // The gray image is read only after the color one loaded, so the reason stays that of the
    // first failure.
    auto gray = color ? LoadImage(pictures_ / "gray" / (picture.name + ".png"), reason) : std::nullopt;
    if (color && gray) reason = BoardRefusal(color->texture, gray->texture);
    if (!reason.empty()) {
      result.refused.push_back({picture.name, reason});
      continue;
    }
    const std::string file = picture.name + ".png";
    // Both halves must be on disk before the entry is added below. A failure here returns at once:
    // images already written stay, and an existing catalogue.json is not replaced.
    if (!PlainFile::WriteReplacing(out / "images" / "color" / file, color->bytes) ||
        !PlainFile::WriteReplacing(out / "images" / "gray" / file, gray->bytes)) {
      result.refused.push_back({picture.name, "cannot be written to " + out.string()});
      return result;
    }
    items.push_back(EntryFor(*this, picture));
    result.published.push_back(picture.name);
  }

  OrderedJson document = OrderedJson::object();
  document["items"] = std::move(items);
  const std::string text = document.dump(2) + "\n";
  // Measured in bytes on the final text, including the indentation and the closing newline. The
  // images are already written by now, but an existing catalogue.json stays in place.
  if (text.size() > LItems::kMaxDocumentBytes) {
    result.refused.push_back(
        {"catalogue.json", "over the game's limit of " + std::to_string(LItems::kMaxDocumentBytes) + " bytes"});
    return result;
  }
  result.written = PlainFile::WriteReplacing(out / "catalogue.json", text);
  if (!result.written) result.refused.push_back({"catalogue.json", "cannot be written to " + out.string()});
  return result;
}

}  // namespace tessera::store
