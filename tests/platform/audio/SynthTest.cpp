#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using platform::audio::EncodeWav;
using platform::audio::PcmBuffer;
using platform::audio::SynthesizeClip;

struct ClipCase {
  const char* name;
  float length;
};

// The clips the game plays, with the lengths it gives them.
const ClipCase kGameClips[] = {
    {"throw", 0.25f},      {"wood_hit", 0.3f},   {"last_hit", 0.6f},    {"knife_hit", 0.5f},
    {"apple_hit", 0.35f},  {"button", 0.12f},    {"tick", 1.0f},        {"boss_start", 1.6f},
    {"boss_end", 1.6f},    {"unlock", 0.9f},     {"gift", 1.2f},        {"achievement", 1.0f},
    {"music_home", 96.0f}, {"music_run", 97.5f}, {"music_boss", 96.0f},
};

constexpr double kFull = 32767.0;

int Peak(const PcmBuffer& pcm) {
  int peak = 0;
  for (int16_t s : pcm.samples)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

double Rms(const PcmBuffer& pcm) {
  double sum = 0.0;
  for (int16_t s : pcm.samples)
    sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(pcm.samples.size())) / kFull;
}

class GameClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(GameClip, HasItsLengthAndASaneLevel) {
  const ClipCase& c = GetParam();
  PcmBuffer pcm = SynthesizeClip(c.name, c.length);
  EXPECT_EQ(pcm.sampleRate, 44100);
  EXPECT_EQ(pcm.frames(), static_cast<size_t>(std::lround(c.length * 44100.0)));
  const bool music = platform::audio::IsLoopClip(c.name);
  EXPECT_EQ(pcm.channels, music ? 2 : 1);
  const double ceiling =
      music ? platform::audio::MusicLevelOf(c.name).peak : platform::audio::kEffectPeak;
  // Never over its ceiling (how loud it sounds is in MixTest), and not a lone spike in silence.
  EXPECT_LE(Peak(pcm), std::lround(ceiling * kFull));
  EXPECT_GT(Rms(pcm), 0.002);
}

// Effects only (the three music pieces come last): the music loop joins its own start instead
// (tested below).
class Effect : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Effect, StartsAndEndsAtRest) {
  const ClipCase& c = GetParam();
  PcmBuffer pcm = SynthesizeClip(c.name, c.length);
  ASSERT_FALSE(pcm.samples.empty());
  EXPECT_LE(std::abs(pcm.samples.front()), 0.01 * kFull);
  EXPECT_LE(std::abs(pcm.samples.back()), 0.01 * kFull);
}

TEST_P(GameClip, SameNameGivesTheSameSamples) {
  const ClipCase& c = GetParam();
  EXPECT_EQ(SynthesizeClip(c.name, c.length).samples, SynthesizeClip(c.name, c.length).samples);
}

auto NameOf = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Synth, GameClip, ::testing::ValuesIn(kGameClips), NameOf);
INSTANTIATE_TEST_SUITE_P(Synth, Effect,
                         ::testing::ValuesIn(std::begin(kGameClips), std::end(kGameClips) - 3),
                         NameOf);

TEST(Synth, EveryGameClipIsKnown) {
  for (const ClipCase& c : kGameClips)
    EXPECT_TRUE(platform::audio::IsKnownClip(c.name)) << c.name;
  EXPECT_EQ(platform::audio::KnownClipNames().size(), std::size(kGameClips));
}

// Across the join the music moves no more than it does in the moment before it: a tail cut at the
// end, or a note that starts mid-wave at the start, would show as a jump.
class MusicPiece : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicPiece, LoopJoinsWithoutASeam) {
  PcmBuffer pcm = SynthesizeClip(GetParam(), 0.0f);
  const size_t n = pcm.frames();
  const size_t window = 441;  // 10 ms
  for (int ch = 0; ch < pcm.channels; ++ch) {
    int before = 0;
    for (size_t i = n - window; i < n; ++i)
      before = std::max(before, std::abs(pcm.At(i, ch) - pcm.At(i - 1, ch)));
    const int join = std::abs(pcm.At(0, ch) - pcm.At(n - 1, ch));
    EXPECT_LE(join, 2 * before) << "channel " << ch;
    // Something still moves there, so this compares real motion.
    EXPECT_GT(before, 10) << "channel " << ch;
  }
}

INSTANTIATE_TEST_SUITE_P(Synth, MusicPiece,
                         ::testing::Values("music_home", "music_run", "music_boss"),
                         [](const auto& info) { return std::string(info.param); });

// The tick clip loops during a countdown: one tick at its start, silence for the rest.
TEST(Synth, TickSoundsOncePerLoop) {
  PcmBuffer pcm = SynthesizeClip("tick", 1.0f);
  int late = 0;
  for (size_t i = 4410; i < pcm.frames(); ++i)
    late = std::max(late, std::abs(int{pcm.At(i)}));
  EXPECT_LE(late, 0.001 * kFull);
}

TEST(Synth, LengthIsTheOneGiven) {
  EXPECT_EQ(SynthesizeClip("wood_hit", 0.5f).frames(), 22050u);
  EXPECT_EQ(SynthesizeClip("music_run", 8.0f).frames(), 352800u);
  // No usable length: the sound's own.
  EXPECT_EQ(SynthesizeClip("wood_hit", 0.0f).frames(), 13230u);
}

TEST(Synth, UnknownNameIsASoftBlipWithOneWarning) {
  engine::LogCapture log;
  PcmBuffer pcm = SynthesizeClip("no_such_clip", 0.5f);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("no_such_clip"));
  EXPECT_EQ(pcm.frames(), 22050u);
  EXPECT_GT(Peak(pcm), 0);
  EXPECT_LE(Peak(pcm), std::lround(platform::audio::kBlipPeak * kFull));
  EXPECT_EQ(pcm.samples.back(), 0);
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(Synth, WavDescribesItsSamples) {
  PcmBuffer pcm;
  pcm.channels = 2;
  pcm.samples = {1, -2, 300, -32767};
  std::vector<uint8_t> wav = EncodeWav(pcm);
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(U32(wav, 4), 36u + 8u);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(wav[22], 2);                // channels
  EXPECT_EQ(U32(wav, 24), 44100u);      // rate
  EXPECT_EQ(U32(wav, 28), 44100u * 4);  // bytes per second
  EXPECT_EQ(wav[34], 16);               // bits
  EXPECT_EQ(U32(wav, 40), 8u);          // data bytes
  EXPECT_EQ(wav[46], 0xFE);             // -2, little-endian
  EXPECT_EQ(wav[47], 0xFF);
}

}  // namespace
