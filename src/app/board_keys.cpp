/*
 * Turns key presses into board actions once a frame: zoom steps, pans and palette picks. The
 * digits and the previous and next keys all end in Pick, which presses the button through its
 * OnClick and then turns the strip to its page; the previous and next keys first ask NextOpen
 * which number to hand it.
 */
#include "app/board_keys.h"

#include "app/escape_key.h"
#include "app/zoom_wheel.h"
#include "controls/bottom_buttons.h"
#include "controls/button_id.h"
#include "controls/main_camera.h"
#include "controls/snap_scroll_rect.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/state_of_game.h"

using engine::Input;
using engine::Key;

namespace {

// A null entry counts as closed; a ButtonId without a Button is open as long as it is not done.
bool Open(const ButtonId* button) {
  return button && !button->doneIs && (!button->button || button->button->interactable());
}

// The page of the strip that holds `button`.
int PageOf(const BottomButtons& palette, const ButtonId* button) {
  if (!palette.myScrollView || !palette.myScrollView->content) return 0;
  const engine::GameObject* page = button->gameObject()->parent();
  const auto& pages = palette.myScrollView->content->gameObject()->children();
  int index = 0;
  for (const auto& child : pages) {
    // Pages awaiting destruction are still among the children, and counting them would shift the
    // index of the live ones.
    if (child->destroyPending()) continue;
    if (child.get() == page) return index;
    ++index;
  }
  return 0;
}

}  // namespace

bool BoardKeys::Pick(int number) {
  if (!palette || number < 1 || number > static_cast<int>(palette->numMyButtons.size())) return false;
  ButtonId* button = palette->numMyButtons[number - 1];
  if (!Open(button)) return false;
  button->OnClick();
  if (SnapScrollRect* pager = palette->myScrollView; pager && pager->index != PageOf(*palette, button))
    pager->MoveToPage(PageOf(*palette, button));
  return true;
}

int BoardKeys::NextOpen(int from, int direction) const {
  if (!palette) return 0;
  const int count = static_cast<int>(palette->numMyButtons.size());
  for (int step = 1; step <= count; ++step) {
    // The double modulo keeps a negative remainder in range: with 5 numbers, from 1 and direction
    // −1, step 1 gives −1, then 4, so number 5. The last step lands on `from` itself, so a sole
    // open number finds itself.
    const int number = ((from - 1 + direction * step) % count + count) % count + 1;
    if (Open(palette->numMyButtons[number - 1])) return number;
  }
  return 0;
}

void BoardKeys::Update() {
  if (!Input::anyKeyDown() || EscapeKey::TopDialog(dialogsUnder)) return;
  if (zoom) {
    if (Input::GetKeyDown(Key::ZoomIn)) zoom->Step(1, ZoomWheel::ScreenMiddle());
    if (Input::GetKeyDown(Key::ZoomOut)) zoom->Step(-1, ZoomWheel::ScreenMiddle());
  }
  if (camera && camera->isActiveAndEnabled()) {
    engine::Vec2 pan{0, 0};
    if (Input::GetKeyDown(Key::Left)) pan.x -= kPanShare;
    if (Input::GetKeyDown(Key::Right)) pan.x += kPanShare;
    if (Input::GetKeyDown(Key::Up)) pan.y += kPanShare;
    if (Input::GetKeyDown(Key::Down)) pan.y -= kPanShare;
    if (pan.x != 0 || pan.y != 0) camera->PanBy(pan);
  }
  for (int digit = 1; digit <= 9; ++digit) {
    if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Number1) + digit - 1))) Pick(digit);
  }
  // When nothing is open NextOpen gives 0, which Pick's range check turns away.
  if (Input::GetKeyDown(Key::PreviousNumber)) Pick(NextOpen(StateOfGame::selectId, -1));
  if (Input::GetKeyDown(Key::NextNumber)) Pick(NextOpen(StateOfGame::selectId, 1));
}
