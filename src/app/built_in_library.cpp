/*
 * Turns the manifest of built-in pictures into the controller's index-addressed arrays and a
 * shared source that holds each picture's image paths.
 */
#include "app/built_in_library.h"

#include <memory>

#include "library/built_in_source.h"
#include "library/main_controller.h"
#include "platform/storage/assets.h"
#include "services/built_in_pictures.h"
#include "services/picture_titles.h"

void BuiltInLibrary::Fill(MainController& c) {
  const auto pictures = tessera::BuiltInPictures::Load(engine::Assets::Root());
  // Indices may have gaps, so the last one sets the size: 0, 1 and 5 give 6 slots, and 2 to 4 keep
  // null sprites. The manifest must be in ascending index order, or the writes below would run
  // past the arrays.
  const size_t count = pictures.empty() ? 0 : static_cast<size_t>(pictures.back().index) + 1;
  c.catalogueParts.coloredSprites.assign(count, nullptr);
  c.catalogueParts.noColoredSprites.assign(count, nullptr);
  c.catalogueParts.builtInNames.assign(count, {});
  c.catalogueParts.toChallenge.assign(count, false);
  auto source = std::make_shared<BuiltInSource>();
  for (const auto& picture : pictures) {
    const size_t i = static_cast<size_t>(picture.index);
    source->Add(i, picture.colorPath, picture.grayPath);
    c.catalogueParts.builtInNames[i] = picture.name;
    c.catalogueParts.toChallenge[i] = picture.challenge;
    PictureTitles::Set(picture.name, picture.title);
  }
  if (decodeAllAtStart) {
    for (const auto& picture : pictures)
      source->Fill(picture.index, c.catalogueParts.coloredSprites, c.catalogueParts.noColoredSprites);
  }
  c.catalogueParts.builtInSource = std::move(source);
}
