#include "platform/audio/Loudness.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Dsp.h"

namespace platform::audio {

namespace {

// The analogue prototypes of the two stages.
constexpr double kShelfHz = 1681.974450955533;
constexpr double kShelfGainDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kHighPassHz = 38.13547087602444;
constexpr double kHighPassQ = 0.5003270373238773;

// Running sums of the K-weighted squares of one channel, with the filter's ring after the end.
std::vector<double> SquareSums(const std::vector<float>& samples, size_t length, double rate,
                               double scale) {
  KWeighting k(rate);
  std::vector<double> sums(length + 1, 0.0);
  for (size_t i = 0; i < length; ++i) {
    double x = i < samples.size() ? samples[i] * scale : 0.0;
    double y = k.Process(x);
    sums[i + 1] = sums[i] + y * y;
  }
  return sums;
}

double Lufs(double meanSquare) {
  if (!(meanSquare > 1e-12)) return kSilenceLufs;
  return std::max(kSilenceLufs, -0.691 + 10.0 * std::log10(meanSquare));
}

double MomentaryMax(std::span<const std::vector<float>> channels, double rate, double scale) {
  if (channels.empty() || channels.front().empty() || !(rate > 0.0)) return kSilenceLufs;
  const size_t frames = channels.front().size();
  const size_t window = static_cast<size_t>(std::lround(kMomentaryWindow * rate));
  const size_t step = std::max<size_t>(1, static_cast<size_t>(std::lround(kMomentaryStep * rate)));
  const size_t length = frames + window;
  std::vector<std::vector<double>> sums;
  for (const std::vector<float>& c : channels)
    sums.push_back(SquareSums(c, length, rate, scale));
  double best = 0.0;
  // Windows end at `end` (exclusive), in samples counted from the first one; the silence before
  // the start adds nothing.
  for (size_t end = 1; end < length; end += step) {
    const size_t start = end > window ? end - window : 0;
    double total = 0.0;
    for (const std::vector<double>& s : sums)
      total += s[end] - s[start];
    best = std::max(best, total / static_cast<double>(window));
  }
  return Lufs(best);
}

}  // namespace

KWeighting::KWeighting(double rate) {
  {
    const double k = std::tan(dsp::kPi * kShelfHz / rate);
    const double vh = std::pow(10.0, kShelfGainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / kShelfQ + k * k;
    _shelf.b0 = (vh + vb * k / kShelfQ + k * k) / a0;
    _shelf.b1 = 2.0 * (k * k - vh) / a0;
    _shelf.b2 = (vh - vb * k / kShelfQ + k * k) / a0;
    _shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    _shelf.a2 = (1.0 - k / kShelfQ + k * k) / a0;
  }
  {
    const double k = std::tan(dsp::kPi * kHighPassHz / rate);
    const double a0 = 1.0 + k / kHighPassQ + k * k;
    _highPass.b0 = 1.0;
    _highPass.b1 = -2.0;
    _highPass.b2 = 1.0;
    _highPass.a1 = 2.0 * (k * k - 1.0) / a0;
    _highPass.a2 = (1.0 - k / kHighPassQ + k * k) / a0;
  }
}

double MomentaryMaxLufs(std::span<const std::vector<float>> channels, double sampleRate) {
  return MomentaryMax(channels, sampleRate, 1.0);
}

double MomentaryMaxLufs(const PcmBuffer& pcm) {
  std::vector<std::vector<float>> channels(static_cast<size_t>(std::max(pcm.channels, 0)));
  for (size_t c = 0; c < channels.size(); ++c) {
    channels[c].resize(pcm.frames());
    for (size_t f = 0; f < pcm.frames(); ++f)
      channels[c][f] = static_cast<float>(pcm.At(f, static_cast<int>(c)));
  }
  return MomentaryMax(channels, pcm.sampleRate, 1.0 / 32767.0);
}

}  // namespace platform::audio
