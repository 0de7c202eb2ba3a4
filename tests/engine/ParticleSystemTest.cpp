/*
 * Checks the life of particles from burst to removal: where they start, how they move, fade and
 * die, and when their object goes with them. A burst is emitted as soon as the component is added,
 * so position, rotation and random seed must be set before that. The tests then advance the
 * headless engine by fixed steps and read the particle list directly. Narrow or single-valued
 * ranges in the settings make the results predictable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// A still burst: fixed life, no speed, no fade unless a test asks for it.
ParticleSettings Burst(int count, float lifeMin, float lifeMax) {
  // Both ends of the speed range are zero, so particles stay put until a test sets a speed or
  // gravity.
  ParticleSettings s;
  s.burstCount = count;
  s.lifetime = {lifeMin, lifeMax};
  s.speed = {0.0f, 0.0f};
  s.fadeOut = false;
  return s;
}

class ParticleSystemTest : public testsupport::EngineTest {
 protected:
  ParticleSystemTest() : EngineTest(testsupport::HeadlessOptions{7}) {}
  // The object is placed before the component is added, because a burst on awake takes its
  // starting position at that moment.
  ParticleSystem* Spawn(ParticleSettings s, Vector2 at = {}) {
    auto* go = GameObject::Create("fx");
    go->transform().SetPosition(at);
    return go->AddComponent<ParticleSystem>(std::move(s));
  }
};

TEST_F(ParticleSystemTest, PlayOnAwakeEmitsOneBurstAtTheWorldPosition) {
  ParticleSettings s = Burst(12, 1.0f, 1.0f);
  s.speed = {2.0f, 4.0f};
  s.startSize = {0.2f, 0.3f};
  ParticleSystem* fx = Spawn(s, {1.5f, -2.0f});
  ASSERT_EQ(fx->particles().size(), 12u);
  EXPECT_TRUE(fx->isPlaying());
  for (const Particle& p : fx->particles()) {
    EXPECT_EQ(p.position, (Vector2{1.5f, -2.0f}));
    // The length is worked out from rounded components, so it may miss the limits by a hair.
    EXPECT_GE(p.velocity.Length(), 2.0f - 1e-4f);
    EXPECT_LE(p.velocity.Length(), 4.0f + 1e-4f);
    EXPECT_GE(p.size, 0.2f);
    EXPECT_LE(p.size, 0.3f);
    EXPECT_EQ(p.age, 0.0f);
  }

  // Another Play adds a burst; without playOnAwake nothing comes until Play.
  fx->Play();
  // The first 12 particles are kept and 12 new ones join them.
  EXPECT_EQ(fx->particles().size(), 24u);
  s.playOnAwake = false;
  ParticleSystem* idle = Spawn(s);
  EXPECT_TRUE(idle->particles().empty());
  EXPECT_FALSE(idle->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesStayInWorldSpaceWhenTheObjectMoves) {
  ParticleSettings s = Burst(3, 1.0f, 1.0f);
  s.speed = {1.0f, 1.0f};
  s.spreadDegrees = 0.0f;
  s.direction = 0.0f;
  ParticleSystem* fx = Spawn(s, {2, 0});
  engine.Tick();
  fx->transform().SetPosition({50, 50});
  engine.Tick();
  for (const Particle& p : fx->particles()) {
    // Two ticks at speed 1 carry a particle two steps from x = 2. The object's jump to 50 between
    // them must add nothing.
    EXPECT_NEAR(p.position.x, 2.0f + 2.0f * kFixedStep, 1e-5f);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-5f);
  }
}

TEST_F(ParticleSystemTest, SpreadConeIsTurnedByTheObjectRotation) {
  ParticleSettings s = Burst(40, 1.0f, 1.0f);
  s.speed = {1.0f, 1.0f};
  s.direction = 0.0f;
  s.spreadDegrees = 60.0f;
  auto* go = GameObject::Create("fx");
  // Turned before the component exists, which is why Spawn is not used: the burst takes its
  // directions when it is emitted.
  go->transform().SetLocalRotation(90.0f);
  auto* fx = go->AddComponent<ParticleSystem>(s);
  // The cone of +-30 degrees now points up.
  for (const Particle& p : fx->particles()) {
    float angle = std::atan2(p.velocity.y, p.velocity.x) * kRadToDeg;
    EXPECT_GE(angle, 60.0f - 1e-3f);
    EXPECT_LE(angle, 120.0f + 1e-3f);
  }
  auto [lo, hi] = std::minmax_element(
      fx->particles().begin(), fx->particles().end(),
      [](const Particle& a, const Particle& b) { return a.velocity.x < b.velocity.x; });
  // Across the cone the x speed runs from cos 60 = 0.5 to cos 120 = -0.5, a width of 1. Forty
  // particles should cover more than half of it.
  EXPECT_GT(hi->velocity.x - lo->velocity.x, 0.5f) << "the cone should be filled, not one ray";
}

TEST_F(ParticleSystemTest, EveryParticleDiesWithinTheLongestLifetime) {
  ParticleSystem* fx = Spawn(Burst(30, 0.5f, 1.0f));
  engine.RunSeconds(0.5 - kFixedStep);
  EXPECT_EQ(fx->particles().size(), 30u) << "nobody dies before the shortest life";
  // The age is now one step short of 0.75, midway through the range of lifetimes, so some
  // particles have died and some have not.
  engine.RunSeconds(0.25);
  EXPECT_GT(fx->particles().size(), 0u);
  EXPECT_LT(fx->particles().size(), 30u);
  EXPECT_TRUE(fx->isPlaying());
  // This brings the total to exactly 1.0, the longest lifetime.
  engine.RunSeconds(0.25 + kFixedStep);
  EXPECT_TRUE(fx->particles().empty());
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsDown) {
  ParticleSettings s = Burst(1, 2.0f, 2.0f);
  s.speed = {3.0f, 3.0f};
  s.spreadDegrees = 0.0f;
  s.direction = 0.0f;
  s.gravity = 9.0f;
  ParticleSystem* fx = Spawn(s);
  // Each step changes the velocity first and then moves by the new velocity. Thirty steps
  // therefore add up to 465 units of g dt^2, where moving first would give 435.
  const int frames = 30;
  engine.RunFrames(frames);
  const Particle& p = fx->particles().at(0);
  float t = frames * kFixedStep;
  EXPECT_NEAR(p.velocity.x, 3.0f, 1e-5f);
  EXPECT_NEAR(p.velocity.y, -9.0f * t, 1e-4f);
  EXPECT_NEAR(p.position.x, 3.0f * t, 1e-4f);
  // Step by step: y = -g dt^2 (1 + 2 + ... + n).
  EXPECT_NEAR(p.position.y, -9.0f * kFixedStep * kFixedStep * frames * (frames + 1) / 2.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, ColourLerpsAndAlphaFadesToZero) {
  ParticleSettings s = Burst(1, 1.0f, 1.0f);
  s.startColor = {1.0f, 0.0f, 0.0f, 0.8f};
  s.endColor = {0.0f, 0.0f, 1.0f, 0.8f};
  s.fadeOut = true;
  ParticleSystem* fx = Spawn(s);
  // Starts above the initial alpha of 0.8, so the first comparison holds too.
  float lastAlpha = 1.0f;
  // The frame limit ends the loop even if the particle never dies. The check for an empty list
  // afterwards tells the two endings apart.
  for (int frame = 0; frame < 90 && !fx->particles().empty(); ++frame) {
    // A copy, because the tick below changes the list and finally removes the particle.
    const Particle p = fx->particles()[0];
    float t = p.age / p.lifetime;
    EXPECT_NEAR(p.color.r, 1.0f - t, 1e-4f);
    EXPECT_NEAR(p.color.b, t, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.8f * (1.0f - t), 1e-4f);
    EXPECT_LT(p.color.a, lastAlpha);
    lastAlpha = p.color.a;
    engine.Tick();
  }
  EXPECT_TRUE(fx->particles().empty());
  // With a life of one second the alpha drops by 0.8 * kFixedStep a step, so the last value seen
  // must lie within two steps of zero.
  EXPECT_LT(lastAlpha, 0.8f * 2.0f * kFixedStep) << "the last frame drawn is all but transparent";

  s.fadeOut = false;
  ParticleSystem* solid = Spawn(s);
  engine.RunSeconds(0.9);
  EXPECT_NEAR(solid->particles().at(0).color.a, 0.8f, 1e-5f);
}

TEST_F(ParticleSystemTest, DestroyWhenDoneRemovesTheObjectAfterTheLastParticle) {
  ParticleSettings s = Burst(5, 0.5f, 0.5f);
  s.destroyWhenDone = true;
  // A Ref turns false once its object is destroyed, so it can still be asked afterwards, unlike a
  // raw pointer.
  Ref<GameObject> fx = Spawn(s)->gameObject();
  s.destroyWhenDone = false;
  Ref<GameObject> kept = Spawn(s)->gameObject();
  engine.RunSeconds(0.5 - kFixedStep);
  EXPECT_TRUE(fx) << "still a particle alive";
  // The first frame completes the lifetime of 0.5; the others leave time for the object to be
  // removed.
  engine.RunFrames(3);
  EXPECT_FALSE(fx);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->GetComponent<ParticleSystem>()->particles().empty());
  s.destroyWhenDone = true;

  // Without a Play the effect waits; Clear ends a play without destroying.
  s.playOnAwake = false;
  Ref<GameObject> waiting = Spawn(s)->gameObject();
  engine.RunSeconds(1.0);
  EXPECT_TRUE(waiting);
  waiting->GetComponent<ParticleSystem>()->Play();
  // The list is empty after this, just as when the last particle dies, yet the object must
  // survive.
  waiting->GetComponent<ParticleSystem>()->Clear();
  engine.RunSeconds(1.0);
  EXPECT_TRUE(waiting);
}

TEST_F(ParticleSystemTest, StoppedParticlesPlayOutTheirLife) {
  ParticleSettings s = Burst(4, 0.5f, 0.5f);
  s.destroyWhenDone = true;
  ParticleSystem* fx = Spawn(s);
  Ref<GameObject> go = fx->gameObject();
  // Stop ends the playing state at once but leaves the particles to age, and the object is still
  // destroyed after the last of them.
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  engine.RunSeconds(0.25);
  EXPECT_EQ(fx->particles().size(), 4u);
  engine.RunSeconds(0.5);
  EXPECT_FALSE(go);
}

TEST_F(ParticleSystemTest, UnscaledEffectsRunWhilePaused) {
  engine.SetTimeScale(0.0f);
  ParticleSettings s = Burst(3, 0.5f, 0.5f);
  ParticleSystem* frozen = Spawn(s);
  s.unscaledTime = true;
  ParticleSystem* live = Spawn(s);
  engine.RunSeconds(0.25);
  // Exactly zero: at a time scale of 0 the ticks still run but add no age.
  EXPECT_EQ(frozen->particles().at(0).age, 0.0f);
  EXPECT_GT(live->particles().at(0).age, 0.2f);
  engine.RunSeconds(0.5);
  EXPECT_TRUE(live->particles().empty());
  EXPECT_EQ(frozen->particles().size(), 3u);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
  ParticleSettings s;
  s.burstCount = 16;
  s.spin = {-90.0f, 90.0f};
  s.startRotation = {0.0f, 360.0f};
  s.gravity = 4.0f;
  auto run = [&](uint64_t seed) {
    // Seeded before the spawn, since the burst draws its random values there.
    Random::Seed(seed);
    ParticleSystem* fx = Spawn(s);
    engine.RunFrames(10);
    // Copied out because the component is about to be destroyed. The tick after that clears the
    // object away before the next run.
    std::vector<Particle> out = fx->particles();
    Destroy(fx->gameObject());
    engine.Tick();
    return out;
  };
  std::vector<Particle> a = run(42);
  ASSERT_EQ(a.size(), 16u);
  EXPECT_EQ(run(42), a);
  // Guards against equality that holds only because the seed is ignored.
  EXPECT_NE(run(43), a);
  EXPECT_NE(a[0], a[1]) << "each particle draws its own values";
}

}  // namespace
