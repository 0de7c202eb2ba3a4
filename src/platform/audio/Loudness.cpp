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

double Lufs(double meanSquare) {
  if (!(meanSquare > 1e-12)) return kSilenceLufs;
  return std::max(kSilenceLufs, -0.691 + 10.0 * std::log10(meanSquare));
}

// Streams once through the channels (each K-weighted on its own, then their squares summed):
// the last window of squares is kept in a ring, so a long piece needs no copy of itself.
double MomentaryMax(const std::vector<const std::vector<float>*>& channels, double rate,
                    double scale) {
  if (channels.empty() || channels.front()->empty() || !(rate > 0.0)) return kSilenceLufs;
  const size_t frames = channels.front()->size();
  const size_t window = static_cast<size_t>(std::lround(kMomentaryWindow * rate));
  const size_t step = std::max<size_t>(1, static_cast<size_t>(std::lround(kMomentaryStep * rate)));
  // Windows end at `end` (exclusive), in samples counted from the first one, stepped from 1; the
  // silence before the start adds nothing, and after the last sample the filters ring on.
  const size_t length = frames + window;
  std::vector<KWeighting> filters(channels.size(), KWeighting(rate));
  std::vector<double> ring(window, 0.0);
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < length; ++i) {
    double square = 0.0;
    for (size_t c = 0; c < channels.size(); ++c) {
      const std::vector<float>& samples = *channels[c];
      const double x = i < samples.size() ? samples[i] * scale : 0.0;
      const double y = filters[c].Process(x);
      square += y * y;
    }
    double& slot = ring[i % window];
    sum += square - slot;
    slot = square;
    // Now and then summed afresh, so rounding cannot build up over a long piece.
    if (i % (64 * window) == 64 * window - 1) {
      sum = 0.0;
      for (double v : ring)
        sum += v;
    }
    const size_t end = i + 1;
    if ((end - 1) % step == 0) best = std::max(best, sum / static_cast<double>(window));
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
  std::vector<const std::vector<float>*> pointers;
  for (const std::vector<float>& c : channels)
    pointers.push_back(&c);
  return MomentaryMax(pointers, sampleRate, 1.0);
}

double MomentaryMaxLufs(const std::vector<const std::vector<float>*>& channels, double sampleRate) {
  return MomentaryMax(channels, sampleRate, 1.0);
}

double MomentaryMaxLufs(const PcmBuffer& pcm) {
  std::vector<std::vector<float>> channels(static_cast<size_t>(std::max(pcm.channels, 0)));
  for (size_t c = 0; c < channels.size(); ++c) {
    channels[c].resize(pcm.frames());
    for (size_t f = 0; f < pcm.frames(); ++f)
      channels[c][f] = static_cast<float>(pcm.At(f, static_cast<int>(c)));
  }
  std::vector<const std::vector<float>*> pointers;
  for (const std::vector<float>& c : channels)
    pointers.push_back(&c);
  return MomentaryMax(pointers, pcm.sampleRate, 1.0 / 32767.0);
}

}  // namespace platform::audio
