/*
 * Turns a photo, as dragged and zoomed behind the frame, into a square grid of colours and a grey
 * copy of it. UpdateMyTex cuts the framed square out of myImageClrs into myFrameTex;
 * UpdateTheColorTex shrinks that cut to the slider's grid and refreshes preview and labels; Apply
 * merges the colours, saves and hands the picture on. Drags and zooms start again at the cut,
 * slider changes only at the shrink. Positions are in frame units, and dividing by scale gives
 * photo pixels.
 */
#include "creator/main_creater.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "creator/color_merge.h"
#include "creator/colour_folding.h"
#include "creator/creation_store.h"
#include "creator/frame_geometry.h"
#include "creator/scale_tex.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/saved_state.h"
#include "services/timer.h"
#include "services/toast.h"

using engine::Color32;
using engine::RectTransform;
using engine::Texture;
using engine::Vec2;

namespace {

constexpr float kToastSeconds = 1.5f;

engine::Sprite WholeSprite(std::shared_ptr<Texture> texture) {
  engine::Sprite sprite;
  sprite.texture = std::move(texture);
  sprite.pixelsPerUnit = 100;
  return sprite;
}

void ShowToast(const std::string& message) {
  if (Toast::instance) Toast::instance->ShowMessage(message, kToastSeconds);
}

}  // namespace

void MainCreater::Awake() {
  if (mySlider) {
    mySlider->SetRange(kSliderMin, kSliderMax);
    // Added after the range is set, so that setting it does not reach OnSliderChanged.
    sliderListener_ = mySlider->onValueChanged.AddListener([this](float) { OnSliderChanged(); });
  }
}

bool MainCreater::ColorIsSame(Color32 col1, Color32 col2) { return ColorMerge::ColorIsSame(col1, col2); }

RectTransform* MainCreater::photoRect() const {
  return myInImage ? myInImage->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// The photo's lower-left corner whatever the pivot: the anchored position is where the pivot sits,
// so the pivot's share of the scaled size comes off. With size 300, scale 2, pivot 0.5 and
// anchored x 100 the corner is at 100 - 300 = -200.
Vec2 MainCreater::photoPosition() const {
  const RectTransform* rect = photoRect();
  if (!rect) return {};
  const float sw = rect->sizeDelta.x * scale, sh = rect->sizeDelta.y * scale;
  return {rect->anchoredPosition.x - rect->pivot.x * sw, rect->anchoredPosition.y - rect->pivot.y * sh};
}

void MainCreater::SetPhotoPosition(Vec2 position) {
  RectTransform* rect = photoRect();
  if (!rect) return;
  const float sw = rect->sizeDelta.x * scale, sh = rect->sizeDelta.y * scale;
  rect->anchoredPosition = {position.x + rect->pivot.x * sw, position.y + rect->pivot.y * sh};
  KeepPhotoOverFrame();
}

// The lower-left corner stays between the frame's lower-left corner and the
// place where the photo's far edges meet the frame's far edges.
void MainCreater::KeepPhotoOverFrame() {
  RectTransform* rect = photoRect();
  if (!rect || !imageTexture) return;
  const Vec2 at = photoPosition();
  // A photo 300 wide at scale 1 may have its corner from 200 - 300 = -100 up to 0. The min keeps
  // the lower bound from passing 0, which std::clamp does not allow, should rounding leave the
  // photo a hair narrower than the frame.
  const float lowX = std::min(0.0f, framesAtScale - imageTexture->width() * scale);
  const float lowY = std::min(0.0f, framesAtScale - imageTexture->height() * scale);
  const Vec2 bounded{std::clamp(at.x, lowX, 0.0f), std::clamp(at.y, lowY, 0.0f)};
  if (bounded.x == at.x && bounded.y == at.y) return;
  // Moving the anchored position by the difference moves the corner by the same amount, so this
  // holds for any pivot.
  rect->anchoredPosition.x += bounded.x - at.x;
  rect->anchoredPosition.y += bounded.y - at.y;
}

int MainCreater::gridSize() const {
  // Before the first cut there is no frame texture, so the side is worked out from the zoom. At
  // scale 1 with the slider at 6.5 in its range of 1 to 12, v is 6.5 and the grid is 200 / 6.5,
  // cut down to 30.
  const int frame = myFrameTex.empty() ? FrameGeometry::FrameWidth(scale) : myFrameTex.width();
  if (!mySlider) return frame;
  return FrameGeometry::GridSize(
      frame, FrameGeometry::SliderDivisor(mySlider->minValue(), mySlider->maxValue(), mySlider->value()));
}

bool MainCreater::FewerColours() { return engine::PlayerPrefs::GetInt(saved_state::kFewerColoursKey, 1) == 1; }

std::vector<Color32> MainCreater::CreatedColours() const {
  // A copy, so colorTexColors stays unmerged while the count is shown. The label and Apply both
  // come through here, which keeps the number shown equal to what is saved.
  std::vector<Color32> colours = colorTexColors;
  if (!texColor) return colours;
  ColorMerge::Merge(colours, texColor->width());
  if (FewerColours()) ColourFolding::Fold(colours);
  return colours;
}

void MainCreater::ShowColourCount() {
  if (!colourCountText) return;
  if (!hasPhoto() || !texColor) {
    colourCountText->SetText("");
    return;
  }
  std::vector<Color32> colours = CreatedColours();
  std::erase_if(colours, ColorMerge::IsBackground);
  // std::unique drops only neighbouring duplicates, so equal colours must be brought together
  // first: red, blue, red sorts to blue, red, red and counts 2.
  std::sort(colours.begin(), colours.end(),
            [](Color32 a, Color32 b) { return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a); });
  const auto count = std::unique(colours.begin(), colours.end()) - colours.begin();
  colourCountText->SetText(std::to_string(count) + (count == 1 ? " colour" : " colours"));
}

void MainCreater::ShowGridSize() {
  ShowColourCount();
  if (!gridSizeText) return;
  if (!hasPhoto()) {
    gridSizeText->SetText("");
    return;
  }
  const std::string side = std::to_string(gridSize());
  gridSizeText->SetText(side + " \u00d7 " + side);
}

void MainCreater::ResetAllVars() {
  if (setButton) setButton->SetInteractable(false);
  // Dropped before the slider is moved below: OnSliderChanged then finds no photo and returns
  // without building a grid.
  imageTexture = nullptr;
  myImageClrs.clear();
  myOrigWidth = 0;
  texColor = nullptr;
  texNoColor = nullptr;
  colorTexColors.clear();
  myFrameTex = Texture();
  if (myInImage) myInImage->SetSprite({});
  if (myPreview) myPreview->SetSprite({});
  scale = 1;
  if (myInImage) myInImage->gameObject()->transform().localScale = {1, 1, 0};
  if (mySlider) mySlider->SetValue((mySlider->minValue() + mySlider->maxValue()) / 2);
  ShowGridSize();
}

void MainCreater::LoadImage(std::shared_ptr<Texture> image) {
  if (!image || image->empty()) return;
  // Kept from before the resize, which changes the texture itself; centring needs the original
  // proportions. A 4000 x 3000 photo loads as 267 x 200 and starts at x = (200 - 267) / 2 = -33.
  const int w = image->width(), h = image->height();
  const FrameGeometry::Size size = FrameGeometry::LoadedSize(w, h);
  ScaleTex::Dot(*image, size.width, size.height);
  image->filter = engine::FilterMode::Bilinear;  // the photo is shown larger than its pixels
  imageTexture = std::move(image);
  if (setButton) setButton->SetInteractable(true);
  myOrigWidth = size.width;
  myImageClrs = imageTexture->GetPixels32();
  // Transparent by its alpha alone: the colour a paint program leaves under
  // alpha 0 is no part of the picture, and as (0, 0, 0, 0) it makes no cell
  // and no grey pixel.
  for (Color32& pixel : myImageClrs) {
    if (pixel.a == 0) pixel = Color32{0, 0, 0, 0};
  }
  if (RectTransform* rect = photoRect()) {
    myInImage->SetSprite(WholeSprite(imageTexture));
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    // One unit per loaded pixel; photoPosition, SetPivot and the cut in UpdateMyTex rely on this.
    rect->sizeDelta = {static_cast<float>(size.width), static_cast<float>(size.height)};
    rect->anchoredPosition = FrameGeometry::CentredPosition(size, w, h);
  }
  UpdateMyTex();
}

void MainCreater::Load() {
  // LoadImage shrinks the texture it is given, so it gets a copy and the sample stays whole for
  // the next Load.
  if (myInResTexture) LoadImage(std::make_shared<Texture>(*myInResTexture));
}

// Changes the pivot without moving the photo on screen, by shifting the anchored position by the
// pivot's change times the scaled size. For size 300 at scale 1, going from pivot 0 to 0.5 adds
// 150. It reads `scale`, which must match the size the photo has at that moment.
void MainCreater::SetPivot(RectTransform* rectTransform, Vec2 pivot) {
  if (!rectTransform) return;
  const float sw = rectTransform->sizeDelta.x * scale, sh = rectTransform->sizeDelta.y * scale;
  const Vec2 d{rectTransform->pivot.x - pivot.x, rectTransform->pivot.y - pivot.y};
  rectTransform->pivot = pivot;
  rectTransform->anchoredPosition.x += -sw * d.x;
  rectTransform->anchoredPosition.y += -sh * d.y;
}

void MainCreater::Zoom(bool isZoomIn) {
  if (!hasPhoto()) return;
  if ((isZoomIn && scale >= FrameGeometry::kMaxScale) || (!isZoomIn && scale <= FrameGeometry::kMinScale)) return;
  RectTransform* rect = photoRect();
  const Vec2 at = photoPosition();
  const float w = static_cast<float>(imageTexture->width()), h = static_cast<float>(imageTexture->height());
  // This call uses the old scale and the one after the change uses the new: the photo grows or
  // shrinks about the pivot set here, then gets its corner pivot back without moving.
  SetPivot(rect, {(150 - at.x) / (scale * w), (150 - at.y) / (scale * h)});
  scale = isZoomIn ? scale + FrameGeometry::kScaleStep : scale - FrameGeometry::kScaleStep;
  if (myInImage) myInImage->gameObject()->transform().localScale = {scale, scale, 0};
  SetPivot(rect, {0, 0});
  // Zooming out can pull an edge inside the frame, so the photo is pushed back before the next
  // cut.
  KeepPhotoOverFrame();
  if (zoomPending_) return;
  // Several zoom steps before the timer fires share one cut. The photo may be reset in the
  // meantime, hence the check inside the callback.
  zoomPending_ = true;
  Timer::Schedule(this, 0, [this] {
    zoomPending_ = false;
    if (hasPhoto()) UpdateMyTex();
  });
}

void MainCreater::Update() {
  if (!hasPhoto() || engine::Input::touchCount() != 2) {
    pinchBase_ = 0;
    return;
  }
  const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
  const float distance = Vec2::Distance(a.position, b.position);
  if (pinchBase_ <= 0) {
    // The first frame with two fingers only records their distance.
    pinchBase_ = distance;
    return;
  }
  constexpr float kStep = 1.25f;
  // From a base of 100 a distance above 125 zooms in and one below 80 zooms out. The base then
  // becomes the current distance, so the next step needs the same ratio again.
  if (distance > pinchBase_ * kStep || distance * kStep < pinchBase_) {
    Zoom(distance > pinchBase_);
    pinchBase_ = distance;
  }
}

void MainCreater::OnDrag(engine::PointerEventData& eventData) {
  if (!hasPhoto() || engine::Input::touchCount() >= 2) return;  // two fingers pinch
  // The pointer's movement in frame units: the photo's parent is the frame.
  RectTransform* frame = photoRect() ? photoRect()->parentRect() : nullptr;
  if (!frame) return;
  const Vec2 now = frame->ScreenToLocalPoint(eventData.position);
  // Both ends of the movement are converted and subtracted, so the frame's own origin on the
  // screen drops out.
  const Vec2 before =
      frame->ScreenToLocalPoint({eventData.position.x - eventData.delta.x, eventData.position.y - eventData.delta.y});
  DragBy({now.x - before.x, now.y - before.y});
}

void MainCreater::DragBy(Vec2 delta) {
  if (!hasPhoto()) return;
  const Vec2 at = photoPosition();
  SetPhotoPosition({at.x + delta.x, at.y + delta.y});
  UpdateMyTex();
}

void MainCreater::OnScroll(engine::PointerEventData& eventData) {
  // A purely sideways scroll does nothing, and one event gives one step however large its delta.
  if (eventData.scrollDelta.y != 0) Zoom(eventData.scrollDelta.y > 0);
}

void MainCreater::OnSliderChanged() {
  if (!hasPhoto()) return;
  UpdateTheColorTex();
}

void MainCreater::UpdateMyTex() {
  if (!hasPhoto()) return;
  const int s = FrameGeometry::FrameWidth(scale);
  // The corner's offset, negated and divided by the scale, is the first column and row to take,
  // row 0 being the bottom one. At scale 2 the side s is 100, and a corner at (-60, -40) takes
  // columns 30 to 129 and rows 20 to 119.
  const Vec2 at = photoPosition();
  const int photoHeight = static_cast<int>(myImageClrs.size()) / std::max(myOrigWidth, 1);
  // The view keeps the frame inside the photo; the bound here only guards
  // against rounding at the far edges.
  const int r0 = std::clamp(FrameGeometry::RoundEven(-at.y / scale), 0, std::max(photoHeight - s, 0));
  const int c0 = std::clamp(FrameGeometry::RoundEven(-at.x / scale), 0, std::max(myOrigWidth - s, 0));
  std::vector<Color32> frame(static_cast<size_t>(s) * s);
  size_t next = 0;
  for (int r = r0; r < r0 + s; ++r) {
    for (int c = c0; c < c0 + s; ++c) {
      // A pixel index, hiding the position of the same name above; an index past the end gives a
      // default colour instead of a read outside the vector.
      const size_t at = static_cast<size_t>(c) + static_cast<size_t>(r) * myOrigWidth;
      frame[next++] = at < myImageClrs.size() ? myImageClrs[at] : Color32{};
    }
  }
  myFrameTex = Texture(s, s, frame);
  UpdateTheColorTex();
}

void MainCreater::UpdateTheColorTex() {
  if (!hasPhoto() || myFrameTex.empty()) return;
  // Shrinks a copy, so each slider change samples the full cut and not an already reduced grid.
  auto colour = std::make_shared<Texture>(myFrameTex);
  const int s = myFrameTex.width();
  const float v =
      mySlider ? FrameGeometry::SliderDivisor(mySlider->minValue(), mySlider->maxValue(), mySlider->value()) : 1.0f;
  if (v != 1.0f) {
    // GridSize cuts the fraction off and would give 0 for a divisor larger than the frame; the
    // grid keeps at least one cell.
    const int g = std::max(FrameGeometry::GridSize(s, v), 1);
    ScaleTex::Dot(*colour, g, g);
  }
  colorTexColors = colour->GetPixels32();
  std::vector<Color32> grey(colorTexColors.size());
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = FrameGeometry::Grey(colorTexColors[i]);
  texNoColor = std::make_shared<Texture>(colour->width(), colour->height(), grey);
  texNoColor->filter = engine::FilterMode::Point;
  colour->filter = engine::FilterMode::Point;
  texColor = std::move(colour);
  if (myPreview) myPreview->SetSprite(WholeSprite(texNoColor));
  // Comes last because the colour count reads colorTexColors and texColor, both just replaced.
  ShowGridSize();
}

void MainCreater::Apply() {
  if (!hasPhoto() || !texColor || !texNoColor) return;
  std::vector<Color32> merged = CreatedColours();
  // Also true for an empty list, so that creates nothing either.
  if (std::all_of(merged.begin(), merged.end(), ColorMerge::IsBackground)) {
    engine::Log::Info("The frame holds nothing to paint; no picture was created");
    ShowToast("Nothing to paint in this frame");
    return;
  }
  auto colour = std::make_shared<Texture>(texColor->width(), texColor->height(), merged);
  colour->filter = engine::FilterMode::Point;
  const std::optional<std::string> name = CreationStore::Save(*colour, *texNoColor);
  if (!name) {
    ShowToast("Couldn't save the picture");
    return;
  }
  // The working colours change only once the files are saved; after a failure they are as before
  // and Apply can run again. myFrameTex is untouched, so the next drag or slider move starts from
  // unmerged colours.
  colorTexColors = std::move(merged);
  texColor = colour;
  engine::Log::Info("Created the picture " + *name);
  if (onCreated) onCreated(*name, colour, std::make_shared<Texture>(*texNoColor));
}
