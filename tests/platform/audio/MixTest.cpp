// How the clips sit together in the mix, measured on the synthesised samples: each effect as loud
// as it is meant to be (momentary maximum after ITU-R BS.1770), the overlaps that happen in play
// under -1 dBFS over the music, the wood hit's knock where small speakers play, the tonal cues
// ringing out before their end; and the loudness meter and the output limiter themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/Ebur128Meter.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/Synth.h"

namespace {

using namespace platform::audio;

constexpr double kFull = 32767.0;
constexpr double kRate = 44100.0;

double Db(double ratio) {
  return 20.0 * std::log10(std::max(ratio, 1e-12));
}

std::vector<float> Sine(double amplitude, double hz, double seconds, double rate = kRate) {
  std::vector<float> out(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979 * hz * i / rate));
  return out;
}

// ---------------------------------------------------------------- the meter

// BS.1770 lists the K-weighting filter's coefficients at 48 kHz; made from the prototypes at
// that rate, ours are the same.
TEST(Loudness, KWeightingAt48kHzHasTheStandardsCoefficients) {
  KWeighting k(48000.0);
  const Biquad& s = k.shelf();
  EXPECT_NEAR(s.b0, 1.53512485958697, 1e-9);
  EXPECT_NEAR(s.b1, -2.69169618940638, 1e-9);
  EXPECT_NEAR(s.b2, 1.19839281085285, 1e-9);
  EXPECT_NEAR(s.a1, -1.69065929318241, 1e-9);
  EXPECT_NEAR(s.a2, 0.73248077421585, 1e-9);
  const Biquad& h = k.highPass();
  EXPECT_EQ(h.b0, 1.0);
  EXPECT_EQ(h.b1, -2.0);
  EXPECT_EQ(h.b2, 1.0);
  EXPECT_NEAR(h.a1, -1.99004745483398, 1e-9);
  EXPECT_NEAR(h.a2, 0.99007225036621, 1e-9);
}

struct ToneCase {
  const char* what;
  double amplitude, hz, seconds;
  int channels;
  double rate;
  double lufs;  // what BS.1770 reads
};

// A 997 Hz sine reads its level in dBFS less 3.01 dB, per channel; a burst shorter than the
// 400 ms window shares it with the silence around it.
const ToneCase kTones[] = {
    {"full scale", 1.0, 997.0, 2.0, 1, kRate, -3.01},
    {"-6 dB", 0.5, 997.0, 2.0, 1, kRate, -9.03},
    {"-6 dB at 48 kHz", 0.5, 997.0, 2.0, 1, 48000.0, -9.03},
    {"-6 dB in both channels", 0.5, 997.0, 2.0, 2, kRate, -6.02},
    {"a 100 ms burst", 0.5, 997.0, 0.1, 1, kRate, -9.03 + 10.0 * std::log10(0.1 / 0.4)},
    // The high-pass (38 Hz, Q 0.5) takes 10.4 dB off 25 Hz, and the -0.691 that squares 997 Hz
    // with dBFS is not won back by the shelf down there.
    {"a 25 Hz rumble, mostly filtered out", 0.5, 25.0, 2.0, 1, kRate, -9.03 - 0.691 - 10.43},
};

void PrintTo(const ToneCase& c, std::ostream* os) {
  *os << c.what;
}

class Tone : public ::testing::TestWithParam<ToneCase> {};

// The game's meter, and libebur128 (which the checks below read), give the same figures.
TEST_P(Tone, ReadsAsTheStandardSays) {
  const ToneCase& c = GetParam();
  std::vector<std::vector<float>> channels(static_cast<size_t>(c.channels),
                                           Sine(c.amplitude, c.hz, c.seconds, c.rate));
  EXPECT_NEAR(MomentaryMaxLufs(channels, c.rate), c.lufs, 0.1);
  std::vector<float> interleaved;
  for (size_t i = 0; i < channels[0].size(); ++i)
    for (const std::vector<float>& ch : channels)
      interleaved.push_back(ch[i]);
  EXPECT_NEAR(audiotest::Measure(interleaved, c.channels, c.rate).momentaryMax, c.lufs, 0.1)
      << "libebur128";
}

INSTANTIATE_TEST_SUITE_P(Loudness, Tone, ::testing::ValuesIn(kTones),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(Loudness, SilenceReadsAsSilence) {
  std::vector<std::vector<float>> quiet(1, std::vector<float>(44100, 0.0f));
  EXPECT_EQ(MomentaryMaxLufs(quiet, kRate), kSilenceLufs);
  EXPECT_EQ(MomentaryMaxLufs(std::vector<std::vector<float>>{}, kRate), kSilenceLufs);
}

// ---------------------------------------------------------------- loudness of each clip

struct LevelCase {
  const char* name;
  float length;
  double lufs;  // momentary maximum it is made to
};

// The hits at -23 LUFS; the whoosh 2 dB under the knock it leads to; the cues that must stand out
// (the log breaking, a knife on a knife, the boss stingers) 3 dB over; the clicks and the
// countdown tick 3 dB under; the run's and the boss's music under the hits, the home screen's
// over them (MusicTest weighs a run against the home screen).
const LevelCase kLevels[] = {
    {"throw", 0.25f, -25.0},      {"wood_hit", 0.3f, -23.0},   {"last_hit", 0.6f, -20.0},
    {"knife_hit", 0.5f, -20.0},   {"apple_hit", 0.35f, -23.0}, {"button", 0.12f, -26.0},
    {"tick", 1.0f, -26.0},        {"boss_start", 1.6f, -20.0}, {"boss_end", 1.6f, -20.0},
    {"unlock", 0.9f, -23.0},      {"gift", 1.2f, -23.0},       {"achievement", 1.0f, -23.0},
    {"music_home", 96.0f, -18.5}, {"music_run", 97.5f, -28.0}, {"music_boss", 96.0f, -27.0},
};

void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.name;
}

class Level : public ::testing::TestWithParam<LevelCase> {};

// Read by libebur128.
TEST_P(Level, IsWithinTwoDecibelsOfItsTarget) {
  const LevelCase& c = GetParam();
  EXPECT_NEAR(audiotest::Measure(SynthesizeClip(c.name, c.length)).momentaryMax, c.lufs, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Mix, Level, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- overlaps

struct OverlapCase {
  const char* first;
  float firstLength;
  const char* second;  // starts `fromMs` to `toMs` after the first, every millisecond
  float secondLength;
  int fromMs, toMs;
  const char* music = "music_run";  // what plays under them
  float musicLength = 97.5f;
};

// What sounds together in play: a throw and the knock (or break, strike, apple) it ends in, an
// apple split just before the knock behind it, and a boss stinger with a hit anywhere in it.
const OverlapCase kOverlaps[] = {
    {"throw", 0.25f, "wood_hit", 0.3f, 0, 200},
    {"throw", 0.25f, "last_hit", 0.6f, 0, 200},
    {"throw", 0.25f, "knife_hit", 0.5f, 0, 200},
    {"throw", 0.25f, "apple_hit", 0.35f, 0, 200},
    {"apple_hit", 0.35f, "wood_hit", 0.3f, 0, 100},
    {"boss_start", 1.6f, "wood_hit", 0.3f, 0, 1600},
    {"boss_start", 1.6f, "throw", 0.25f, 0, 1600, "music_boss", 96.0f},
    {"boss_end", 1.6f, "wood_hit", 0.3f, 0, 1600, "music_boss", 96.0f},
    // At home, over its louder piece: the gift's fanfare and a click.
    {"gift", 1.2f, "button", 0.12f, 0, 1200, "music_home", 96.0f},
    {"unlock", 0.9f, "button", 0.12f, 0, 900, "music_home", 96.0f},
    // An achievement earned in play: over the run's music, with the knock that earned it.
    {"achievement", 1.0f, "wood_hit", 0.3f, 0, 1000, "music_run", 97.5f},
    {"achievement", 1.0f, "last_hit", 0.6f, 0, 1000, "music_boss", 96.0f},
};

int PeakOf(const PcmBuffer& pcm) {
  int peak = 0;
  for (int16_t s : pcm.samples)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.first << " + " << c.second << " over " << c.music;
}

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

// Summed as the mixer sums them at full volume, with the music's loudest sample on top wherever
// it falls: under -1 dBFS, so the limiter never has to act.
TEST_P(Overlap, StaysUnderMinusOneDbfsOverTheMusic) {
  const OverlapCase& c = GetParam();
  const PcmBuffer a = SynthesizeClip(c.first, c.firstLength);
  const PcmBuffer b = SynthesizeClip(c.second, c.secondLength);
  const int music = PeakOf(SynthesizeClip(c.music, c.musicLength));
  int worst = std::max(PeakOf(a), PeakOf(b));
  int worstAt = -1;
  for (int ms = c.fromMs; ms <= c.toMs; ++ms) {
    const size_t offset = static_cast<size_t>(ms) * 44100 / 1000;
    for (size_t i = 0; i < b.frames() && offset + i < a.frames(); ++i) {
      const int sum = std::abs(a.At(offset + i) + b.At(i));
      if (sum > worst) worst = sum, worstAt = ms;
    }
  }
  const double peakDb = Db((worst + music) / kFull);
  EXPECT_LT(peakDb, -1.0) << c.second << " " << worstAt << " ms after " << c.first;
  RecordProperty("worst_dbfs", std::to_string(peakDb));
}

INSTANTIATE_TEST_SUITE_P(Mix, Overlap, ::testing::ValuesIn(kOverlaps), [](const auto& info) {
  return std::string(info.param.first) + "_" + info.param.second;
});

// ---------------------------------------------------------------- spectrum and ends

// The share of the clip's energy between `lowHz` and `highHz`, by FFT.
double EnergyShare(const PcmBuffer& pcm, double lowHz, double highHz) {
  size_t n = 1;
  while (n < pcm.frames())
    n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < pcm.frames(); ++i)
    a[i] = pcm.At(i) / kFull;
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * 3.14159265358979 / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> x = a[i + k], y = a[i + k + len / 2] * w;
        a[i + k] = x + y;
        a[i + k + len / 2] = x - y;
        w *= step;
      }
    }
  }
  double in = 0.0, total = 0.0;
  for (size_t k = 1; k < n / 2; ++k) {
    const double hz = static_cast<double>(k) * kRate / static_cast<double>(n);
    const double e = std::norm(a[k]);
    total += e;
    if (hz >= lowHz && hz < highHz) in += e;
  }
  return in / total;
}

// A knock small speakers can play: much of it between 1 and 3 kHz, not most of it under 200 Hz.
TEST(Mix, TheWoodHitKnocksWhereSmallSpeakersPlay) {
  const PcmBuffer wood = SynthesizeClip("wood_hit", 0.3f);
  EXPECT_GE(EnergyShare(wood, 1000.0, 3000.0), 0.4);
  EXPECT_LE(EnergyShare(wood, 0.0, 200.0), 0.4);
}

double Rms(const PcmBuffer& pcm, size_t from, size_t count) {
  double sum = 0.0;
  for (size_t i = from; i < from + count; ++i)
    sum += static_cast<double>(pcm.At(i)) * pcm.At(i);
  return std::sqrt(sum / static_cast<double>(count));
}

class Cue : public ::testing::TestWithParam<LevelCase> {};

// A bell or a chord left ringing at the end would be cut by the clip's last 60 ms fade: in the
// 50 ms before it the cue is already 30 dB under its loudest 50 ms.
TEST_P(Cue, RingsOutBeforeItsEnd) {
  const PcmBuffer pcm = SynthesizeClip(GetParam().name, GetParam().length);
  const size_t window = 2205, fade = 2646;
  ASSERT_GT(pcm.frames(), window + fade);
  double loudest = 0.0;
  for (size_t i = 0; i + window <= pcm.frames(); i += 100)
    loudest = std::max(loudest, Rms(pcm, i, window));
  const double tail = Rms(pcm, pcm.frames() - fade - window, window);
  EXPECT_LT(Db(tail / loudest), -30.0);
}

INSTANTIATE_TEST_SUITE_P(Mix, Cue,
                         ::testing::Values(LevelCase{"unlock", 0.9f, 0}, LevelCase{"gift", 1.2f, 0},
                                           LevelCase{"achievement", 1.0f, 0},
                                           LevelCase{"boss_start", 1.6f, 0},
                                           LevelCase{"boss_end", 1.6f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the output limiter

std::vector<int16_t> Stereo(const std::vector<float>& mono, double gain) {
  std::vector<int16_t> out;
  for (float s : mono) {
    const int16_t v = static_cast<int16_t>(std::lround(std::clamp(s * gain, -1.0, 1.0) * kFull));
    out.push_back(v);
    out.push_back(v);
  }
  return out;
}

TEST(Limiter, PassesWhatStaysUnderTheKneeUntouched) {
  std::vector<int16_t> in = Stereo(Sine(0.88, 440.0, 0.5), 1.0);
  std::vector<int16_t> out = in;
  Limiter limiter(44100, 2);
  limiter.Process(out.data(), out.size() / 2);
  EXPECT_EQ(out, in);
  EXPECT_EQ(limiter.gain(), 1.0);
}

TEST(Limiter, HoldsAPileUpUnderTheCeilingAndLetsGoAfter) {
  // Three clips' worth over full scale (clamped, as the mixer hands it over), then a quiet tone.
  std::vector<int16_t> loud = Stereo(Sine(3.0, 220.0, 0.3), 1.0);
  std::vector<int16_t> quiet = Stereo(Sine(0.5, 220.0, 0.8), 1.0);
  Limiter limiter(44100, 2);
  limiter.Process(loud.data(), loud.size() / 2);
  int peak = 0;
  for (int16_t s : loud)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LE(peak, std::lround(kLimiterCeiling * kFull));
  EXPECT_GT(peak, std::lround(kLimiterKnee * kFull)) << "turned down, not silenced";
  EXPECT_LT(limiter.gain(), 1.0);

  const std::vector<int16_t> quietIn = quiet;
  limiter.Process(quiet.data(), quiet.size() / 2);
  EXPECT_EQ(limiter.gain(), 1.0) << "back after the release";
  const size_t lastTenth = quiet.size() * 9 / 10;
  EXPECT_TRUE(std::equal(quiet.begin() + lastTenth, quiet.end(), quietIn.begin() + lastTenth));
}

TEST(Limiter, FloatSamplesAreHeldTheSameWay) {
  std::vector<float> samples = Sine(1.6, 330.0, 0.2);
  Limiter limiter(48000, 1);
  limiter.Process(samples.data(), samples.size());
  float peak = 0.0f;
  for (float s : samples)
    peak = std::max(peak, std::fabs(s));
  EXPECT_LE(peak, kLimiterCeiling + 1e-6);  // float rounding
  EXPECT_GT(peak, kLimiterKnee);
}

}  // namespace
