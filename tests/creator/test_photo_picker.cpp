#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/photo_picker_screen.h"
#include "creator/photo_shelf.h"
#include "creator_fixture.h"
#include "platform/device/gallery_picker.h"
#include "platform/ui/grid_layout_group.h"
#include "support/work_wait.h"

namespace creator_test {
namespace {

namespace fs = std::filesystem;

const fs::path kPhotos = fs::path(TESSERA_SOURCE_DIR) / "tests/photos";

// HOME and XDG_CONFIG_HOME pointed into the scratch folder for one test.
class Environment {
 public:
  Environment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~Environment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class PhotoPicker : public CreatorTest {
 protected:
  ~PhotoPicker() override {
    if (GalleryPicker::waiting()) GalleryPicker::Answer("");
    Frames(2);
  }
  PhotoPickerScreen* Picker() { return canvas_->GetComponentInChildren<PhotoPickerScreen>(true); }
};

TEST_F(PhotoPicker, ThePicturesFolderComesFromTheUserDirsFileOrIsPicturesInHome) {
  const fs::path home = folder_ / "home", config = folder_ / "config", elsewhere = folder_ / "srv" / "photos";
  fs::create_directories(config);
  for (const fs::path& folder : {home / "Pictures", home / "Bilder", elsewhere}) fs::create_directories(folder);
  Environment homeVariable("HOME", home.string());
  Environment configVariable("XDG_CONFIG_HOME", config.string());
  Environment picturesVariable("XDG_PICTURES_DIR", "");
  struct Case {
    std::optional<std::string> file;
    fs::path folder;
  };
  const std::string absolute = "XDG_PICTURES_DIR=\"" + elsewhere.string() + "\"\n";
  const Case cases[] = {
      {std::nullopt, home / "Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + absolute, elsewhere},
      {"XDG_PICTURES_DIR=$HOME/missing\n", fs::path()},  // named but not there: none
  };
  for (const Case& c : cases) {
    fs::remove(config / "user-dirs.dirs");
    if (c.file) std::ofstream(config / "user-dirs.dirs") << *c.file;
    EXPECT_EQ(GalleryPicker::PicturesFolder(), c.folder) << c.file.value_or("no file");
  }
}

TEST_F(PhotoPicker, TheShelfListsPhotosNewestFirstAndMakesThumbnailsOnAWorker) {
  const fs::path pictures = folder_ / "Pictures";
  fs::create_directories(pictures / "sub");
  fs::copy_file(kPhotos / "coffee.png", pictures / "old.PNG");
  fs::copy_file(kPhotos / "rocket.jpg", pictures / "new.jpeg");
  fs::last_write_time(pictures / "old.PNG", fs::file_time_type::clock::now() - std::chrono::hours(24));
  std::ofstream(pictures / "broken.jpg") << "not a photo";
  std::ofstream(pictures / "notes.txt") << "not listed";
  fs::copy_file(kPhotos / "chelsea.png", pictures / "sub" / "deeper.png");  // only the folder itself is looked in

  const std::vector<fs::path> photos = PhotoShelf::List({pictures, folder_ / "missing"});
  ASSERT_EQ(photos.size(), 3u);
  EXPECT_EQ(photos.back(), pictures / "old.PNG");

  PhotoShelf shelf;
  std::vector<std::shared_ptr<Texture>> thumbnails(photos.size());
  shelf.Fill(photos, [&](size_t index, std::shared_ptr<Texture> thumbnail) { thumbnails[index] = thumbnail; });
  ASSERT_TRUE(tests::WaitForWork(eng_, [&] { return shelf.done() == photos.size(); }));
  for (size_t i = 0; i < photos.size(); ++i) {
    SCOPED_TRACE(photos[i].filename().string());
    if (photos[i].filename() == "broken.jpg") {
      EXPECT_EQ(thumbnails[i], nullptr);
    } else {
      ASSERT_NE(thumbnails[i], nullptr);
      EXPECT_EQ(std::min(thumbnails[i]->width(), thumbnails[i]->height()), PhotoShelf::kThumbnailSide);
    }
  }
}

TEST_F(PhotoPicker, APickerRequestShowsThePhotosAndATapAnswersIt) {
  PhotoPickerScreen* picker = Picker();
  ASSERT_NE(picker, nullptr);
  picker->folders = {kPhotos};
  std::string picked = "none";
  GalleryPicker::Request([&](const std::string& path) { picked = path; });
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  ASSERT_EQ(picker->photos().size(), 3u);
  EXPECT_EQ(picker->grid->gameObject()->childCount(), 3u);
  EXPECT_EQ(picker->grid->gameObject()->child(1)->name(), "photo1");
  picker->Pick(1);
  Frames(2);
  EXPECT_EQ(fs::path(picked).parent_path(), kPhotos);
  EXPECT_FALSE(picker->gameObject()->activeSelf());
}

TEST_F(PhotoPicker, ThePickerClosesWhenTheRequestIsAnsweredElsewhereOrCancelled) {
  PhotoPickerScreen* picker = Picker();
  picker->folders = {folder_ / "nothing here"};
  std::vector<std::string> answers;
  GalleryPicker::Request([&](const std::string& path) { answers.push_back(path); });
  EXPECT_TRUE(picker->gameObject()->activeSelf());
  EXPECT_TRUE(picker->emptyNotice->gameObject()->activeSelf()) << "no photos: the notice says what else to do";
  GalleryPicker::Answer("/photos/dropped.png");  // a file dropped on the window, or a script's pick
  Frames(2);
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  GalleryPicker::Request([&](const std::string& path) { answers.push_back(path); });
  picker->Cancel();
  Frames(2);
  EXPECT_EQ(answers, (std::vector<std::string>{"/photos/dropped.png", ""}));
  EXPECT_FALSE(GalleryPicker::HasFileDialog()) << "headless, no dialog is offered";
}

TEST_F(PhotoPicker, ADroppedPhotoIsThePickWhileTheCreationsAreShown) {
  GameObject* creations = GameObject::Create("CreationsView", canvas_);
  controller_->tabsView[3] = creations;
  controller_->createListObjs = GameObject::Create("CreateListObjs", creations);
  screen_->SetActive(false);
  creations->SetActive(false);
  const std::string photo = (kPhotos / "coffee.png").string();
  EXPECT_FALSE(controller_->TakeDroppedPhoto(photo)) << "the library tab is shown";
  EXPECT_FALSE(creator().hasPhoto());
  creations->SetActive(true);
  EXPECT_TRUE(controller_->TakeDroppedPhoto(photo));
  EXPECT_TRUE(screen_->activeSelf());
  ASSERT_TRUE(creator().hasPhoto());
  EXPECT_EQ(creator().imageTexture->height(), 200);
}

}  // namespace
}  // namespace creator_test
