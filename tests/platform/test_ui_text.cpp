/*
 * Tests text from the font's glyph layout up to the triangles a canvas draws. Most tests put one
 * label on the harness canvas, draw it into a recorder and compare the vertices with the label's
 * rect or the font's atlas. Canvas units and pixels differ: the window starts at scale 0.5, so the
 * default size 40 is laid out at 20 pixels, and resizing the window changes that. The font tests
 * at the end need no engine and use Font directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/images/texture.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "support/data_log_capture.h"
#include "test_ui_harness.h"

namespace ui_test {
namespace {

class TextTest : public UiTest {
 protected:
  Text* Label(const std::string& s, UiLayout layout = UiLayout::Centered({800, 200}), TextStyle style = {}) {
    return UiBuilder::AddText(root(), "Label", layout, s, style);
  }
  // Redraws everything and expects a single draw call. The reference points into the recorder,
  // which the next DrawAll clears, so copy what must outlive another draw. With no call at all,
  // at(0) throws instead of reading past the end.
  const DrawRecorder::Call& DrawOne() {
    recorder_.DrawAll();
    EXPECT_EQ(recorder_.calls.size(), 1u);
    return recorder_.calls.at(0);
  }
  DrawRecorder recorder_;
};

TEST_F(TextTest, PreferredWidthGrowsWithTheTextAndHoldsAcrossWindowSizes) {
  Text* t = Label("Hi");
  const float hi = t->preferredWidth();
  t->SetText("Hello");
  const float hello = t->preferredWidth();
  t->SetText("Hello world");
  const float helloWorld = t->preferredWidth();
  EXPECT_GT(hi, 20);
  EXPECT_GT(hello, hi);
  EXPECT_GT(helloWorld, hello + 50);
  t->SetBold(true);
  EXPECT_GT(t->preferredWidth(), helloWorld);
  t->SetBold(false);

  // Laid out at 20, 40 and 60 pixels, the width in canvas units barely moves.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1620}}) {
    Screen::SetSize(w, h);
    EXPECT_NEAR(t->preferredWidth(), helloWorld, helloWorld * 0.04f) << w << "x" << h;
  }
  // The window is still at the loop's last size, scale 1.5, so size 80 is laid out at 120 pixels
  // and should be about twice as wide as size 40.
  t->SetFontSize(80);
  EXPECT_NEAR(t->preferredWidth(), 2 * helloWorld, helloWorld * 0.08f);
}

TEST_F(TextTest, WrapsAtTheRectWidthAndReportsItsHeight) {
  TextStyle style;
  style.alignment = TextAnchor::UpperLeft;
  Text* t = Label("one two three four five six seven eight nine ten", UiLayout::Centered({300, 600}), style);
  // LineHeight takes and returns pixels; dividing by the scale 0.5 gives canvas units, the unit of
  // preferredHeight.
  const float oneLine = Font::Default()->LineHeight(20) / 0.5f;
  const float height = t->preferredHeight();
  EXPECT_GE(height, 3 * oneLine);
  t->SetWrap(false);
  EXPECT_LT(t->preferredHeight(), 1.5f * oneLine);
  t->SetWrap(true);
  t->SetLineSpacing(2);
  EXPECT_GT(t->preferredHeight(), height * 1.6f);
  // Back to single spacing before the draw below, whose ink is measured against the box.
  t->SetLineSpacing(1);

  // The screen rect is in pixels, so 300 canvas units are 150 here. Y grows upwards, which makes
  // yMax the top edge.
  const Rect box = t->rectTransform()->screenRect();
  const auto& c = DrawOne();
  const Rect ink = c.Bounds();
  EXPECT_GE(ink.x, box.x - 2);
  EXPECT_LE(ink.xMax(), box.xMax() + 1);
  EXPECT_LE(ink.yMax(), box.yMax());
  EXPECT_GT(ink.yMax(), box.yMax() - 12);  // starts at the top

  // A path wider than the rect breaks after a slash: each line but the
  // last ends with one.
  TextLayoutSettings settings{.pixelSize = 20, .box = {0, 0, 150, 400}, .wrap = true};
  const TextLayout path = Font::Default()->Layout("/home/player/Pictures/Tessera/fox-2.png", settings);
  // One character at one size has one place in the atlas, so its uv identifies it. The slash is
  // laid out after the path because a growing atlas changes every uv.
  const Rect slash = Font::Default()->Layout("/", settings).quads.at(0).uv;  // the atlas as the path left it
  ASSERT_GE(path.lineCount, 3);
  std::vector<GlyphQuad> lineEnds;
  for (size_t q = 0; q + 1 < path.quads.size(); ++q) {
    // Quads come in reading order, so a fall of over 5 pixels means the next glyph starts a new
    // line. Smaller falls are glyphs of one line that reach down to different depths.
    if (path.quads[q + 1].position.y < path.quads[q].position.y - 5) lineEnds.push_back(path.quads[q]);
  }
  // The last line has no successor and so is not collected, which leaves one end fewer than there
  // are lines.
  ASSERT_EQ(static_cast<int>(lineEnds.size()), path.lineCount - 1);
  for (const GlyphQuad& end : lineEnds) EXPECT_EQ(end.uv, slash) << "a line ends inside a folder's name";

  // A single word wider than the rect breaks inside the word.
  t->SetText("abcdefghijklmnopqrstuvwxyzabcdefghijklmnop");
  EXPECT_GE(t->preferredHeight(), 2 * oneLine);
  EXPECT_LE(DrawOne().Bounds().xMax(), box.xMax() + 1);
}

// The column and row are indexes into the test's xs and ys arrays, so their order there must match
// the numbering here.
struct AlignCase {
  TextAnchor anchor;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 top, 1 middle, 2 bottom
};

class TextAlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, AlignmentPlacesTheInkInTheRect) {
  TextStyle style;
  style.alignment = GetParam().anchor;
  Text* t = Label("Hello", UiLayout::Centered({800, 400}), style);
  const Rect box = t->rectTransform()->screenRect();
  const Rect ink = DrawOne().Bounds();
  // Each entry is the distance that its alignment should bring to about zero. UpperCenter, column
  // 1 and row 0, checks the offset between the centres and the gap at the top.
  const float xs[3] = {ink.x - box.x, (ink.center().x - box.center().x), box.xMax() - ink.xMax()};
  const float ys[3] = {box.yMax() - ink.yMax(), ink.center().y - box.center().y, ink.y - box.y};
  EXPECT_NEAR(xs[GetParam().column], 0, 3);
  // The vertical tolerance is wider because the ink of "Hello" need not fill the height of its
  // line.
  EXPECT_NEAR(ys[GetParam().row], 0, 6);
}

// The six anchors use each column and each row twice.
INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignTest,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::MiddleCenter, 1, 1},
                      AlignCase{TextAnchor::LowerRight, 2, 2}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                      AlignCase{TextAnchor::MiddleRight, 2, 1}, AlignCase{TextAnchor::LowerLeft, 0, 2}));

TEST_F(TextTest, GlyphsLandOnWholePixelsAtTheWindowsPixelSize) {
  Text* t = Label("Crisp");
  // At scale 0.5 this shifts the text by 0.15 and 0.35 pixels, which the drawn vertices must not
  // show.
  t->rectTransform()->anchoredPosition = {0.3f, 0.7f};  // a fraction of a pixel off
  const auto& small = DrawOne();
  // Without vertices the loop below would pass without checking anything.
  ASSERT_FALSE(small.vertices.empty());
  for (const auto& v : small.vertices) {
    EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
    EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
  }
  ASSERT_NE(small.texture, nullptr);
  EXPECT_EQ(small.texture, Font::Default()->Atlas(20));
  // Kept as a number, since the next DrawOne clears the call that `small` refers to.
  const float smallHeight = small.Bounds().height;

  Screen::SetSize(1080, 1920);  // the same text is now laid out at 40 pixels
  const auto& big = DrawOne();
  EXPECT_EQ(big.texture, Font::Default()->Atlas(40));
  EXPECT_NEAR(big.Bounds().height, 2 * smallHeight, 2);
}

TEST_F(TextTest, TheAtlasHoldsWhiteInkInItsAlpha) {
  Text* t = Label("W");
  const auto& c = DrawOne();
  ASSERT_EQ(c.vertices.size(), 4u);
  const Texture& atlas = *c.texture;
  // Sample the middle of the glyph's atlas rect; uv v counts from the top row.
  const Vec2 uvMid{(c.vertices[0].uv.x + c.vertices[2].uv.x) / 2, (c.vertices[0].uv.y + c.vertices[2].uv.y) / 2};
  int inked = 0;
  // The exact middle of a W may fall between its strokes, so seven neighbouring pixels are sampled
  // and one with ink is enough.
  for (int dx = -3; dx <= 3; ++dx) {
    const int x = static_cast<int>(uvMid.x * atlas.width()) + dx;
    // GetPixel32 counts rows from the bottom, so top-down row 0 becomes height - 1.
    const int y = atlas.height() - 1 - static_cast<int>(uvMid.y * atlas.height());
    const Color32 p = atlas.GetPixel32(x, y);
    EXPECT_EQ(p.r, 255);
    inked += p.a > 128;
  }
  EXPECT_GT(inked, 0);
  EXPECT_EQ(c.vertices[0].color, t->color());
}

TEST_F(TextTest, TextOutOfViewIsNeverLaidOut) {
  RectTransform* view = UiBuilder::Child(root(), "View", UiLayout::Centered({400, 400}));
  view->gameObject()->AddComponent<RectMask2D>();
  Text* visible = UiBuilder::AddText(view->gameObject(), "In", UiLayout::Centered({300, 100}), "Seen");
  // The mask reaches 200 units from its centre, while this label spans 850 to 950 above it.
  Text* hidden = UiBuilder::AddText(view->gameObject(), "Out", UiLayout::Centered({300, 100}, {0, 900}), "Unseen");
  recorder_.DrawAll();
  EXPECT_FALSE(visible->cachedMesh().vertices.empty());
  EXPECT_TRUE(hidden->cachedMesh().vertices.empty());
  hidden->rectTransform()->anchoredPosition = {};
  recorder_.DrawAll();
  EXPECT_FALSE(hidden->cachedMesh().vertices.empty());
}

TEST_F(TextTest, BrokenUtf8AndEmptyTextDrawSafely) {
  // Three kinds of damage: a lead byte followed by "(" instead of a continuation, a three-byte
  // sequence cut short after two, and a lead byte at the very end.
  Text* t = Label(std::string("ok \xC3\x28 \xE2\x82 end \xF0"));
  const auto& c = DrawOne();
  // Each glyph has four vertices. "ok" and "end" account for five glyphs, so the broken parts must
  // add at least two.
  EXPECT_GE(c.vertices.size(), 4u * 7);  // "ok", "end" and replacement marks
  t->SetText("");
  // Empty text makes no draw call, so DrawOne, which expects one, cannot be used here.
  recorder_.DrawAll();
  EXPECT_TRUE(recorder_.calls.empty());
  EXPECT_EQ(t->preferredWidth(), 0);
}

TEST_F(TextTest, AGrowingAtlasRebuildsTextThatUsedIt) {
  TextStyle style;
  style.size = 500;  // 250 pixels: a handful of glyphs fill the first atlas
  Text* t = Label("Ag", UiLayout::Centered({1000, 600}), style);
  recorder_.DrawAll();
  Font* font = Font::Default();
  const uint64_t generation = font->AtlasGeneration(250);
  TextLayoutSettings settings;
  settings.pixelSize = 250;
  // These 24 letters are not in the label, so each needs new room in the 250 pixel atlas.
  const TextLayout more = font->Layout("BCDEFHIJKLMNOPQRSTUVWXYZ", settings);
  EXPECT_GT(font->AtlasGeneration(250), generation);
  for (const auto& q : more.quads) {
    // Even if the atlas grows midway through a layout, the quads returned must fit its final size.
    EXPECT_LE(q.uv.xMax(), 1.f);
    EXPECT_LE(q.uv.yMax(), 1.f);
  }
  // The mesh keeps its old uvs until the next draw rebuilds it.
  const Vec2 uvBefore = t->cachedMesh().vertices[2].uv;
  recorder_.DrawAll();
  EXPECT_NE(t->cachedMesh().vertices[2].uv, uvBefore);  // the same pixels in a bigger atlas
}

// The ink of each glyph of a layout, read back from its atlas, with where it goes.
std::vector<std::pair<Rect, std::vector<uint8_t>>> Glyphs(const TextLayout& layout) {
  std::vector<std::pair<Rect, std::vector<uint8_t>>> glyphs;
  const Texture& atlas = *layout.atlas;
  for (const GlyphQuad& q : layout.quads) {
    std::vector<uint8_t> ink;
    // The uv is a fraction of the atlas. Rounding matters because a product such as 36.9999 would
    // be cut to 36 and shift the whole glyph.
    const int x0 = static_cast<int>(std::lround(q.uv.x * atlas.width()));
    const int y0 = static_cast<int>(std::lround(q.uv.y * atlas.height()));
    // Copies the alpha byte of each pixel, top row first, so the result no longer depends on the
    // atlas.
    for (int y = 0; y < static_cast<int>(q.position.height); ++y) {
      for (int x = 0; x < static_cast<int>(q.position.width); ++x)
        ink.push_back(atlas.TopDownRgba()[(static_cast<size_t>(y0 + y) * atlas.width() + x0 + x) * 4 + 3]);
    }
    // The uv is left out: two atlases may hold the same glyph in different places and still
    // compare equal.
    glyphs.emplace_back(q.position, std::move(ink));
  }
  return glyphs;
}

// The sizes of a font share one face: laying out other sizes in between
// changes neither the glyphs, their places nor the kerning of a size.
TEST(FontTest, SizesLaidOutInTurnMatchEachSizeAlone) {
  constexpr const char* kText = "AVAWay To, 1234";
  const auto layoutAt = [](Font& font, int pixelSize, const char* text) {
    TextLayoutSettings settings;
    settings.pixelSize = pixelSize;
    return font.Layout(text, settings);
  };
  // Each Load gives a separate Font, so the reference layouts see one size only.
  std::unique_ptr<Font> alone = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_NE(alone, nullptr);
  const auto big = Glyphs(layoutAt(*alone, 40, kText));
  std::unique_ptr<Font> other = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const auto small = Glyphs(layoutAt(*other, 17, kText));

  std::unique_ptr<Font> mixed = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // Uses both sizes before the comparison, so the layouts below have to switch back to 17 and then
  // to 40.
  layoutAt(*mixed, 17, "xyz");
  layoutAt(*mixed, 40, "AV");
  EXPECT_EQ(Glyphs(layoutAt(*mixed, 17, kText)), small);
  EXPECT_EQ(Glyphs(layoutAt(*mixed, 40, kText)), big);
  EXPECT_EQ(mixed->LineHeight(17), other->LineHeight(17));
  EXPECT_EQ(mixed->LineHeight(40), alone->LineHeight(40));
}

TEST(FontTest, AMissingFontFileIsOneLogLineAndNoFont) {
  // The capture has to exist before Load runs to see its log line.
  tests::LogCapture log;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
}  // namespace ui_test
