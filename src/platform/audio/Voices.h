// Instrument voices shared by the effects and the music: each adds one note to a track.
// Internal to src/platform/audio.
#pragma once

#include <initializer_list>

#include "platform/audio/Dsp.h"

namespace platform::audio::voices {

// Sum of sin(k * phase) * weight(k) for k = 1..count, by the Chebyshev recurrence (one sin and
// one cos per sample instead of one sin per harmonic).
template <class Weight>
double Harmonics(double phase, int count, Weight&& weight) {
  double s1 = std::sin(phase);
  double c2 = 2.0 * std::cos(phase);
  double prev = 0.0, cur = s1, sum = 0.0;
  for (int k = 1; k <= count; ++k) {
    sum += cur * weight(k);
    double next = c2 * cur - prev;
    prev = cur;
    cur = next;
  }
  return sum;
}

// A brass-like note: a band-limited sawtooth whose upper harmonics open with the attack.
// `hold` is how long the note sounds before its release.
inline void Brass(dsp::Track& track, double start, double hold, double midi, double amp,
                  double brightness, double release = 0.12) {
  const double rate = track.rate();
  const double hz = dsp::Midi(midi);
  const int count = std::max(1, std::min(28, static_cast<int>(0.42 * rate / hz)));
  double phase = 0.0;
  track.Add(
      start, hold + release,
      [=](double t) mutable {
        double open = dsp::Attack(t, 0.05) * (0.55 + 0.45 * dsp::Decay(t, 0.35));
        double spread = 1.0 + brightness * open;
        double vibrato = 1.0 + 0.004 * dsp::Attack(t - 0.25, 0.2) * std::sin(dsp::kTwoPi * 5.2 * t);
        // Harmonic k weighs r^(k-1) / k: a sawtooth rolled off by how open the note is.
        const double r = std::exp(-1.0 / spread);
        double w = 1.0;
        double v = Harmonics(phase, count, [&](int k) {
          double out = w / k;
          w *= r;
          return out;
        });
        phase += dsp::kTwoPi * hz * vibrato / rate;
        if (phase > dsp::kTwoPi) phase -= dsp::kTwoPi;
        double env = dsp::Gate(t, 0.018, hold, release) * (0.8 + 0.2 * dsp::Decay(t, 0.08));
        return env * v;
      },
      amp);
}

struct Partial {
  double ratio, amp, tau;
};

// A struck, ringing tone: sine partials at `ratio` times `hz`, each with its own decay.
inline void Struck(dsp::Track& track, double start, double hz, double amp,
                   std::initializer_list<Partial> partials, double attack = 0.0015) {
  const double rate = track.rate();
  for (const Partial& p : partials) {
    if (hz * p.ratio >= 0.45 * rate) continue;
    dsp::Osc osc;
    const double f = hz * p.ratio;
    track.Add(
        start, p.tau * 7.0,
        [=](double t) mutable {
          return dsp::Attack(t, attack) * dsp::Decay(t, p.tau) * osc.Sine(f, rate);
        },
        amp * p.amp);
  }
}

// A bell for chimes: mostly harmonic partials with a slightly sharp, quickly fading top.
inline void Bell(dsp::Track& track, double start, double midi, double amp, double length = 1.0) {
  Struck(track, start, dsp::Midi(midi), amp,
         {{1.0, 1.0, 0.32 * length},
          {2.0, 0.45, 0.2 * length},
          {3.01, 0.22, 0.12 * length},
          {4.16, 0.12, 0.07 * length},
          {5.43, 0.07, 0.045 * length}},
         0.002);
}

// Noise through a band-pass filter, shaped by `env(t)`; `hz(t)` gives the centre.
template <class Env, class Hz>
void BandNoise(dsp::Track& track, dsp::Noise& noise, double start, double duration, double q,
               double amp, Env env, Hz hz) {
  const double rate = track.rate();
  dsp::Svf svf;
  track.Add(
      start, duration,
      [&, env, hz, q, rate](double t) mutable {
        svf.Set(hz(t), q, rate);
        return env(t) * svf.Process(noise.White()).band;
      },
      amp);
}

// Noise through a high-pass filter at `hz`, shaped by `env(t)`.
template <class Env>
void HighNoise(dsp::Track& track, dsp::Noise& noise, double start, double duration, double hz,
               double amp, Env env) {
  const double rate = track.rate();
  dsp::Svf svf;
  svf.Set(hz, 0.7, rate);
  track.Add(
      start, duration,
      [&, env](double t) mutable { return env(t) * svf.Process(noise.White()).high; }, amp);
}

// Noise through a low-pass filter whose cutoff `hz(t)` may move, shaped by `env(t)`.
template <class Env, class Hz>
void LowNoise(dsp::Track& track, dsp::Noise& noise, double start, double duration, double q,
              double amp, Env env, Hz hz) {
  const double rate = track.rate();
  dsp::Svf svf;
  track.Add(
      start, duration,
      [&, env, hz, q, rate](double t) mutable {
        svf.Set(hz(t), q, rate);
        return env(t) * svf.Process(noise.White()).low;
      },
      amp);
}

// A drum-like thump: a sine whose pitch falls from `fromHz` to `toHz`.
inline void Thump(dsp::Track& track, double start, double fromHz, double toHz, double drop,
                  double tau, double amp) {
  const double rate = track.rate();
  dsp::Osc osc;
  track.Add(
      start, tau * 7.0,
      [=](double t) mutable {
        double hz = toHz + (fromHz - toHz) * dsp::Decay(t, drop);
        return dsp::Attack(t, 0.001) * dsp::Decay(t, tau) * osc.Sine(hz, rate);
      },
      amp);
}

}  // namespace platform::audio::voices
