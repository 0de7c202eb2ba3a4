// Loudness as people hear it, after ITU-R BS.1770: the samples pass the K-weighting filter (a high
// shelf of about +4 dB above 2 kHz, then a high-pass at 38 Hz) and their mean square over a
// window is read as LUFS (-0.691 + 10 log10 of the sum over channels). The mixer levels the clips
// by it, so a short hit and a long chord sound equally loud. Pure code without SDL.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/Synth.h"

namespace platform::audio {

// The momentary window and the step the meter moves it by, in seconds.
inline constexpr double kMomentaryWindow = 0.4;
inline constexpr double kMomentaryStep = 0.01;
// What a meter reads for silence.
inline constexpr double kSilenceLufs = -120.0;

// One second-order section in direct form I: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct Biquad {
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;

  double Process(double x) {
    double y = b0 * x + b1 * _x1 + b2 * _x2 - a1 * _y1 - a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
  }

 private:
  double _x1 = 0.0, _x2 = 0.0, _y1 = 0.0, _y2 = 0.0;
};

// The two stages of the K-weighting filter, made for `sampleRate` from their analogue
// prototypes (at 48 kHz they are the coefficients BS.1770 lists).
class KWeighting {
 public:
  explicit KWeighting(double sampleRate);
  double Process(double x) { return _highPass.Process(_shelf.Process(x)); }
  const Biquad& shelf() const { return _shelf; }
  const Biquad& highPass() const { return _highPass; }

 private:
  Biquad _shelf, _highPass;
};

// The highest momentary loudness (LUFS) of `channels` (all the same length, weight 1 each) played
// once into silence: every 400 ms window stepped by 10 ms, from the one that ends with the first
// sample to the one that starts with the last. kSilenceLufs for silence or no samples.
double MomentaryMaxLufs(std::span<const std::vector<float>> channels, double sampleRate);
// The same for channels held elsewhere (the synthesiser's tracks, measured where they are).
double MomentaryMaxLufs(const std::vector<const std::vector<float>*>& channels, double sampleRate);
// The same for 16-bit samples (full scale 32767).
double MomentaryMaxLufs(const PcmBuffer& pcm);

}  // namespace platform::audio
