#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/core/math.h"
#include "platform/rendering/draw_context.h"
#include "platform/rendering/sprite.h"
#include "platform/rendering/world_renderable.h"

namespace engine {

// Bursts of short-lived quads (confetti, sparkles) from the object's
// position. Particles live in world space, so they stay where they were
// thrown when the emitter moves. Simulated in Update on the game clock, so
// a virtual clock plays them exactly; the random numbers come from a seeded
// generator, so the same seed throws the same burst.
class ParticleSystem : public WorldRenderable {
 public:
  struct Range {
    float min = 0, max = 0;
  };

  Range lifetime{1, 1};         // seconds
  Range startSpeed{2, 4};       // world units per second
  Range direction{0, 360};      // degrees, counter-clockwise from +x
  Range startSize{0.1f, 0.2f};  // world units, the side of the quad
  Vec2 gravity{0, -9.8f};
  // Each particle takes one of these at random, or, with colorOverLifetime,
  // they are a gradient every particle runs through from birth to death.
  std::vector<Color> colors{Color::White()};
  bool colorOverLifetime = false;
  bool fadeOut = true;           // alpha falls to zero over the lifetime
  std::optional<Sprite> sprite;  // plain quads when unset
  int maxParticles = 1000;

  void Emit(int count);
  void Clear() { particles_.clear(); }
  void SetSeed(uint32_t seed) { random_.seed(seed); }

  bool isPlaying() const { return !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  Rect WorldBounds() const override;
  void Draw(DrawContext& context, const Camera& camera) override;

 protected:
  void Update() override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0;
    Color color;
  };

  float Pick(Range range);
  Color ColorOf(const Particle& particle) const;

  std::vector<Particle> particles_;
  std::mt19937 random_{1};
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
