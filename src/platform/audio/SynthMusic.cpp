#include "platform/audio/SynthMusic.h"

#include <array>
#include <cmath>

#include "platform/audio/Voices.h"

namespace platform::audio {

namespace {

using dsp::Attack;
using dsp::Decay;
using dsp::Track;

constexpr int kBars = 8;
constexpr int kBeatsPerBar = 4;

struct Chord {
  int root;      // bass root, MIDI, octave 2
  int notes[3];  // voicing around middle C
};

// C G Am F C G F G: the last G leads back into the first C when the loop wraps.
constexpr Chord kChords[kBars] = {
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}},
    {36, {60, 64, 67}}, {43, {59, 62, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}},
};

struct Note {
  int bar;
  double beat, length;  // in beats
  int midi;
};

constexpr Note kMelody[] = {
    {0, 0, .5, 76},   {0, .5, .5, 79},  {0, 1, 1, 84},    {0, 2, .5, 79},  {0, 2.5, .5, 76},
    {0, 3, 1, 79},    {1, 0, .5, 74},   {1, .5, .5, 79},  {1, 1, 1, 83},   {1, 2, .5, 81},
    {1, 2.5, .5, 79}, {1, 3, 1, 74},    {2, 0, .5, 72},   {2, .5, .5, 76}, {2, 1, 1, 81},
    {2, 2, .5, 79},   {2, 2.5, .5, 76}, {2, 3, 1, 72},    {3, 0, 1, 77},   {3, 1, 1, 81},
    {3, 2, 1, 84},    {3, 3, .5, 81},   {3, 3.5, .5, 79}, {4, 0, .5, 76},  {4, .5, .5, 79},
    {4, 1, 1, 84},    {4, 2, .5, 86},   {4, 2.5, .5, 84}, {4, 3, 1, 79},   {5, 0, 1, 83},
    {5, 1, .5, 86},   {5, 1.5, .5, 83}, {5, 2, 1, 79},    {5, 3, 1, 74},   {6, 0, .5, 81},
    {6, .5, .5, 79},  {6, 1, .5, 77},   {6, 1.5, .5, 81}, {6, 2, 1, 84},   {6, 3, 1, 81},
    {7, 0, 1, 79},    {7, 1, .5, 77},   {7, 1.5, .5, 76}, {7, 2, 2, 74},
};

// A round, plucked bass: sine with a little second and third harmonic.
void Bass(Track& track, double start, double hold, int midi) {
  const double rate = track.rate();
  const double hz = dsp::Midi(midi);
  double phase = 0.0;
  track.Add(start, hold + 0.05, [=](double t) mutable {
    double env = dsp::Gate(t, 0.004, hold, 0.05) * (0.55 + 0.45 * Decay(t, 0.12));
    double v = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
    phase += dsp::kTwoPi * hz / rate;
    if (phase > dsp::kTwoPi) phase -= dsp::kTwoPi;
    return env * v;
  });
}

// A soft electric-piano pluck for the off-beat chords.
void Pluck(Track& track, double start, double hold, int midi) {
  const double rate = track.rate();
  const double hz = dsp::Midi(midi);
  double phase = 0.0;
  track.Add(start, hold + 0.05, [=](double t) mutable {
    double env = dsp::Gate(t, 0.003, hold, 0.05) * Decay(t, 0.11);
    double v = std::sin(phase) + 0.25 * std::sin(2.0 * phase) * Decay(t, 0.04) +
               0.08 * std::sin(3.0 * phase);
    phase += dsp::kTwoPi * hz / rate;
    if (phase > dsp::kTwoPi) phase -= dsp::kTwoPi;
    return env * v;
  });
}

// A quiet, slightly detuned pad that holds the chord under the bar.
void Pad(Track& track, double start, double hold, int midi) {
  const double rate = track.rate();
  const double hz = dsp::Midi(midi);
  dsp::Osc a, b;
  track.Add(start, hold + 0.3, [=](double t) mutable {
    double env = dsp::Gate(t, 0.15, hold, 0.3);
    return env * (a.Sine(hz * 1.0017, rate) + b.Sine(hz * 0.9983, rate));
  });
}

// The lead: a mellow square-ish tone (odd harmonics, a touch of even, rolled off), with a little
// vibrato on long notes.
void Lead(Track& track, double start, double hold, int midi) {
  const double rate = track.rate();
  const double hz = dsp::Midi(midi);
  const int count = std::max(1, std::min(9, static_cast<int>(0.42 * rate / hz)));
  std::array<double, 9> weights{};
  for (int k = 1; k <= 9; ++k)
    weights[k - 1] = (k % 2 == 1 ? 1.0 : 0.15) / k * std::exp(-(k - 1) / 4.0);
  double phase = 0.0;
  track.Add(start, hold + 0.06, [=](double t) mutable {
    double env = dsp::Gate(t, 0.006, hold, 0.06) * (0.7 + 0.3 * Decay(t, 0.08));
    double vibrato = 1.0 + 0.003 * Attack(t - 0.18, 0.15) * std::sin(dsp::kTwoPi * 5.5 * t);
    double v = voices::Harmonics(phase, count, [&](int k) { return weights[k - 1]; });
    phase += dsp::kTwoPi * hz * vibrato / rate;
    if (phase > dsp::kTwoPi) phase -= dsp::kTwoPi;
    return env * v;
  });
}

// Adds `source` into `target` with a gain, `delay` samples late, wrapping around.
void AddWrapped(std::vector<float>& target, const std::vector<float>& source, double gain,
                size_t delay) {
  const size_t n = target.size();
  for (size_t i = 0; i < n; ++i)
    target[(i + delay) % n] += static_cast<float>(gain * source[i]);
}

// Equal-power pan: -1 left, 0 centre, +1 right.
void Pan(Track& left, Track& right, const Track& stem, double gain, double pan) {
  double angle = (pan + 1.0) * dsp::kPi / 4.0;
  AddWrapped(left.samples, stem.samples, gain * std::cos(angle), 0);
  AddWrapped(right.samples, stem.samples, gain * std::sin(angle), 0);
}

}  // namespace

void RenderMusic(Track& left, Track& right, uint32_t seed) {
  const size_t frames = left.samples.size();
  const double rate = left.rate();
  const double beat = left.seconds() / (kBars * kBeatsPerBar);
  const double bar = beat * kBeatsPerBar;
  dsp::Noise noise(seed);

  Track drums(frames, rate, true), hats(frames, rate, true), bass(frames, rate, true),
      chords(frames, rate, true), pad(frames, rate, true), lead(frames, rate, true);

  for (int b = 0; b < kBars; ++b) {
    const double at = b * bar;
    const Chord& c = kChords[b];
    // Bass: root, fifth, octave, fifth.
    const int line[4] = {c.root, c.root + 7, c.root + 12, c.root + 7};
    for (int q = 0; q < 4; ++q)
      Bass(bass, at + q * beat, 0.85 * beat, line[q]);
    // Chords on the off-beats, a pad under the whole bar.
    for (int q = 0; q < 4; ++q)
      for (int n : c.notes)
        Pluck(chords, at + (q + 0.5) * beat, 0.3 * beat, n);
    for (int n : c.notes)
      Pad(pad, at, bar - 0.15 * beat, n - 12);
    // Drums: kick on 1 and 3, a light snare on 2 and 4, hats on every eighth.
    for (int q = 0; q < 4; ++q) {
      const double when = at + q * beat;
      if (q % 2 == 0) {
        voices::Thump(drums, when, 115.0, 48.0, 0.025, 0.085, 0.55);
      } else {
        voices::BandNoise(
            drums, noise, when, 0.25, 0.8, 0.35,
            [](double t) { return Attack(t, 0.001) * Decay(t, 0.045); },
            [](double) { return 1900.0; });
        voices::Thump(drums, when, 230.0, 185.0, 0.02, 0.04, 0.18);
      }
      for (int e = 0; e < 2; ++e)
        voices::HighNoise(hats, noise, when + e * 0.5 * beat, 0.12, 7000.0, e ? 0.16 : 0.09,
                          [](double t) { return Attack(t, 0.0007) * Decay(t, 0.017); });
    }
  }
  for (const Note& n : kMelody)
    Lead(lead, n.bar * bar + n.beat * beat, 0.88 * n.length * beat, n.midi);

  Pan(left, right, drums, 1.0, 0.0);
  Pan(left, right, hats, 1.0, 0.35);
  Pan(left, right, bass, 0.5, 0.0);
  Pan(left, right, chords, 0.11, -0.4);
  Pan(left, right, pad, 0.045, 0.0);
  Pan(left, right, lead, 0.3, 0.12);
  // A dotted-eighth echo of the lead, bouncing left then right.
  const size_t echo = static_cast<size_t>(std::lround(0.75 * beat * rate));
  AddWrapped(left.samples, lead.samples, 0.3 * 0.32, echo % frames);
  AddWrapped(right.samples, lead.samples, 0.3 * 0.16, (2 * echo) % frames);
}

}  // namespace platform::audio
