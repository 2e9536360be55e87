/*
 * Small value types for positions, colours and rectangles, with the arithmetic the engine shares.
 * They are plain data passed by value, and their operators return new values except for the
 * compound assignments. Colours convert between float and 8-bit channels, and BoundsBuilder
 * gathers points into a Rect.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison without a tolerance, so results reached by different float steps may differ.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};

// Colour channels 0..1; equal only when all four channels are equal.
struct Color {
  // The default is fully transparent black, the same value as Clear().
  float r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // `t` is not clamped, so values outside 0..1 run past the two ends; alpha blends like the other
  // channels.
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Multiplies channel by channel, alpha included, so White() leaves a colour unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // 0xRRGGBB or 0xRRGGBBAA written as a literal in the theme.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }
};

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c) {
    // Clamping comes first because a value past 255 would wrap in the cast. Rounds to the nearest
    // step: 0.5 becomes 127.5 and then 128.
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
  }
  constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// Axis-aligned rectangle; y grows upwards like the world and the canvas.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so a point on the border shared by two neighbouring rectangles
  // is in both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // Touching is enough: spans 0..10 and 10..20 overlap. Both tests assume width and height are not
  // negative.
  constexpr bool Overlaps(const Rect& o) const {
    return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

// The smallest rectangle holding every point added; empty until the first.
class BoundsBuilder {
 public:
  void Add(Vec2 p) {
    // The first point sets both corners; starting from the default zeros would pull the origin
    // into the bounds.
    if (empty_) {
      low_ = high_ = p;
      empty_ = false;
      return;
    }
    low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
    high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
  }
  bool empty() const { return empty_; }
  // A single point gives a rectangle of zero size at that point. Before any Add the result is all
  // zeros, so ask empty() to tell that from a point at the origin.
  Rect rect() const { return {low_.x, low_.y, high_.x - low_.x, high_.y - low_.y}; }

  // Points (2, 5) and (4, 1) give x 2, y 1, width 2, height 4; no points give the all-zero
  // rectangle.
  template <class Points>
  static Rect Of(const Points& points) {
    BoundsBuilder b;
    for (Vec2 p : points) b.Add(p);
    return b.rect();
  }

 private:
  Vec2 low_, high_;
  bool empty_ = true;
};

namespace mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends answer 0 instead of dividing by zero. The result is not clamped: 25 between 10 and 20
// gives 1.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : (v - a) / (b - a); }
inline constexpr float kPi = 3.14159265358979f;
}  // namespace mathf

}  // namespace engine
