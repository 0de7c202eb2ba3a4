// libebur128 (EBU R 128, after ITU-R BS.1770) as the audio tests' meter: integrated loudness, the
// momentary maximum and the true peak of float samples, interleaved.
#pragma once

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Synth.h"

namespace audiotest {

struct Meter {
  double integrated = -120.0;    // LUFS (gated)
  double momentaryMax = -120.0;  // LUFS: the loudest 400 ms window, stepped by 10 ms
  double truePeak = -120.0;      // dBTP
};

// Played once into silence: the momentary windows run from the one that ends with the first
// sample to the one that starts with the last, as the game's meter reads them.
inline Meter Measure(const std::vector<float>& interleaved, int channels,
                     double rate = platform::audio::kSampleRate) {
  std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> st(
      ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(rate),
                   EBUR128_MODE_I | EBUR128_MODE_M | EBUR128_MODE_TRUE_PEAK),
      [](ebur128_state* s) { ebur128_destroy(&s); });
  Meter m;
  if (!st) return m;
  const size_t ch = static_cast<size_t>(channels);
  std::vector<float> padded(interleaved);
  padded.resize(padded.size() + static_cast<size_t>(0.4 * rate) * ch, 0.0f);
  const size_t frames = padded.size() / ch;
  const size_t step = static_cast<size_t>(std::lround(rate * 0.01));
  bool any = false;
  for (size_t at = 0; at < frames; at += step) {
    const size_t n = std::min(step, frames - at);
    ebur128_add_frames_float(st.get(), padded.data() + at * ch, n);
    double momentary = 0.0;
    if (ebur128_loudness_momentary(st.get(), &momentary) == EBUR128_SUCCESS &&
        std::isfinite(momentary)) {
      m.momentaryMax = std::max(m.momentaryMax, momentary);
      any = true;
    }
  }
  if (!any) m.momentaryMax = -120.0;
  double integrated = 0.0;
  if (ebur128_loudness_global(st.get(), &integrated) == EBUR128_SUCCESS &&
      std::isfinite(integrated))
    m.integrated = integrated;
  double peak = 0.0;
  for (unsigned c = 0; c < static_cast<unsigned>(channels); ++c) {
    double p = 0.0;
    if (ebur128_true_peak(st.get(), c, &p) == EBUR128_SUCCESS) peak = std::max(peak, p);
  }
  m.truePeak = 20.0 * std::log10(std::max(peak, 1e-9));
  return m;
}

inline std::vector<float> Floats(const platform::audio::PcmBuffer& pcm) {
  std::vector<float> out(pcm.samples.size());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(pcm.samples[i] / 32767.0);
  return out;
}

inline Meter Measure(const platform::audio::PcmBuffer& pcm) {
  return Measure(Floats(pcm), pcm.channels, pcm.sampleRate);
}

}  // namespace audiotest
