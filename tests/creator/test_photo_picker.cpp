/*
 * Tests how a photo is chosen, from listing folders to the creator opening with it. A request goes
 * through GalleryPicker, which either shows the game's own picker screen or, on a phone, the
 * system gallery; the answer is a path, or an empty string for a cancel. A dropped file takes a
 * shorter way through the controller and needs no request. GalleryPicker is reached through static
 * calls, so a waiting request is shared state, and the fixtures settle it before they go.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/photo_picker_screen.h"
#include "creator/photo_shelf.h"
#include "creator_fixture.h"
#include "platform/device/gallery_picker.h"
#include "platform/ui/grid_layout_group.h"
#include "support/data_log_capture.h"
#include "support/device_fake_picker_form.h"
#include "support/fifo_and_device_files.h"
#include "support/work_wait.h"

namespace creator_test {
namespace {

namespace fs = std::filesystem;

// The picker tests expect exactly three photos in this folder, so adding one here changes their
// counts.
const fs::path kPhotos = fs::path(TESSERA_SOURCE_DIR) / "tests/photos";

class PhotoPicker : public CreatorTest {
 protected:
  // A test may end with its request unanswered, as the one on unreadable cards does. The empty
  // answer cancels it, so it does not reach the next test, and the frames let the screen close
  // while the engine still runs.
  ~PhotoPicker() override {
    if (GalleryPicker::waiting()) GalleryPicker::Answer("");
    Frames(2);
  }
  PhotoPickerScreen* Picker() { return canvas_->GetComponentInChildren<PhotoPickerScreen>(true); }
};

TEST_F(PhotoPicker, TheShelfListsPhotosNewestFirstAndMakesThumbnailsOnAWorker) {
  const fs::path pictures = folder_ / "Pictures";
  fs::create_directories(pictures / "sub");
  fs::copy_file(kPhotos / "coffee.png", pictures / "old.PNG");
  fs::copy_file(kPhotos / "rocket.jpg", pictures / "new.jpeg");
  // The copies are made moments apart, so one is set back a day to give the order something
  // certain to show.
  fs::last_write_time(pictures / "old.PNG", fs::file_time_type::clock::now() - std::chrono::hours(24));
  std::ofstream(pictures / "broken.jpg") << "not a photo";
  std::ofstream(pictures / "notes.txt") << "not listed";
  fs::copy_file(kPhotos / "chelsea.png", pictures / "sub" / "deeper.png");  // only the folder itself is looked in

  const std::vector<fs::path> photos = PhotoShelf::List({pictures, folder_ / "missing"});
  // The three are old.PNG, new.jpeg and broken.jpg: the ending decides, in either case, and the
  // content is not looked at yet. The missing folder adds nothing and is no error.
  ASSERT_EQ(photos.size(), 3u);
  // Only the last place is checked, since the other two files are almost equally old.
  EXPECT_EQ(photos.back(), pictures / "old.PNG");

  PhotoShelf shelf;
  // Sized beforehand because the callback stores each thumbnail by its index.
  std::vector<std::shared_ptr<Texture>> thumbnails(photos.size());
  shelf.Fill(photos, [&](size_t index, std::shared_ptr<Texture> thumbnail) { thumbnails[index] = thumbnail; });
  // done() also counts photos that could not be read. Otherwise broken.jpg would keep this
  // waiting.
  ASSERT_TRUE(tests::WaitForWork(eng_, [&] { return shelf.done() == photos.size(); }));
  for (size_t i = 0; i < photos.size(); ++i) {
    SCOPED_TRACE(photos[i].filename().string());
    if (photos[i].filename() == "broken.jpg") {
      EXPECT_EQ(thumbnails[i], nullptr);
    } else {
      ASSERT_NE(thumbnails[i], nullptr);
      // The shorter side is brought to the thumbnail size, and the longer one may be larger.
      EXPECT_EQ(std::min(thumbnails[i]->width(), thumbnails[i]->height()), PhotoShelf::kThumbnailSide);
    }
  }
}

TEST_F(PhotoPicker, APickerRequestShowsThePhotosAndATapAnswersIt) {
  PhotoPickerScreen* picker = Picker();
  ASSERT_NE(picker, nullptr);
  // Set before the request, because the screen lists its folders as it opens.
  picker->folders = {kPhotos};
  std::string picked = "none";
  GalleryPicker::Request([&](const std::string& path) { picked = path; });
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  ASSERT_EQ(picker->photos().size(), 3u);
  EXPECT_EQ(picker->grid->gameObject()->childCount(), 3u);
  EXPECT_EQ(picker->grid->gameObject()->child(1)->name(), "photo1");
  // The index is the place in photos(), the same number that the card's name carries.
  picker->Pick(1);
  Frames(2);
  EXPECT_EQ(fs::path(picked).parent_path(), kPhotos);
  EXPECT_FALSE(picker->gameObject()->activeSelf());
}

TEST_F(PhotoPicker, ThePickerClosesWhenTheRequestIsAnsweredElsewhereOrCancelled) {
  PhotoPickerScreen* picker = Picker();
  // This folder does not exist, which must look the same to the player as one without photos.
  picker->folders = {folder_ / "nothing here"};
  std::vector<std::string> answers;
  GalleryPicker::Request([&](const std::string& path) { answers.push_back(path); });
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  EXPECT_TRUE(picker->emptyNotice->gameObject()->activeSelf()) << "no photos: the notice says what else to do";
  GalleryPicker::Answer("/photos/dropped.png");  // a file dropped on the window, or a script's pick
  // The screen did not give this answer itself, so it needs a frame to notice that nothing is
  // waiting any more.
  Frames(2);
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  GalleryPicker::Request([&](const std::string& path) { answers.push_back(path); });
  picker->Cancel();
  Frames(2);
  // Two requests give exactly two answers, and the cancel arrives as an empty path.
  EXPECT_EQ(answers, (std::vector<std::string>{"/photos/dropped.png", ""}));
  EXPECT_FALSE(GalleryPicker::HasFileDialog()) << "headless, no dialog is offered";
}

TEST_F(PhotoPicker, ADroppedPhotoIsThePickWhileTheCreationsAreShown) {
  GameObject* creations = GameObject::Create("CreationsView", canvas_);
  // Tab 3 is the creations view. Whether it is active decides if a dropped file is taken.
  controller_->footerParts.tabsView[3] = creations;
  controller_->footerParts.createListObjs = GameObject::Create("CreateListObjs", creations);
  screen_->SetActive(false);
  creations->SetActive(false);
  const std::string photo = (kPhotos / "coffee.png").string();
  EXPECT_FALSE(controller_->photoPick().TakeDroppedPhoto(photo)) << "the library tab is shown";
  EXPECT_FALSE(creator().hasPhoto());
  creations->SetActive(true);
  EXPECT_TRUE(controller_->photoPick().TakeDroppedPhoto(photo));
  EXPECT_TRUE(screen_->activeSelf());
  ASSERT_TRUE(creator().hasPhoto());
  EXPECT_EQ(creator().imageTexture->height(), 200);
}

// Files that list like photos but cannot be read say so on their cards and
// take no tap; the photos beside them are offered as usual.
TEST_F(PhotoPicker, ACardOfAFileThatCannotBeReadIsMarked) {
  const fs::path pictures = folder_ / "Pictures";
  fs::create_directories(pictures);
  fs::copy_file(kPhotos / "coffee.png", pictures / "good.png");
  std::ofstream(pictures / "notes.png") << "a shopping list";
  const std::string png = DataFolder::ReadText(kPhotos / "coffee.png").value_or("");
  // A third of the file still begins as a real PNG, so its name and its first bytes both look
  // right and the failure comes only on decoding.
  std::ofstream(pictures / "cut.png", std::ios::binary) << png.substr(0, png.size() / 3);
  PhotoPickerScreen* picker = Picker();
  picker->folders = {pictures};
  GalleryPicker::Request([](const std::string&) {});
  ASSERT_EQ(picker->photos().size(), 3u);
  // The flags are added up as numbers. Thumbnails are made on a worker, so the sum starts at 0 and
  // reaches 2 once both bad files have failed.
  ASSERT_TRUE(tests::WaitForWork(
      eng_, [&] { return picker->unreadable(0) + picker->unreadable(1) + picker->unreadable(2) == 2; }));
  for (size_t i = 0; i < 3; ++i) {
    // The files are almost equally old, so the card is found by its name and not by a fixed place.
    const bool good = picker->photos()[i].filename() == "good.png";
    SCOPED_TRACE(picker->photos()[i].filename().string());
    EXPECT_EQ(picker->unreadable(i), !good);
    EXPECT_EQ(picker->grid->gameObject()->child(i)->Find("Card/Thumb/Unreadable") != nullptr, !good);
  }
}

// A FIFO blocks whoever opens it for reading, and /dev/zero never ends: as
// the picker's answer or dropped on the window, each is refused at once, as
// a file that is no photo is.
TEST_F(PhotoPicker, AFifoOrDevZeroPickedOrDroppedIsRefusedAtOnce) {
  GameObject* creations = GameObject::Create("CreationsView", canvas_);
  controller_->footerParts.tabsView[3] = creations;
  controller_->footerParts.createListObjs = GameObject::Create("CreateListObjs", creations);
  screen_->SetActive(false);
  const fs::path fifo = folder_ / "fifo.png", zero = folder_ / "zero.jpg";
  tests::MakeFifo(fifo);
  tests::LinkToDevZero(zero);
  for (const fs::path& path : {fifo, zero}) {
    for (const bool dropped : {false, true}) {
      SCOPED_TRACE(path.filename().string() + (dropped ? " dropped" : " picked"));
      tests::LogCapture log;
      // The time limit turns a read that blocks or does not end into a failed test, where it would
      // otherwise hang the whole run.
      ASSERT_TRUE(tests::FinishesWithin(
          [&] {
            if (dropped) {
              // True means that the drop was meant for the creator, not that the photo could be
              // loaded.
              EXPECT_TRUE(controller_->photoPick().TakeDroppedPhoto(path.string()));
            } else {
              controller_->photoPick().PickImage(-1);
              GalleryPicker::Answer(path.string());
            }
          },
          10, {fifo}));
      Frames(2);
      EXPECT_EQ(ToastText(), "Couldn't load texture");
      EXPECT_NE(log.text().find("Couldn't load texture from " + path.string()), std::string::npos) << log.text();
      // The reason shows that the kind of file was checked and that it was not refused for its
      // content.
      EXPECT_NE(log.text().find("not a regular file"), std::string::npos) << log.text();
      EXPECT_FALSE(creator().hasPhoto());
      EXPECT_FALSE(screen_->activeSelf());
    }
  }
}

// On a phone the system gallery is the picker: the creator button opens it,
// the game's own picker screen never shows, and the photo chosen there
// reaches the creator.
class PhotoPickerOnAPhone : public CreatorTest {
 protected:
  PhotoPickerOnAPhone() : CreatorTest(/*headless=*/false) {}
  // Repeats the clean-up of PhotoPicker, as this fixture derives from CreatorTest directly. The
  // body runs before gallery_ is destroyed, so the fake gallery is still in place for the answer.
  ~PhotoPickerOnAPhone() override {
    if (GalleryPicker::waiting()) GalleryPicker::Answer("");
    Frames(2);
  }
  tests::FakePickerForm gallery_{/*systemGallery=*/true};
};

TEST_F(PhotoPickerOnAPhone, TheCreatorButtonOpensTheGalleryAndNotTheGameScreen) {
  PhotoPickerScreen* picker = canvas_->GetComponentInChildren<PhotoPickerScreen>(true);
  ASSERT_NE(picker, nullptr);
  screen_->SetActive(false);
  controller_->OnMakeButtonClick();
  Frames(2);  // the button hands the request on a frame later
  // Exactly one entry, so the button opened the gallery once and not again on the second frame.
  ASSERT_EQ(gallery_.opened, std::vector<std::string>{"Select a PNG image"});
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  // Plays the player's choice in the gallery, which then takes the same way to the creator as
  // other picks.
  gallery_.Choose((kPhotos / "coffee.png").string());
  Frames(2);
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  EXPECT_TRUE(screen_->activeSelf());
  ASSERT_TRUE(creator().hasPhoto());
  EXPECT_EQ(creator().imageTexture->height(), 200);
}

}  // namespace
}  // namespace creator_test
