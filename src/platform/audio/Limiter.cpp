#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

Limiter::Limiter(int sampleRate, int channels)
    : _channels(std::max(channels, 1)),
      _recover(1.0 - std::exp(-1.0 / (kLimiterRelease * std::max(sampleRate, 1)))) {}

double Limiter::Gain(double peak) {
  // Above the knee the output follows a curve that bends from the input's slope towards the
  // ceiling and never reaches it.
  double wanted = 1.0;
  if (peak > kLimiterKnee) {
    const double room = kLimiterCeiling - kLimiterKnee;
    wanted = (kLimiterKnee + room * std::tanh((peak - kLimiterKnee) / room)) / peak;
  }
  // Down at once, back up slowly.
  _gain = std::min(wanted, _gain + (1.0 - _gain) * _recover);
  // Closer to 1 than half a 16-bit step at full scale changes nothing: count it as back.
  if (_gain > 1.0 - 0.5 / 32767.0) _gain = 1.0;
  return _gain;
}

void Limiter::Process(int16_t* samples, size_t frames) {
  const size_t channels = static_cast<size_t>(_channels);
  for (size_t f = 0; f < frames; ++f) {
    int16_t* frame = samples + f * channels;
    int peak = 0;
    for (size_t c = 0; c < channels; ++c)
      peak = std::max(peak, std::abs(static_cast<int>(frame[c])));
    const double gain = Gain(peak / 32767.0);
    if (gain >= 1.0) continue;
    for (size_t c = 0; c < channels; ++c)
      frame[c] = static_cast<int16_t>(std::lround(frame[c] * gain));
  }
}

void Limiter::Process(float* samples, size_t frames) {
  const size_t channels = static_cast<size_t>(_channels);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * channels;
    double peak = 0.0;
    for (size_t c = 0; c < channels; ++c)
      peak = std::max(peak, std::fabs(static_cast<double>(frame[c])));
    const double gain = Gain(peak);
    if (gain >= 1.0) continue;
    for (size_t c = 0; c < channels; ++c)
      frame[c] = static_cast<float>(frame[c] * gain);
  }
}

}  // namespace platform::audio
