#pragma once
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
}  // namespace engine
class PhotoShelf;

// The game's own photo picker, as a phone's gallery would be: thumbnails of
// the photos in the user's Pictures folder and of the game's sample photos,
// a button for any other file through the desktop's file dialog where there
// is one, and a way back. It answers the gallery picker's waiting request and
// closes itself once that request is answered, however it was answered.
class PhotoPickerScreen : public engine::Component {
 public:
  static constexpr float kCell = 300;

  // Builds the screen, hidden, over `parent`, and makes it the gallery picker's screen.
  static PhotoPickerScreen* Build(engine::GameObject* parent);

  engine::GridLayoutGroup* grid = nullptr;
  engine::Text* emptyNotice = nullptr;
  engine::GameObject* otherFileButton = nullptr;
  std::vector<std::filesystem::path> folders;  // where photos are looked for

  void Show();
  void Pick(size_t index);
  void Cancel();
  void OtherFile();
  const std::vector<std::filesystem::path>& photos() const;
  // The photo's card is marked as one that cannot be read.
  bool unreadable(size_t index) const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void AddCell(size_t index);
  void MarkUnreadable(size_t index);
  std::unique_ptr<PhotoShelf> shelf_;
  std::vector<engine::GameObject*> cells_;
  std::vector<engine::Image*> thumbs_;
  std::vector<engine::Button*> buttons_;
};
