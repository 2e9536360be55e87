#pragma once
#include "platform/rendering/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

// A sprite or a plain colour filling the rect, tinted by the colour.
// Sliced keeps a nine-slice sprite's corners at their size (one sprite pixel
// is one canvas unit at 100 pixels per unit, times borderScale). Filled
// shows fillAmount of it: a bar along an axis or a clockwise pie from the top.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Start is the left or bottom edge; radial fills always start at the top.
  enum class FillOrigin { Start, End };

  static constexpr float kReferencePixelsPerUnit = 100;

  const Sprite& sprite() const { return sprite_; }
  bool hasSprite() const { return sprite_.texture != nullptr; }
  void SetSprite(Sprite sprite);
  Type type() const { return type_; }
  void SetType(Type type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  // A filled image first draws its whole sprite in this colour (tinted like
  // the fill), so a bar or ring and its track are one graphic; clear: none.
  Color fillTrack() const { return fillTrack_; }
  void SetFillTrack(Color color);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fill);
  float borderScale() const { return borderScale_; }
  void SetBorderScale(float scale);

  // Sizes the rect to the sprite's pixels at the reference pixels per unit.
  void SetNativeSize();

  const Texture* texture() const override;

 protected:
  void BuildMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;

 private:
  Rect SpriteUv() const;  // v measured from the top, as UiMesh wants
  Rect AspectFitted(const Rect& rect) const;
  void BuildSliced(UiMesh& mesh, const Rect& rect) const;
  void BuildBar(UiMesh& mesh, const Rect& rect) const;
  void BuildRadial(UiMesh& mesh, const Rect& rect) const;

  Sprite sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Start;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  Color fillTrack_ = Color::Clear();
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  float borderScale_ = 1;
};

}  // namespace engine
