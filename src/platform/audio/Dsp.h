// Small building blocks for the sound synthesiser: a noise source, a filter, envelopes and a
// buffer that voices are added into. Internal to src/platform/audio.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace platform::audio::dsp {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// The frequency of a MIDI note (69 = A4 = 440 Hz).
inline double Midi(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A stable seed per name (FNV-1a), so each clip has its own but repeatable noise.
inline uint32_t SeedOf(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h ? h : 1u;
}

// xorshift32: fast, deterministic, good enough for audio noise.
class Noise {
 public:
  explicit Noise(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next()) / 4294967296.0; }
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // White noise in [-1, 1).
  double White() { return 2.0 * Uniform() - 1.0; }

 private:
  uint32_t _state;
};

// A state-variable filter (trapezoidal, stays stable while its cutoff moves every sample).
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  void Set(double cutoffHz, double q, double sampleRate) {
    double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    double g = std::tan(kPi * fc / sampleRate);
    _k = 1.0 / std::max(q, 0.05);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
  }
  Out Process(double x) {
    double v3 = x - _ic2;
    double v1 = _a1 * _ic1 + _a2 * v3;
    double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    return {v2, v1, x - _k * v1 - v2};
  }

 private:
  double _k = 1.0, _a1 = 0.0, _a2 = 0.0, _a3 = 0.0;
  double _ic1 = 0.0, _ic2 = 0.0;
};

// Exponential decay with time constant tau (seconds).
inline double Decay(double t, double tau) {
  return std::exp(-t / tau);
}

// 0 -> 1 over `attack` seconds along a half cosine; 1 after.
inline double Attack(double t, double attack) {
  if (t >= attack) return 1.0;
  if (t <= 0.0) return 0.0;
  return 0.5 - 0.5 * std::cos(kPi * t / attack);
}

// Attack, then 1 until `gate`, then a half-cosine release to 0 over `release`.
inline double Gate(double t, double attack, double gate, double release) {
  double a = Attack(t, attack);
  if (t <= gate) return a;
  double r = (t - gate) / release;
  return r >= 1.0 ? 0.0 : a * (0.5 + 0.5 * std::cos(kPi * r));
}

// One channel of float samples. Voices are added at a start time; in a looping track a voice that
// runs past the end wraps around to the start, so the loop joins without a seam.
class Track {
 public:
  Track(size_t frames, double sampleRate, bool wrap)
      : samples(frames, 0.0f), _rate(sampleRate), _wrap(wrap) {}

  double rate() const { return _rate; }
  double seconds() const { return static_cast<double>(samples.size()) / _rate; }

  // Adds `voice(t)` for t = 0, 1/rate, ... while t < duration, starting at `start` seconds.
  // The voice is called in time order, so it may keep state (phase, filters).
  template <class Voice>
  void Add(double start, double duration, Voice&& voice, double gain = 1.0) {
    if (samples.empty() || duration <= 0.0) return;
    const long n = static_cast<long>(samples.size());
    long first = std::lround(start * _rate);
    long count = static_cast<long>(std::ceil(duration * _rate));
    if (_wrap) count = std::min(count, n);  // a voice never overlaps itself
    for (long i = 0; i < count; ++i) {
      long at = first + i;
      if (_wrap) {
        at %= n;
        if (at < 0) at += n;
      } else if (at < 0) {
        continue;
      } else if (at >= n) {
        break;
      }
      double t = static_cast<double>(i) / _rate;
      samples[static_cast<size_t>(at)] += static_cast<float>(gain * voice(t));
    }
  }

  std::vector<float> samples;

 private:
  double _rate;
  bool _wrap;
};

// A sine oscillator whose frequency may change per sample; starts at phase 0 (value 0).
class Osc {
 public:
  double Sine(double hz, double rate) {
    double v = std::sin(_phase);
    Advance(hz, rate);
    return v;
  }
  double phase() const { return _phase; }
  void Advance(double hz, double rate) {
    _phase += kTwoPi * hz / rate;
    if (_phase > kTwoPi) _phase -= kTwoPi;
  }

 private:
  double _phase = 0.0;
};

}  // namespace platform::audio::dsp
