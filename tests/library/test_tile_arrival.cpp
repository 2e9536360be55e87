// A catalogue tile arriving while the player uses its page never pushes the
// tiles along: with the list scrolled, or the pointer over it, it goes last;
// otherwise it goes in front, as the deployment asks.
#include "catalogue_fixture.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace catalogue_test {
namespace {

class TileArrivalTest : public CatalogueTest {
 protected:
  void Cached() {
    config_->addItemsToTop = true;
    PlayerPrefs::SetString(MainController::MyKeyofPref, Document({{"a1", "pop"}, {"a2", "pop"}}));
    controller_->catalogueSync().PlaceLibrary();
  }
  ScrollRect* List() const { return Page(0)->parent()->parent()->GetComponent<ScrollRect>(); }
};

TEST_F(TileArrivalTest, ScrolledDownTheNewTileGoesLast) {
  Cached();
  ASSERT_NE(List(), nullptr);
  // The player is reading down the page. Two tiles are shorter than the view,
  // so the spring would pull the list back while the fetch runs its frames:
  // how many frames that takes must not decide the test.
  List()->movementType = ScrollRect::MovementType::Unrestricted;
  List()->content->anchoredPosition.y = 300;
  Fetch(StartStore({{"a3", "pop"}}).CatalogueUrl());
  EXPECT_EQ(NamesIn(Page(0)), (Names{"a2", "a1", "a3"}));
}

TEST_F(TileArrivalTest, WithThePointerOverTheListTheNewTileGoesLast) {
  Cached();
  const Vec2 over = List()->gameObject()->GetComponent<RectTransform>()->screenRect().center();
  eng_.input().Queue(RawInputEvent{.type = RawInputEvent::Type::MouseMove, .position = over});
  eng_.RunFrame();
  Fetch(StartStore({{"a3", "pop"}}).CatalogueUrl());
  EXPECT_EQ(NamesIn(Page(0)), (Names{"a2", "a1", "a3"}));
}

TEST_F(TileArrivalTest, OnAPageNotInUseTheNewTileGoesInFront) {
  Cached();
  Page(0)->SetActive(false);  // another page is shown
  List()->content->anchoredPosition.y = 300;
  Fetch(StartStore({{"a3", "pop"}}).CatalogueUrl());
  Page(0)->SetActive(true);
  EXPECT_EQ(NamesIn(Page(0)), (Names{"a3", "a2", "a1"}));
}

}  // namespace
}  // namespace catalogue_test
