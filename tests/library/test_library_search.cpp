// Finding pictures by title: the folding rule, and the search over the
// library on the game's real scene, typed through the engine's text input.
#include <gtest/gtest.h>

#include "library/game_scene_fixture.h"
#include "library/library_item.h"
#include "library/library_search.h"
#include "library/picture_search.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace library_test {
namespace {

// The folding rule is tried as a table, apart from any scene. Both title and query are folded, so
// an accent may stand on either side, and one letter may become two, as ß does in "strasse". Word
// order is free, but "fox wolf" fails on "Red fox" because one word is missing. A query that is
// empty or just spaces matches nothing.
TEST(PictureSearch, TitlesMatchWithoutRegardToCaseOrAccentsAndNeedEveryWord) {
  struct Case {
    const char* title;
    const char* query;
    bool matches;
  };
  const Case cases[] = {
      {"Crème brûlée", "creme", true},    {"Crème brûlée", "BRULEE", true},
      {"Crème brûlée", "brûl crè", true}, {"Creme brulee", "crème", true},
      {"Crème brûlée", "cream", false},   {"Straße", "strasse", true},
      {"Smørrebrød", "smorrebrod", true}, {"Łódź", "lodz", true},
      {"Œuvre", "oeuvre", true},          {"Ёлка", "елка", true},
      {"Red fox", "fox red", true},       {"red_fox", "red fox", true},
      {"Red fox", "wolf", false},         {"Red fox", "", false},
      {"Red fox", "   ", false},          {"Red fox", "fox wolf", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureSearch::Matches(c.title, c.query), c.matches) << c.title << " / " << c.query;
  }
  // Broken UTF-8 is read byte by byte, never past the end.
  EXPECT_EQ(PictureSearch::Fold("A\xC3"), "a\xC3");
  // These are the first two bytes of a three-byte character, so a reader that trusted the lead
  // byte would run off the string.
  EXPECT_FALSE(PictureSearch::Matches("\xE2\x82", "x"));
}

class LibrarySearchTest : public GameSceneTest {
 protected:
  // The preferences are written in this hook so that they are in place when the scene is built.
  // Setting them in a test body would come after that.
  void BeforeBuild(DeploymentConfig&) override {
    PlayerPrefs::SetInt("PoliceAccepted", 1);
    // Catalogue pictures with their titles; a challenge and a link are never found.
    PlayerPrefs::SetString("library_items", R"({"items": [
        {"itemName": "brulee", "title": "Crème brûlée", "category": "f"},
        {"itemName": "cremona", "title": "Cremona violin", "category": "pop"},
        {"itemName": "duel", "title": "Crème race", "category": "cha", "challenge": true},
        {"itemName": "site", "title": "Crème site", "withUrl": true, "url": "https://example.com"}]})");
  }
  LibrarySearch& search() { return *controller().footerParts.tabsView[0]->GetComponent<LibrarySearch>(); }
  // The text goes in as a raw input event, so it reaches a field only if that field has the
  // typing. The frames let the event be handled before the caller reads the results.
  void Type(const std::string& text) {
    eng_.input().Queue({.type = RawInputEvent::Type::Text, .text = text});
    eng_.RunFrames(2);
  }
  void Key(engine::Key key) {
    eng_.input().Queue({.type = RawInputEvent::Type::KeyDown, .key = key});
    eng_.RunFrames(2);
  }
  // Lists the names in child order, so comparing the vectors checks the order of the tiles too. A
  // child without a LibraryItem would crash here.
  std::vector<std::string> Results() {
    std::vector<std::string> names;
    for (const auto& child : search().results->gameObject()->children()) {
      auto* item = child->GetComponent<LibraryItem>();
      // A tile may carry its name in its entry alone, so an empty itemName falls back to lItem
      // when there is one.
      names.push_back(item->itemName.empty() && item->lItem ? item->lItem->itemName : item->itemName);
    }
    return names;
  }
  std::string Line() { return search().resultLine->text(); }
};

TEST_F(LibrarySearchTest, TheFindKeyOpensTheSearchAndTypingShowsMatchingTilesOrSaysNoneMatch) {
  Key(engine::Key::Find);
  ASSERT_TRUE(Shown(search().searchView));
  EXPECT_TRUE(search().searchField->isFocused());
  EXPECT_TRUE(Input::textInputActive());
  EXPECT_EQ(Line(), "Type a picture's name");

  Type("CRÈM");
  // "Crème race" and "Crème site" hold the same letters, so the exact list also proves that the
  // challenge and the link are left out.
  EXPECT_EQ(Results(), (std::vector<std::string>{"brulee", "cremona"}));
  EXPECT_EQ(Line(), "2 pictures");
  // Typing appends, which makes the query "CRÈMe bru". "Cremona violin" contains neither "creme"
  // nor "bru", so one picture remains and the line turns singular.
  Type("e bru");
  EXPECT_EQ(Results(), (std::vector<std::string>{"brulee"}));
  EXPECT_EQ(Line(), "1 picture");
  EXPECT_EQ(search().searchField->text(), "CRÈMe bru");

  // Built-in pictures by their titles.
  search().searchField->SetText("fox");
  eng_.RunFrames(1);
  const std::vector<std::string> foxes = Results();
  ASSERT_FALSE(foxes.empty());
  // Other titles may contain "fox" as well, so the check is for membership and not for the exact
  // list.
  EXPECT_NE(std::find(foxes.begin(), foxes.end(), "fox"), foxes.end());

  search().searchField->SetText("zebra crossing");
  eng_.RunFrames(1);
  EXPECT_TRUE(Results().empty());
  EXPECT_EQ(Line(), "No picture matches \"zebra crossing\"");

  // Backspace takes off whole characters, an accented one too.
  search().searchField->SetText("é");
  // "é" takes two bytes in UTF-8. Erasing one byte would leave a broken character and a query that
  // isn't empty.
  Key(engine::Key::Erase);
  EXPECT_EQ(search().searchField->text(), "");
  EXPECT_EQ(Line(), "Type a picture's name");

  // A result opens like any tile.
  search().searchField->SetText("fox");
  eng_.RunFrames(1);
  // The same query gave a non-empty list above, so there is a first child to take.
  GameObject* tile = search().results->gameObject()->child(0);
  tile->GetComponent<LibraryItem>()->OnClick();
  eng_.RunFrames(2);
  EXPECT_TRUE(Shown(controller().boardScreenParts.canvasContentOfMain));
  EXPECT_FALSE(Input::textInputActive()) << "the field lost the typing with the library screen";
}

TEST_F(LibrarySearchTest, KeysAreTextOnlyWhileTheFieldHasTheTypingAndClosingForgetsTheQuery) {
  Type("fox");  // nothing has the typing: dropped
  EXPECT_FALSE(Shown(search().searchView));
  search().Open();
  eng_.RunFrames(1);
  Type("owl");
  EXPECT_FALSE(Results().empty());
  search().Close();
  eng_.RunFrames(1);
  EXPECT_FALSE(Shown(search().searchView));
  EXPECT_FALSE(Input::textInputActive());
  // Closing must remove the tiles and not just hide them, since hidden children would still be
  // counted.
  EXPECT_EQ(search().results->gameObject()->childCount(), 0u);
  search().Open();
  eng_.RunFrames(1);
  EXPECT_EQ(search().searchField->text(), "");
}

}  // namespace
}  // namespace library_test
