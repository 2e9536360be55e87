/*
 * Simulates short-lived squares and draws them as one triangle list. Emit appends particles with
 * randomly picked values, Update ages and moves them, and Draw builds the quads for the survivors,
 * taking each colour from ColorOf. These methods share particles_, which stays in emission order,
 * so later particles are drawn over earlier ones. The random values come from one generator, so
 * the order of the picks in Emit is part of what a seed reproduces.
 */
#include "platform/rendering/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/images/texture.h"
#include "platform/loop/time.h"
#include "platform/rendering/camera.h"
#include "platform/rendering/sprite_renderer.h"
#include "platform/scene/transform.h"

namespace engine {

// Scaled by hand rather than through std's distributions, whose results
// differ between standard libraries: a seed gives the same burst everywhere.
float ParticleSystem::Pick(Range range) {
  // Dividing a 32-bit value by 2^32 gives a fraction from 0 to 1: 2147483648 becomes 0.5, which in
  // a range of 2 to 4 picks 3.
  const float unit = static_cast<float>(random_() / 4294967296.0);
  return range.min + (range.max - range.min) * unit;
}

void ParticleSystem::Emit(int count) {
  // With 990 of 1000 particles alive, Emit(50) adds 10. Lowering maxParticles below the current
  // count leaves no room but removes nothing.
  const int room = std::max(0, maxParticles - particleCount());
  count = std::min(count, room);
  const Vec2 origin = transform().position().xy();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    const float radians = Pick(direction) * mathf::kPi / 180.f;
    p.velocity = Vec2{std::cos(radians), std::sin(radians)} * Pick(startSpeed);
    // ColorOf divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(Pick(lifetime), 1e-3f);
    p.size = Pick(startSize);
    p.color = colors.empty() ? Color::White() : colors[random_() % colors.size()];
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  // The predicate also does the ageing, so expired particles are gone before the movement below.
  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
  Color color = p.color;
  if (colorOverLifetime && colors.size() > 1) {
    const float along = t * static_cast<float>(colors.size() - 1);
    // With three colours, t = 0.75 gives along = 1.5, halfway from colors[1] to colors[2]. At t =
    // 1 the cap keeps from + 1 inside the list.
    const size_t from = std::min(static_cast<size_t>(along), colors.size() - 2);
    color = Color::Lerp(colors[from], colors[from + 1], along - static_cast<float>(from));
  }
  if (fadeOut) color.a *= 1 - t;
  return color;
}

Rect ParticleSystem::WorldBounds() const {
  if (particles_.empty()) {
    const Vec2 at = transform().position().xy();
    return {at.x, at.y, 0, 0};
  }
  BoundsBuilder bounds;
  for (const Particle& p : particles_) {
    const Vec2 half{p.size / 2, p.size / 2};
    bounds.Add(p.position - half);
    bounds.Add(p.position + half);
  }
  return bounds.rect();
}

void ParticleSystem::Draw(DrawContext& context, const Camera& camera) {
  if (particles_.empty()) return;
  const Texture* texture = sprite && sprite->texture && !sprite->texture->empty() ? sprite->texture.get() : nullptr;
  const std::array<Vec2, 4> uvs = texture ? SpriteRenderer::UvCorners(*sprite) : std::array<Vec2, 4>{};
  static constexpr Vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  vertices_.clear();
  indices_.clear();
  for (const Particle& p : particles_) {
    const Color color = ColorOf(p);
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) {
      vertices_.push_back({camera.WorldToScreenPoint(p.position + kCorners[i] * (p.size / 2)), color, uvs[i]});
    }
    for (int offset : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + offset);
  }
  context.DrawTriangles(texture, vertices_, indices_);
}

}  // namespace engine
