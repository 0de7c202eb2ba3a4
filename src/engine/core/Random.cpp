/*
 * Keeps two separate generator states in function-local statics, the game's own and a side one,
 * both advanced by the same step function. Integer and float draws reduce the raw 64-bit output,
 * and the main state seeds itself with 0 on the first draw if nobody has. No lock guards either
 * state.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {

// xoshiro256** seeded through splitmix64: fast, good quality and, unlike the standard
// library's distributions, the same sequence on every platform.
struct State {
  uint64_t s[4];
  uint64_t seed = 0;
  bool seeded = false;
};

State& S() {
  static State st;
  return st;
}

struct Side {
  bool on = false;
  uint64_t s[4] = {};
};

Side& SideState() {
  static Side side;
  return side;
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

inline uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

void EnsureSeeded() {
  if (!S().seeded) Random::Seed(0);
}

}  // namespace

void Random::Seed(uint64_t seed) {
  State& st = S();
  uint64_t x = seed;
  for (auto& v : st.s)
    v = SplitMix(x);
  st.seed = seed;
  st.seeded = true;
}

uint64_t Random::CurrentSeed() {
  return S().seed;
}

namespace {

uint64_t Step(uint64_t* s) {
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

}  // namespace

uint64_t Random::Next() {
  EnsureSeeded();
  return Step(S().s);
}

void Random::SetSideStream(bool on, uint64_t seed) {
  Side& side = SideState();
  side.on = on;
  // The xor starts this stream from another state than Seed gives for the same number. Each call
  // restarts it.
  uint64_t x = seed ^ 0x5EED5EED5EED5EEDull;
  for (auto& v : side.s)
    v = SplitMix(x);
}

float Random::SideValue() {
  Side& side = SideState();
  // While off, this takes a main draw and so shifts the game's later ones.
  if (!side.on) return Value();
  uint64_t bits = Step(side.s) >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the span between two ints can exceed int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  // With a span of 10, limit is a multiple of 10 and the top six outputs are drawn again, so each
  // remainder is equally likely.
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
  uint64_t bits = Next() >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = Value();
  // Returns the bound itself, as min + (max - min) can round to a different value.
  if (t >= 1.0f) return maxInclusive;
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace engine
