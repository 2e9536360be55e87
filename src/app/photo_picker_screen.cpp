/*
 * Lets the player choose a photo from a grid of thumbnails and passes its path to GalleryPicker.
 * Build makes the hidden screen and hooks it to the picker's request, which calls Show. Show
 * clears the previous grid, starts a fresh PhotoShelf on the folders and adds one cell per photo,
 * while the shelf's callback fills in thumbnails or marks failures. The cells, thumbnails, buttons
 * and the shelf's photos all share one index, so they must be rebuilt together. Picking and
 * cancelling both answer the picker and hide the screen, and Update hides it when the answer came
 * from elsewhere.
 */
#include "app/photo_picker_screen.h"

#include "app/scroll_page.h"
#include "app/ui_kit.h"
#include "creator/photo_shelf.h"
#include "platform/device/gallery_picker.h"
#include "platform/images/texture.h"
#include "platform/scene/game_object.h"
#include "platform/storage/assets.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/sound.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

constexpr float kTop = 200;     // heading and its buttons
constexpr float kBottom = 200;  // the row of buttons at the foot
constexpr float kInset = 14;

}  // namespace

PhotoPickerScreen* PhotoPickerScreen::Build(GameObject* parent) {
  GameObject* root = UiBuilder::Child(parent, "PhotoPicker", UiLayout::Stretch())->gameObject();
  root->SetActive(false);
  UiBuilder::AddImage(root, "Background", UiLayout::Stretch(), theme::kBackground);
  PhotoPickerScreen* screen = root->AddComponent<PhotoPickerScreen>();

  Text* title = UiKit::Label(root, "Title",
                             UiLayout{.anchorMin = {0, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {0.5f, 1},
                                      .position = {0, -20},
                                      .size = {-2 * theme::kSpacingLarge, 80}},
                             "Choose a photo", theme::kFontHeading, theme::kTextPrimary, true);
  title->SetAlignment(TextAnchor::MiddleLeft);
  Text* caption =
      UiKit::Label(root, "Caption",
                   UiLayout{.anchorMin = {0, 1},
                            .anchorMax = {1, 1},
                            .pivot = {0.5f, 1},
                            .position = {0, -104},
                            .size = {-2 * theme::kSpacingLarge, 44}},
                   "Your Pictures folder and the game's sample photos", theme::kFontSmall, theme::kTextSecondary);
  caption->SetAlignment(TextAnchor::MiddleLeft);

  // Ends kBottom above the screen's foot, so the grid does not run under the row of buttons.
  GameObject* body = UiBuilder::Child(root, "Body", UiLayout::Stretch(0, kBottom, 0, 0))->gameObject();
  ScrollRect* scroll = ScrollPage::View(body, "Scroll", kTop - 40);
  screen->grid = ScrollPage::Grid(scroll->gameObject(), "PhotoGrid");
  scroll->content = screen->grid->gameObject()->GetComponent<RectTransform>();
  screen->grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  screen->grid->constraintCount = 3;
  screen->grid->cellSize = {kCell, kCell};
  screen->grid->spacing = {24, 24};
  screen->grid->childAlignment = TextAnchor::UpperCenter;
  screen->grid->padding = {.top = 12, .bottom = 24};
  screen->emptyNotice = UiKit::Label(body, "NoPhotos", UiLayout::Centered({860, 200}),
                                     "No photos found. Drop a photo on the window or choose a file.", theme::kFontBody,
                                     theme::kTextSecondary);

  GameObject* foot =
      UiBuilder::Child(root, "Foot",
                       UiLayout{.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, kBottom}})
          ->gameObject();
  UiKit::PillButton(foot, "pickerBackBttn",
                    UiLayout::At({0, 0.5f}, {420, theme::kButtonHeight}, {theme::kSpacingLarge, 0}), "Back",
                    theme::kIconBack, theme::kSurfaceAlt, theme::kTextPrimary, [screen] { screen->Cancel(); });
  screen->otherFileButton =
      UiKit::PillButton(foot, "otherFileBttn",
                        UiLayout::At({1, 0.5f}, {480, theme::kButtonHeight}, {-theme::kSpacingLarge, 0}), "Other file",
                        theme::kIconPlus, theme::kPrimary, theme::kTextOnPrimary, [screen] { screen->OtherFile(); })
          ->gameObject();

  // These are listed again on every Show, so a photo added between two requests turns up in the
  // next one.
  screen->folders = {GalleryPicker::PicturesFolder(), Assets::Path("photos")};
  // The hook is a single static slot holding a plain pointer to this screen: building another
  // screen takes it over, and OnDestroy has to clear it.
  GalleryPicker::onRequest = [screen] { screen->Show(); };
  return screen;
}

// If the hook stayed set, a later request would call Show on a destroyed screen.
void PhotoPickerScreen::OnDestroy() {
  shelf_.reset();
  // The scene's one picker screen goes with the scene.
  GalleryPicker::onRequest = nullptr;
}

// The shared empty list gives the reference something to point to while there is no shelf. Don't
// keep the reference: Show replaces the shelf and Update drops it.
const std::vector<std::filesystem::path>& PhotoPickerScreen::photos() const {
  static const std::vector<std::filesystem::path> none;
  return shelf_ ? shelf_->photos() : none;
}

void PhotoPickerScreen::Show() {
  gameObject()->SetActive(true);
  // Removed at once, so the old cells are gone before new ones with the same names join the grid.
  for (GameObject* cell : cells_) GameObject::DestroyImmediate(cell);
  cells_.clear();
  thumbs_.clear();
  buttons_.clear();
  shelf_ = std::make_unique<PhotoShelf>();
  std::vector<std::filesystem::path> found = PhotoShelf::List(folders);
  if (otherFileButton) otherFileButton->SetActive(GalleryPicker::HasFileDialog());
  if (emptyNotice) emptyNotice->gameObject()->SetActive(found.empty());
  // A thumbnail may arrive after the screen is destroyed, so the callback tests this token before
  // it touches any member. The index test after it covers a grid that has no such cell.
  std::weak_ptr<void> alive = LifeToken();
  shelf_->Fill(std::move(found), [this, alive](size_t index, std::shared_ptr<Texture> thumbnail) {
    if (alive.expired() || index >= thumbs_.size()) return;
    if (!thumbnail) return MarkUnreadable(index);
    thumbs_[index]->SetSprite(Sprite{.texture = thumbnail});
    // The placeholder colour would tint the photo, so it goes back to white.
    thumbs_[index]->SetColor(Color::White());
  });
  // Counts the shelf's own list, because found was moved into Fill. Going up from 0 keeps every
  // cell at the position its photo has in the shelf.
  for (size_t i = 0; i < shelf_->photos().size(); ++i) AddCell(i);
}

// Must be called with index equal to the current number of cells, since the vectors are only
// appended to. The cell's own size is left at zero because the grid's cellSize sets it.
void PhotoPickerScreen::AddCell(size_t index) {
  GameObject* cell =
      UiBuilder::Child(grid->gameObject(), "photo" + std::to_string(index), UiLayout::Centered({0, 0}))->gameObject();
  GameObject* card = UiKit::Card(cell, "Card", UiLayout::Stretch());
  Image* thumb =
      UiBuilder::AddImage(card, "Thumb", UiLayout::Stretch(kInset, kInset, kInset, kInset), theme::kSurfaceAlt);
  thumb->SetPreserveAspect(true);
  thumb->raycastTarget = false;
  // A clear image over the whole cell serves as the button's target, so the margin around the
  // thumbnail takes taps as well.
  Image* hit = UiBuilder::AddImage(cell, "Hit", UiLayout::Stretch(), Color::Clear());
  Button* button = cell->AddComponent<Button>();
  button->targetGraphic = hit;
  button->onClick.AddListener([this, index] { Pick(index); });
  cells_.push_back(cell);
  thumbs_.push_back(thumb);
  buttons_.push_back(button);
}

// A file that lists like a photo but cannot be read (broken, cut off, too
// large, of a kind the decoder refuses) says so on its card and takes no tap.
void PhotoPickerScreen::MarkUnreadable(size_t index) {
  // Despite the variable's name this is the thumbnail image, so the notice goes away with its
  // cell. Measured from the centre, the icon spans -12 to 84 and the text -80 to -32, which leaves
  // 20 units between them.
  GameObject* card = thumbs_[index]->gameObject();
  UiKit::Icon(card, "UnreadableIcon", UiLayout::At({0.5f, 0.5f}, {96, 96}, {0, 36}), theme::kIconClose,
              theme::kTextSecondary);
  UiKit::Label(card, "Unreadable", UiLayout::At({0.5f, 0.5f}, {kCell - 2 * kInset, 48}, {0, -56}), "Can't open",
               theme::kFontCaption, theme::kTextSecondary);
  // The disabled button is the sole record of the failure, and unreadable() reads it back, so
  // disabling a cell for another reason would report its photo as unreadable.
  buttons_[index]->SetInteractable(false);
}

// An index past the grid gives false, the same as a photo that has not failed.
bool PhotoPickerScreen::unreadable(size_t index) const {
  return index < buttons_.size() && !buttons_[index]->interactable();
}

// Does nothing, not even the click sound, when the shelf is gone or the index is past its list.
void PhotoPickerScreen::Pick(size_t index) {
  if (!shelf_ || index >= shelf_->photos().size()) return;
  Sound::PlayDefaultButton();
  GalleryPicker::Answer(shelf_->photos()[index].string());
  gameObject()->SetActive(false);
}

// Cancelling also answers the picker, so whoever asked for a photo hears back.
void PhotoPickerScreen::Cancel() {
  Sound::PlayDefaultButton();
  GalleryPicker::Answer("");
  gameObject()->SetActive(false);
}

// The screen stays open behind the dialog, as no file may be chosen there; Update closes it once
// the picker has its answer.
void PhotoPickerScreen::OtherFile() {
  Sound::PlayDefaultButton();
  GalleryPicker::OpenFileDialog();
}

// Show therefore belongs to a pending request: opened without one, the screen would close again at
// the next update. Dropping the shelf here also makes photos() return the empty list.
void PhotoPickerScreen::Update() {
  // Answered elsewhere: the file dialog, a dropped file, a script's pick.
  if (!GalleryPicker::waiting()) {
    shelf_.reset();
    gameObject()->SetActive(false);
  }
}
