/*
 * Runs one library tile from being enabled to the tap that opens its picture. SetUp gets the
 * images from a fetch callback, from textures already set, from the catalogue entry, or from local
 * files when just a name is known. Once both the colour and the grey image are there, OtherUpdate
 * moves the tile to its page, reads its stored status and redraws it. MarkDrawed and MarkUnDrawed
 * change that status together with the stored list of works. The picture name is checked before it
 * is used in preference keys.
 */
#include "library/library_item.h"

#include <algorithm>

#include "library/main_controller.h"
#include "library/tile_arrival.h"
#include "platform/core/log.h"
#include "platform/device/url_opener.h"
#include "platform/images/image_codec.h"
#include "platform/images/texture.h"
#include "platform/scene/game_object.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/c_utils.h"
#include "services/game_config.h"
#include "services/saved_state.h"
#include "services/shown.h"
#include "services/toast.h"

using engine::PlayerPrefs;

namespace {

using saved_state::kWorksKey;
constexpr float kPictureShareOfCell = 0.9f;

}  // namespace

void LibraryItem::OnEnable() { SetUp(); }

void LibraryItem::Reveal() {
  if (!waitingForSight) return;
  // Cleared first, as SetUp returns at once while it is set. A tile that is not active yet is left
  // to OnEnable, which runs SetUp when its turn comes.
  waitingForSight = false;
  if (gameObject()->activeInHierarchy()) SetUp();
}

const std::string& LibraryItem::CountedStatus() {
  // A waiting tile has not been through SetUp, so its status was never read and its name may still
  // be in the catalogue entry alone. It is read from the store here without loading any image;
  // other tiles return the status they hold.
  if (waitingForSight) {
    const std::string& name = itemName.empty() && lItem ? lItem->itemName : itemName;
    if (CUtils::IsSafePictureName(name)) {
      const std::string key = saved_state::StatusKey(name);
      itemStatus = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key) : saved_state::kNone;
    }
  }
  return itemStatus;
}

void LibraryItem::SetUp() {
  if (waitingForSight) return;
  if (fetchImages) {
    // Taken out and cleared before the call, so the images are fetched once even if the callback
    // leads back into SetUp.
    const auto fetch = std::move(fetchImages);
    fetchImages = nullptr;
    fetch(*this);
    // A built-in picture whose files do not decode shows nothing (logged).
    if (!colorImage || !grayImage) return;
  }
  // Also the path of a loaded tile that is enabled again: nothing is loaded, but status and badges
  // are read afresh, so changes made meanwhile show up.
  if (colorImage && grayImage) {
    if (!NameIsUsable(itemName)) return;
    StateUpdate();
    InterfaceUpdate();
  } else if (itemName.empty()) {
    if (!lItem) return;  // nothing to show yet
    if (!NameIsUsable(lItem->itemName)) return;
    // With the name set, a later SetUp that still lacks an image takes the local-file branch at
    // the end instead of this one.
    itemName = lItem->itemName;
    isItWithUrl = lItem->withUrl;
    urlToOpen = lItem->url;
    Shown::Set(linkIs, isItWithUrl);
    timeToChallenge = lItem->time;
    isItChalenge = lItem->challenge;
    colorImageFileName = saved_state::ColorImageFile(itemName);
    grayImageFileName = saved_state::GrayImageFile(itemName);
    // Stored before the images load: a cached pair arrives at once and its
    // InterfaceUpdate already shows the badge.
    const std::string newKey = saved_state::NewKey(itemName);
    // A missing key means the picture has not been met before and starts as new. A stored false is
    // left alone, so a badge once cleared does not come back.
    if (!PlayerPrefs::HasKey(newKey)) CUtils::SetBool(newKey, true);
    Shown::Set(newIs, CUtils::GetBool(newKey, false));
    // The second setter finds the first image in place and runs the whole update, so nothing is
    // left to load.
    if (cachedColour && cachedGrey) {
      SetColorImage(std::move(cachedColour));
      ApplyNoColorImage(std::move(cachedGrey));
      cachedColour = cachedGrey = nullptr;
      initialized = true;
      return;
    }
    // One cached image without the other is given up, and both are then loaded the ordinary way.
    cachedColour = cachedGrey = nullptr;
    // A tile on its page is on the page on show (a hidden page's tiles do not
    // run): its images go ahead of those of fetched tiles still held back.
    const bool onShow = transfToParent == nullptr;
    StartRoutine(CUtils::LoadPicture(
        lItem->colorImageUrl, colorImageFileName,
        [this](std::shared_ptr<engine::Texture> picture) { SetColorImage(std::move(picture)); }, onShow));
    StartRoutine(CUtils::LoadPicture(
        lItem->grayImageUrl, grayImageFileName,
        [this](std::shared_ptr<engine::Texture> picture) { ApplyNoColorImage(std::move(picture)); }, onShow));
  } else {
    if (!NameIsUsable(itemName)) return;
    CUtils::LoadFromLocal([this](std::shared_ptr<engine::Texture> picture) { SetColorImage(std::move(picture)); },
                          CUtils::GetLocalPath(saved_state::ColorImageFile(itemName)));
    CUtils::LoadFromLocal([this](std::shared_ptr<engine::Texture> picture) { ApplyNoColorImage(std::move(picture)); },
                          CUtils::GetLocalPath(saved_state::GrayImageFile(itemName)));
  }
  initialized = true;
}

bool LibraryItem::NameIsUsable(const std::string& name) {
  const std::string why = CUtils::PictureNameProblem(name);
  if (why.empty()) return true;
  // SetUp runs at each enabling and taps come here too, so without this flag one bad name would
  // fill the log.
  if (!nameRefusalLogged_) {
    engine::Log::Warning("Library tile \"" + gameObject()->name() + "\" left empty: its picture name cannot be used (" +
                         why + ")");
    nameRefusalLogged_ = true;
  }
  return false;
}

void LibraryItem::StateUpdate() {
  if (!CUtils::IsSafePictureName(itemName)) return;
  const std::string key = saved_state::StatusKey(itemName);
  itemStatus = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key) : saved_state::kNone;
}

void LibraryItem::InterfaceUpdate() {
  if (!CUtils::IsSafePictureName(itemName)) return;
  // A won challenge becomes an ordinary tile. This has to come before the badge, the picture size
  // and the challenge order below, which all read the flag.
  if (isItChalenge && CUtils::GetBool(saved_state::ChallengeWonKey(itemName), false)) isItChalenge = false;
  Shown::Set(chalengeGo, isItChalenge);
  Shown::Set(newIs, CUtils::GetBool(saved_state::NewKey(itemName), false));
  ShowByStatus();
  if (image && MainController::inst && MainController::inst->sizeofCll > 0) {
    // Room for the time limit is taken off the picture, which is then shifted by half of it. With
    // a cell of 200 and a limit room of 30, the side is 0.9 * 200 - 30 = 150 and the offset 15; an
    // ordinary tile gets 180 and no offset.
    const float room = isItChalenge ? limitRoom : 0;
    const float side = kPictureShareOfCell * MainController::inst->sizeofCll - room;
    image->rectTransform()->sizeDelta = {side, side};
    image->rectTransform()->anchoredPosition = {0, room / 2};
  }
  ApplyChallengeOrder();
}

// Picks the grey image for an untouched picture, the colour image for a finished one and the saved
// drawing for one in progress. Any other stored status leaves the picture as it was.
void LibraryItem::ShowByStatus() {
  // A restarted picture is no longer finished: its mark goes with the status.
  if (itemStatus != saved_state::kComplete) Shown::Set(finishedIs, false);
  if (itemStatus == saved_state::kNone) {
    ShowPicture(grayImage);
  } else if (itemStatus == saved_state::kComplete) {
    ShowPicture(colorImage);
    Shown::Set(finishedIs, true);
  } else if (itemStatus == saved_state::kPainting) {
    ShowPicture(DrawingImage());
  }
}

std::shared_ptr<engine::Texture> LibraryItem::DrawingImage() const {
  const std::string path = CUtils::GetLocalPath(saved_state::DrawingImageFile(itemName));
  // A missing or undecodable drawing falls back to the grey image, so a picture in progress still
  // shows something.
  if (!engine::DataFolder::Exists(path)) {
    engine::Log::Warning("Drawing of \"" + itemName + "\" is missing; the tile shows it unpainted");
    return grayImage;
  }
  auto decoded = engine::ImageCodec::DecodeFile(path);  // logs a file it cannot decode
  if (!decoded) return grayImage;
  auto drawing = std::make_shared<engine::Texture>(std::move(*decoded));
  drawing->filter = engine::FilterMode::Point;
  return drawing;
}

void LibraryItem::ShowPicture(const std::shared_ptr<engine::Texture>& picture) {
  if (!image || !picture) return;
  // The whole image, one image pixel per 1/100 unit; the element's rect is
  // centred on its pivot.
  image->SetSprite(engine::Sprite{.texture = picture, .pixelsPerUnit = engine::Image::kReferencePixelsPerUnit});
}

// Challenge k of a page opens only after k challenges have been won.
void LibraryItem::ApplyChallengeOrder() {
  if (!isItChalenge) return;
  // Positions count from 0, so the first tile stays open. With two challenges won, positions 0 to
  // 2 stay and position 3 is hidden. A negative stored count is raised to 0 before the cast, which
  // would otherwise turn it into a huge number and open everything.
  const size_t position = gameObject()->siblingIndex();
  if (position == 0 || static_cast<size_t>(std::max(0, PlayerPrefs::GetInt(saved_state::kChallengeKey))) >= position)
    return;
  engine::Log::Info(gameObject()->name() + " - " + std::to_string(position));
  gameObject()->SetActive(false);
}

void LibraryItem::SetColorImage(std::shared_ptr<engine::Texture> picture) {
  if (!picture) return;
  // Point filtering keeps the picture's pixels hard-edged when it is scaled to the cell.
  picture->filter = engine::FilterMode::Point;
  colorImage = std::move(picture);
  // The images may arrive in either order; whichever comes second finds the other one set and
  // starts the update.
  if (grayImage) OtherUpdate();
}

void LibraryItem::ApplyNoColorImage(std::shared_ptr<engine::Texture> picture) {
  if (!picture) return;
  picture->filter = engine::FilterMode::Point;
  grayImage = std::move(picture);
  if (colorImage) OtherUpdate();
}

void LibraryItem::OtherUpdate() {
  // Moved first, so the challenge order counts the tile's place on its page.
  MoveToDestination();
  // The status is read before the redraw, which chooses the picture by it.
  StateUpdate();
  InterfaceUpdate();
}

void LibraryItem::MoveToDestination() {
  if (!transfToParent) return;
  engine::GameObject* destination = transfToParent;
  // Cleared so the tile moves once: a later image update leaves its place alone, and SetUp takes
  // null to mean the tile is on its page.
  transfToParent = nullptr;
  // Decided before the tile joins the list, whose place it would change.
  const bool disturbs = TileArrival::FrontWouldDisturb(destination);
  gameObject()->SetParent(destination);
  // Challenges go last even when new tiles go to the top, because their place decides how many
  // wins open them and a newcomer in front would shift the others.
  if (GameConfig::NewTilesGoToTop() && !isItChalenge && !disturbs)
    gameObject()->SetAsFirstSibling();
  else
    gameObject()->SetAsLastSibling();
}

void LibraryItem::OnClick() {
  if (!NameIsUsable(itemName)) return;
  // Comes before the image test, since a link tile needs no picture to open its address.
  if (isItWithUrl) {
    // Refuses, with a log line, anything but http and https; the player
    // hears that nothing opened.
    if (!engine::UrlOpener::Open(urlToOpen) && Toast::instance)
      Toast::instance->ShowMessage(kNoBrowserMessage, kNoBrowserSeconds);
    return;
  }
  if (!colorImage || !grayImage) {
    engine::Log::Info("Picture \"" + itemName + "\" is not ready: its images have not arrived");
    return;
  }
  if (MainController::inst) MainController::inst->OnLibraryItemClicked(this);
}

void LibraryItem::MarkDrawed() {
  if (!NameIsUsable(itemName)) return;
  PlayerPrefs::SetString(saved_state::StatusKey(itemName), saved_state::kComplete);
  itemStatus = saved_state::kComplete;
  ShowPicture(colorImage);
  auto works = CUtils::BuildListFromString(PlayerPrefs::GetString(kWorksKey));
  // Finishing a picture again keeps its one entry and its place in the list.
  if (std::find(works.begin(), works.end(), itemName) == works.end()) {
    works.push_back(itemName);
    PlayerPrefs::SetString(kWorksKey, CUtils::BuildStringFromCollection(works));
  }
}

void LibraryItem::MarkUnDrawed() {
  if (!NameIsUsable(itemName)) return;
  // Removing the key is enough, as a status without a key reads as kNone everywhere in this class.
  PlayerPrefs::DeleteKey(saved_state::StatusKey(itemName));
  itemStatus = saved_state::kNone;
  ShowPicture(grayImage);
  Shown::Set(finishedIs, false);
  auto works = CUtils::BuildListFromString(PlayerPrefs::GetString(kWorksKey));
  // A name that is not in the list leaves it unchanged.
  works.erase(std::remove(works.begin(), works.end(), itemName), works.end());
  PlayerPrefs::SetString(kWorksKey, CUtils::BuildStringFromCollection(works));
}
