/*
 * Checks the static random generator: reseeding replays its sequence, whole-number ranges leave
 * out their upper end, and fractional ranges stay within both ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

TEST(RandomTest, SameSeedSameSequence) {
  Random::Seed(42);
  std::vector<int> a;
  for (int i = 0; i < 50; ++i)
    a.push_back(Random::Range(0, 1000));
  Random::Seed(42);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(Random::Range(0, 1000), a[i]);
  Random::Seed(43);
  int same = 0;
  for (int i = 0; i < 50; ++i)
    same += Random::Range(0, 1000) == a[i];
  // Fifty draws from 1000 values agree by chance about 0.05 times, so a few matches are tolerated.
  EXPECT_LT(same, 5);
}

TEST(RandomTest, WholeNumbersAreHalfOpen) {
  Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(40, 44);
    ASSERT_GE(v, 40);
    ASSERT_LT(v, 44);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty range returns its lower end.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(RandomTest, FractionsAreClosed) {
  Random::Seed(7);
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, Random::Value());
    // Of 200000 draws, about 20 should fall within 1e-4 of each end.
    hi = std::max(hi, Random::Value());
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);
}
