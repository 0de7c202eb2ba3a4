// The soundtrack, measured on the synthesised pieces: three pieces that run at least 90 s and do
// not repeat before their end, with energy up to 6 kHz for small
// speakers, under -1 dBTP, and a run (its piece with the throws and knocks over it) no more than
// 3 LU louder than the home screen (integrated loudness and true peak by libebur128).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/Dsp.h"
#include "platform/audio/Ebur128Meter.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/Synth.h"

namespace {

using namespace platform::audio;
using audiotest::Floats;
using audiotest::Measure;

struct Piece {
  const char* name;
  float seconds;
  int phrases;  // four-bar phrases
};
const Piece kPieces[] = {
    {"music_home", 96.0f, 12}, {"music_run", 97.5f, 13}, {"music_boss", 96.0f, 14}};

void PrintTo(const Piece& p, std::ostream* os) {
  *os << p.name;
}

// The pieces are made once per test program and kept.
const PcmBuffer& Made(const Piece& p) {
  static std::vector<std::pair<std::string, PcmBuffer>> made;
  for (const auto& [name, pcm] : made)
    if (name == p.name) return pcm;
  made.emplace_back(p.name, SynthesizeClip(p.name, p.seconds));
  return made.back().second;
}

std::vector<double> Left(const PcmBuffer& pcm) {
  std::vector<double> out(pcm.frames());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = pcm.At(i, 0) / 32767.0;
  return out;
}

// The correlation of the piece with itself `lag` samples later, around the loop.
double Correlation(const std::vector<double>& x, size_t lag) {
  const size_t n = x.size();
  double sum = 0.0, energy = 0.0;
  for (size_t i = 0; i < n; ++i) {
    sum += x[i] * x[(i + lag) % n];
    energy += x[i] * x[i];
  }
  return sum / energy;
}

// The share of the power that passes a filter (a biquad applied twice, for a steeper edge).
double Share(const std::vector<double>& x, platform::audio::Biquad filter) {
  platform::audio::Biquad second = filter;
  double in = 0.0, total = 0.0;
  for (double s : x) {
    const double y = second.Process(filter.Process(s));
    in += y * y;
    total += s * s;
  }
  return in / total;
}

// RBJ cookbook biquads.
platform::audio::Biquad HighPass(double hz) {
  const double w = 2.0 * dsp::kPi * hz / kSampleRate, alpha = std::sin(w) / (2.0 * 0.7071);
  const double a0 = 1.0 + alpha;
  platform::audio::Biquad b;
  b.b0 = (1.0 + std::cos(w)) / 2.0 / a0;
  b.b1 = -(1.0 + std::cos(w)) / a0;
  b.b2 = b.b0;
  b.a1 = -2.0 * std::cos(w) / a0;
  b.a2 = (1.0 - alpha) / a0;
  return b;
}
platform::audio::Biquad BandPass(double hz, double q) {
  const double w = 2.0 * dsp::kPi * hz / kSampleRate, alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1.0 + alpha;
  platform::audio::Biquad b;
  b.b0 = alpha / a0;
  b.b1 = 0.0;
  b.b2 = -alpha / a0;
  b.a1 = -2.0 * std::cos(w) / a0;
  b.a2 = (1.0 - alpha) / a0;
  return b;
}

// A run as the player hears it: the piece, and every 0.55 s a throw ending in a knock (the pace of
// a quick player), summed as the mixer sums them at full volume.
std::vector<float> RunMix(const Piece& p) {
  std::vector<float> mix = Floats(Made(p));
  const PcmBuffer throwing = SynthesizeClip("throw", 0.25f);
  const PcmBuffer knock = SynthesizeClip("wood_hit", 0.3f);
  const size_t frames = mix.size() / 2;
  const size_t every = static_cast<size_t>(0.55 * kSampleRate);
  const size_t flight = static_cast<size_t>(0.12 * kSampleRate);
  auto add = [&](const PcmBuffer& clip, size_t at) {
    for (size_t i = 0; i < clip.frames() && at + i < frames; ++i)
      for (size_t c = 0; c < 2; ++c)
        mix[(at + i) * 2 + c] += static_cast<float>(clip.At(i) / 32767.0);
  };
  for (size_t at = 0; at + every < frames; at += every) {
    add(throwing, at);
    add(knock, at + flight);
  }
  return mix;
}

class Soundtrack : public ::testing::TestWithParam<Piece> {};

// (SynthTest checks the join.)
TEST_P(Soundtrack, RunsAtLeastNinetySeconds) {
  const PcmBuffer& pcm = Made(GetParam());
  ASSERT_EQ(pcm.channels, 2);
  EXPECT_GE(pcm.seconds(), 90.0);
}

// Shifted by any number of whole phrases (four bars: every place a loop could start over), the
// piece is unlike itself: it has not come round again before its end.
TEST_P(Soundtrack, DoesNotRepeatBeforeItsEnd) {
  const Piece& p = GetParam();
  const std::vector<double> x = Left(Made(p));
  const size_t phrase = x.size() / static_cast<size_t>(p.phrases);
  double worst = -1.0;
  int worstAt = 0;
  for (int k = 1; k < p.phrases; ++k) {
    const double r = Correlation(x, phrase * static_cast<size_t>(k));
    if (r > worst) worst = r, worstAt = k;
  }
  EXPECT_LT(worst, 0.5) << "like itself " << worstAt << " phrases on";
  RecordProperty("worst_correlation", std::to_string(worst));
}

// Small speakers play little under 300 Hz: of what they play, a good part (the tune's harmonics,
// the arpeggio, the hats) lies above 2.35 kHz, with energy up to 6 kHz.
TEST_P(Soundtrack, HasEnergyUpToSixKilohertz) {
  const std::vector<double> x = Left(Made(GetParam()));
  const double played = Share(x, HighPass(300.0));
  const double above = Share(x, HighPass(2350.0)) / played;
  const double band = Share(x, BandPass(5000.0, 2.5)) / played;
  EXPECT_GE(above, 0.1) << "above 2.35 kHz";
  EXPECT_GE(band, 0.02) << "around 4 to 6 kHz";
  RecordProperty("share_above_2350", std::to_string(above));
  RecordProperty("share_4_to_6k", std::to_string(band));
}

TEST_P(Soundtrack, StaysUnderMinusOneDbtpAloneAndUnderTheRunsHits) {
  const audiotest::Meter alone = Measure(Made(GetParam()));
  const audiotest::Meter run = Measure(RunMix(GetParam()), 2);
  EXPECT_LT(alone.truePeak, -1.0);
  EXPECT_LT(run.truePeak, -1.0);
  RecordProperty("integrated_lufs", std::to_string(alone.integrated));
  RecordProperty("true_peak_dbtp", std::to_string(alone.truePeak));
  RecordProperty("with_hits_true_peak_dbtp", std::to_string(run.truePeak));
}

INSTANTIATE_TEST_SUITE_P(Music, Soundtrack, ::testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::string(info.param.name); });

// The run and the boss stages, with their hits, against the home screen's piece: the run is
// louder, but by 3 LU at most (integrated loudness).
TEST(Soundtrack, ARunIsNoMoreThanThreeLuLouderThanTheHomeScreen) {
  const double home = Measure(Made(kPieces[0])).integrated;
  for (const Piece& p : {kPieces[1], kPieces[2]}) {
    const double run = Measure(RunMix(p), 2).integrated;
    EXPECT_LE(run - home, 3.0) << p.name << ": " << run << " LUFS, home " << home << " LUFS";
    EXPECT_GE(run - home, 0.0) << p.name;
    RecordProperty(std::string(p.name) + "_run_lufs", std::to_string(run));
  }
  RecordProperty("home_lufs", std::to_string(home));
}

}  // namespace
