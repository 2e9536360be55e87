#pragma once
#include <string>

#include "platform/scene/component.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class InputField;
class Text;
}  // namespace engine

// Finding a picture by its title: a view over the library pages with the
// search field, the matching pictures as ordinary tiles and a line saying
// how many matched or that none did. Sits on the library tab's view, so
// the find key (/ or Ctrl+F) opens it while that tab shows.
class LibrarySearch : public engine::Component {
 public:
  engine::GameObject* searchView = nullptr;  // hidden until opened
  engine::InputField* searchField = nullptr;
  engine::GridLayoutGroup* results = nullptr;
  engine::Text* resultLine = nullptr;

  void Open();
  void Close();
  // The tiles of the pictures whose titles match `query`.
  void ShowMatches(const std::string& query);

 protected:
  void Start() override;
  void Update() override;

 private:
  void ClearResults();
};
