// The last guard on the mixed output: a peak limiter without look-ahead, run on every block the
// mixer hands to the sound device. The clips are levelled so that what overlaps in play stays
// under kLimiterKnee, where the limiter passes every sample unchanged; a rarer pile-up above it is
// turned down at once along a soft curve that never reaches kLimiterCeiling, and the gain comes
// back over kLimiterRelease. Pure code without SDL; one limiter per stream, used by one thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::audio {

inline constexpr double kLimiterKnee = 0.8913;     // -1 dBFS
inline constexpr double kLimiterCeiling = 0.9441;  // -0.5 dBFS
inline constexpr double kLimiterRelease = 0.05;    // seconds

class Limiter {
 public:
  Limiter(int sampleRate, int channels);

  // Limits interleaved frames in place (full scale is 32767 or 1.0).
  void Process(int16_t* samples, size_t frames);
  void Process(float* samples, size_t frames);

  // The gain applied to the last frame (1 when nothing was limited).
  double gain() const { return _gain; }

 private:
  // The gain for a frame whose loudest sample is `peak` (of full scale).
  double Gain(double peak);

  int _channels;
  double _recover;  // share of the way back to 1 per frame
  double _gain = 1.0;
};

}  // namespace platform::audio
