#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/images/texture.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_event.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

// The creator screen: the photo behind a 200-unit square frame, moved by
// dragging and zoomed in steps of 0.2 from 1 to 3; what the frame holds,
// brought down to the grid size the slider gives, is shown as the grey
// preview, and the create button turns it into a new picture.
//
// The photo view keeps the photo covering the whole frame at every zoom: a
// drag or a zoom that would uncover an edge stops at that edge.
class MainCreater : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IScrollHandler {
 public:
  static constexpr int framesAtScale = 200;
  // Slider range: v runs from 12 (a grid of 16 at the full frame) to 1 (the frame's own size).
  static constexpr float kSliderMin = 1;
  static constexpr float kSliderMax = 12;

  // Scene references.
  engine::Image* myInImage = nullptr;  // the photo; pivot and anchor at the frame's lower-left
  engine::Image* myPreview = nullptr;  // the grey preview
  engine::Button* setButton = nullptr;
  engine::Slider* mySlider = nullptr;
  engine::Text* gridSizeText = nullptr;             // "44 × 44" beside the slider
  engine::Text* colourCountText = nullptr;          // "12 colours": what Create would give
  std::shared_ptr<engine::Texture> myInResTexture;  // the sample photo

  // Hands a created picture to the board; false when the board refused it.
  std::function<bool(const std::string& name, std::shared_ptr<engine::Texture> colour,
                     std::shared_ptr<engine::Texture> grey)>
      onCreated;

  // State.
  std::shared_ptr<engine::Texture> imageTexture;  // the photo after its first scaling
  std::vector<engine::Color32> myImageClrs;
  int myOrigWidth = 0;
  float scale = 1;
  engine::Texture myFrameTex;
  std::shared_ptr<engine::Texture> texColor;
  std::vector<engine::Color32> colorTexColors;
  std::shared_ptr<engine::Texture> texNoColor;

  bool hasPhoto() const { return imageTexture != nullptr; }
  engine::Vec2 photoPosition() const;
  void SetPhotoPosition(engine::Vec2 position);  // bounded so the photo covers the frame
  int gridSize() const;

  void ResetAllVars();
  // Takes the photo; it is brought down to a 200-pixel shorter side in place.
  void LoadImage(std::shared_ptr<engine::Texture> image);
  void Load();
  void Zoom(bool isZoomIn);
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override {}
  void OnScroll(engine::PointerEventData& eventData) override;
  // Moves the photo by a step in frame units, as a drag does.
  void DragBy(engine::Vec2 delta);
  void OnSliderChanged();
  void UpdateMyTex();
  void SetPivot(engine::RectTransform* rectTransform, engine::Vec2 pivot);
  void UpdateTheColorTex();
  void Apply();
  static bool ColorIsSame(engine::Color32 col1, engine::Color32 col2);
  // The colour image Create writes: the merged colours, then, with "Fewer
  // colours" on (the default), the stray and near colours folded.
  std::vector<engine::Color32> CreatedColours() const;
  static bool FewerColours();
  // The colours of the picture Create would make now.
  void ShowColourCount();

 protected:
  void Awake() override;
  void OnEnable() override { ResetAllVars(); }
  // Two fingers moving apart or together zoom by one step per quarter of their distance.
  void Update() override;

 private:
  engine::RectTransform* photoRect() const;
  void KeepPhotoOverFrame();
  void ShowGridSize();
  int sliderListener_ = 0;
  bool zoomPending_ = false;
  float pinchBase_ = 0;  // the fingers' distance at the last zoom step of a pinch; 0 without one
};
