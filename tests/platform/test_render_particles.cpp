/*
 * Throws particle bursts in a headless scene on a virtual clock and checks the particle count,
 * triangles drawn, world bounds or a pixel read back. Tests set the system's ranges first and then
 * emit. scene.Frame() runs an engine frame of 1/60 s as well as drawing, so it ages the particles
 * and counts towards their lifetime.
 */
#include <gtest/gtest.h>

#include "platform/rendering/particle_system.h"
#include "test_render_scene.h"

namespace engine {
namespace {

class Particles : public ::testing::Test {
 protected:
  Particles() {
    scene.AddCamera(Color::Black());
    system = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
  }

  // One big still particle in the middle of the screen, to read its colour.
  void OneStillParticle() {
    // With no speed or gravity it stays at the origin, where 4 units cover 40 pixels around (100,
    // 50).
    system->startSpeed = {0, 0};
    system->gravity = {};
    system->startSize = {4, 4};
    system->lifetime = {1, 1};
    system->Emit(1);
  }

  RenderScene scene;
  ParticleSystem* system;
};

TEST_F(Particles, LiveForTheirLifetimeOnTheGameClockThenStopDrawing) {
  system->lifetime = {0.5f, 0.5f};
  system->Emit(20);
  EXPECT_TRUE(system->isPlaying());
  scene.Frame();
  EXPECT_EQ(scene.renderer().lastFrameStats().triangles, 40);

  // The frame drawn above took 1/60 s, so the age is about 0.417 s here and 0.517 s after the next
  // run.
  scene.engine().RunFor(0.4);
  EXPECT_EQ(system->particleCount(), 20);
  scene.engine().RunFor(0.1);
  EXPECT_FALSE(system->isPlaying());
  scene.Frame();
  EXPECT_EQ(scene.renderer().lastFrameStats().triangles, 0);
}

TEST_F(Particles, NeverMoreThanTheCap) {
  system->maxParticles = 10;
  system->Emit(7);
  // Only 3 of these 7 still fit.
  system->Emit(7);
  EXPECT_EQ(system->particleCount(), 10);
}

TEST_F(Particles, TheSameSeedThrowsTheSameBurst) {
  auto boundsAfterAWhile = [this](uint32_t seed) {
    system->Clear();
    system->SetSeed(seed);
    system->Emit(30);
    scene.engine().RunFrames(10);
    return system->WorldBounds();
  };
  const Rect first = boundsAfterAWhile(7);
  EXPECT_EQ(boundsAfterAWhile(7), first);
  EXPECT_NE(boundsAfterAWhile(8), first);
}

TEST_F(Particles, ThrownUpTheyRiseThenFallBack) {
  system->direction = {90, 90};
  system->startSpeed = {5, 5};
  system->gravity = {0, -10};
  system->lifetime = {2, 2};
  // A particle without size makes the bounds' corner its position.
  system->startSize = {0, 0};
  system->Emit(1);
  scene.engine().RunFor(0.5);  // y = 5t - 5t^2 at its peak
  EXPECT_NEAR(system->WorldBounds().y, 1.25f, 0.1f);
  EXPECT_NEAR(system->WorldBounds().x, 0, 1e-4f);
  scene.engine().RunFor(0.5);
  EXPECT_NEAR(system->WorldBounds().y, 0, 0.15f);
}

TEST_F(Particles, AGradientRunsFromBirthToDeath) {
  system->colors = {Color::Hex(0xFF0000), Color::Hex(0x0000FF)};
  system->colorOverLifetime = true;
  // Fading would blend the colour with the black background.
  system->fadeOut = false;
  OneStillParticle();
  // One frame old, 1/60 of its life: red is about 251 and blue about 4.
  Color32 pixel = scene.Frame().GetPixel32(100, 50);
  EXPECT_GT(pixel.r, 245);
  EXPECT_LT(pixel.b, 10);
  scene.engine().RunFrames(28);  // 30 frames of 1/60 s in all: half the lifetime
  pixel = scene.Frame().GetPixel32(100, 50);
  EXPECT_NEAR(pixel.r, 128, 4);
  EXPECT_NEAR(pixel.b, 128, 4);
}

TEST_F(Particles, FadeOutLowersTheAlphaOverTheLifetime) {
  OneStillParticle();
  scene.engine().RunFrames(44);                             // 45 frames of 1/60 s in all
  const Color32 pixel = scene.Frame().GetPixel32(100, 50);  // a quarter of white over black
  EXPECT_NEAR(pixel.r, 64, 4);
  EXPECT_EQ(pixel.r, pixel.g);
}

}  // namespace
}  // namespace engine
