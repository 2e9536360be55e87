#include "app/scroll_page.h"

#include "platform/scene/game_object.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_builder.h"
#include "services/theme.h"

namespace theme = tessera::theme;
using namespace engine;

namespace {

// Room under the last row, so it clears the footer's shadow.
constexpr float kBottomRoom = 40;

}  // namespace

ScrollRect* ScrollPage::View(GameObject* parent, const char* name, float top) {
  // A clear image so a drag anywhere in the view, between tiles too, scrolls it.
  Image* view = UiBuilder::AddImage(parent, name, UiLayout::Stretch(0, 0, 0, top), Color::Clear());
  GameObject* object = view->gameObject();
  object->AddComponent<RectMask2D>();
  ScrollRect* scroll = object->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->inertia = true;
  scroll->movementType = ScrollRect::MovementType::Elastic;
  return scroll;
}

GridLayoutGroup* ScrollPage::Grid(GameObject* parent, const char* name) {
  RectTransform* rect = UiBuilder::Child(
      parent, name, UiLayout{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
  GridLayoutGroup* grid = rect->gameObject()->AddComponent<GridLayoutGroup>();
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->fitHeightToContent = true;
  grid->padding.bottom = kBottomRoom;
  return grid;
}
