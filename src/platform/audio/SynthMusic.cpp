#include "platform/audio/SynthMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/Voices.h"

namespace platform::audio {

namespace {

using dsp::Attack;
using dsp::Decay;
using dsp::Track;

constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerPhrase = 4;

struct Chord {
  int root;      // bass root, MIDI, octave 2
  int notes[3];  // voicing around middle C
};

// Four-bar progressions, in C; a phrase plays one of them, maybe moved up (PhrasePlan::shift).
constexpr Chord kC{36, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {57, 60, 64}},
    kF{41, {57, 60, 65}}, kDm{38, {57, 62, 65}}, kEm{40, {59, 64, 67}}, kE{40, {59, 64, 68}};
constexpr Chord kProgressions[][kBarsPerPhrase] = {
    {kC, kG, kAm, kF},    // 0: the home theme
    {kC, kG, kF, kG},     // 1
    {kAm, kF, kC, kG},    // 2
    {kF, kG, kEm, kAm},   // 3
    {kDm, kG, kC, kAm},   // 4
    {kAm, kDm, kE, kAm},  // 5: the boss's minor turn
    {kAm, kF, kDm, kE},   // 6
};

// How one phrase is played.
struct PhrasePlan {
  int progression;
  int shift;  // semitones up
  int drums;  // 0 none, 1 light, 2 full, 3 driving (eighth-note kick and open hats)
  bool lead;  // the tune plays
  bool arp;   // the bright arpeggio over it
  int melodySeed;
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
  // Harmonics up to 6 kHz, where small speakers still play and the tune is heard.
  const int count = std::max(1, std::min(9, static_cast<int>(6000.0 / hz)));
  std::array<double, 9> weights{};
  for (int k = 1; k <= 9; ++k)
    weights[k - 1] = (k % 2 == 1 ? 1.0 : 0.3) / k * std::exp(-(k - 1) / 9.0);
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

// The bright arpeggio: a plucked tone with harmonics up to 6 kHz, so the tune has presence on
// small speakers that play little under 300 Hz.
void Arp(Track& track, double start, double hold, int midi) {
  const double rate = track.rate();
  const double hz = dsp::Midi(midi);
  const int count = std::max(1, std::min(12, static_cast<int>(6000.0 / hz)));
  double phase = 0.0;
  track.Add(start, hold + 0.04, [=](double t) mutable {
    double env = dsp::Gate(t, 0.002, hold, 0.04) * Decay(t, 0.07);
    double v = voices::Harmonics(phase, count, [](int k) { return 1.0 / k; });
    phase += dsp::kTwoPi * hz / rate;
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

struct Step {
  double beat, length;
};
// One bar of the tune's rhythm, in beats.
constexpr int kRhythms = 6;
constexpr Step kRhythm[kRhythms][5] = {
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {-1, 0}},       {{0, .5}, {.5, .5}, {1, 1}, {2, 1}, {3, 1}},
    {{0, 1}, {1, .5}, {1.5, .5}, {2, 2}, {-1, 0}},   {{0, 1.5}, {1.5, .5}, {2, 1}, {3, 1}, {-1, 0}},
    {{0, .5}, {.5, .5}, {1, .5}, {1.5, .5}, {2, 2}}, {{0, 2}, {2, 1}, {3, 1}, {-1, 0}, {-1, 0}},
};
// The C major scale, in semitones over C.
constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};

// A phrase of the tune over its four chords, made up from `seed`: chord tones on the strong
// beats, steps of the scale between, in the octave over C5.
void Melody(Track& lead, double at, double beat, const Chord* chords, int shift, uint32_t seed) {
  dsp::Noise pick(seed);
  int degree = 14 + static_cast<int>(pick.Uniform() * 3.0);  // scale steps over C3
  auto pitch = [](int d) { return 36 + 12 * (d / 7) + kScale[d % 7]; };
  for (int b = 0; b < kBarsPerPhrase; ++b) {
    const Step* rhythm = kRhythm[static_cast<int>(pick.Uniform() * kRhythms)];
    const Chord& c = chords[b];
    for (int n = 0; n < 5 && rhythm[n].beat >= 0.0; ++n) {
      const bool strong = rhythm[n].beat == 0.0 || rhythm[n].beat == 2.0;
      int step = static_cast<int>(pick.Uniform() * 5.0) - 2;  // -2..2
      degree = std::clamp(degree + step, 12, 22);
      if (strong) {
        // The nearest chord tone.
        for (int d = 0; d < 4; ++d) {
          const int up = pitch(degree + d) % 12, down = pitch(degree - d) % 12;
          bool hitUp = false, hitDown = false;
          for (int note : c.notes) {
            hitUp = hitUp || note % 12 == up;
            hitDown = hitDown || note % 12 == down;
          }
          if (hitUp) {
            degree += d;
            break;
          }
          if (hitDown) {
            degree -= d;
            break;
          }
        }
      }
      Lead(lead, at + (b * kBeatsPerBar + rhythm[n].beat) * beat, 0.88 * rhythm[n].length * beat,
           pitch(degree) + shift);
    }
  }
}

// The three pieces, phrase by phrase: sections that come back changed (another tune, another key,
// the drums thinned or driven), so none repeats before its end.
const std::vector<PhrasePlan>& PlanOf(MusicPiece piece) {
  static const std::vector<PhrasePlan> home{
      {0, 0, 1, true, false, 1}, {0, 0, 2, true, false, 2}, {2, 0, 2, true, true, 3},
      {1, 0, 2, true, true, 4},  {3, 0, 1, false, true, 5}, {4, 0, 2, true, false, 6},
      {0, 2, 2, true, true, 7},  {2, 2, 2, true, true, 8},  {1, 2, 1, false, true, 9},
      {3, 0, 2, true, true, 10}, {0, 0, 2, true, true, 11}, {1, 0, 1, true, false, 12},
  };
  static const std::vector<PhrasePlan> run{
      {1, 0, 2, true, true, 21},  {0, 0, 3, true, true, 22},  {2, 0, 3, true, true, 23},
      {3, 0, 2, false, true, 24}, {1, 5, 3, true, true, 25},  {0, 5, 3, true, true, 26},
      {4, 5, 2, true, false, 27}, {2, 0, 1, false, true, 28}, {1, 0, 3, true, true, 29},
      {3, 2, 3, true, true, 30},  {0, 2, 3, true, true, 31},  {4, 0, 2, true, true, 32},
      {1, 0, 3, true, false, 33},
  };
  static const std::vector<PhrasePlan> boss{
      {5, 0, 3, true, true, 41},  {6, 0, 3, true, true, 42}, {5, 0, 2, false, true, 43},
      {2, 0, 3, true, true, 44},  {5, 1, 3, true, true, 45}, {6, 1, 3, true, true, 46},
      {2, 1, 1, false, true, 47}, {5, 3, 3, true, true, 48}, {6, 3, 3, true, false, 49},
      {5, 0, 2, true, true, 50},  {2, 0, 3, true, true, 51}, {6, 0, 3, true, true, 52},
      {5, 0, 1, false, true, 53}, {6, 0, 3, true, true, 54},
  };
  return piece == MusicPiece::Home ? home : piece == MusicPiece::Run ? run : boss;
}

// A high shelf, +kPresenceDb from about 3 kHz up: the mix's presence on small speakers. Run once
// over the loop's last second first, so the filter enters the start as it leaves the end and the
// join stays seamless.
constexpr double kPresenceDb = 9.0;
constexpr double kPresenceHz = 3000.0;

void Presence(Track& track) {
  const double rate = track.rate();
  const double a = std::pow(10.0, kPresenceDb / 40.0);
  const double w = dsp::kTwoPi * kPresenceHz / rate;
  const double alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
  const double c = std::cos(w), sa = 2.0 * std::sqrt(a) * alpha;
  const double a0 = (a + 1.0) - (a - 1.0) * c + sa;
  const double b0 = a * ((a + 1.0) + (a - 1.0) * c + sa) / a0;
  const double b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * c) / a0;
  const double b2 = a * ((a + 1.0) + (a - 1.0) * c - sa) / a0;
  const double a1 = 2.0 * ((a - 1.0) - (a + 1.0) * c) / a0;
  const double a2 = ((a + 1.0) - (a - 1.0) * c - sa) / a0;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  auto step = [&](double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  };
  std::vector<float>& s = track.samples;
  const size_t warm = std::min(s.size(), static_cast<size_t>(rate));
  for (size_t i = s.size() - warm; i < s.size(); ++i)
    step(s[i]);
  for (float& v : s)
    v = static_cast<float>(step(v));
}

}  // namespace

int MusicBars(MusicPiece piece) {
  return static_cast<int>(PlanOf(piece).size()) * kBarsPerPhrase;
}

void RenderMusic(Track& left, Track& right, uint32_t seed, MusicPiece piece) {
  const size_t frames = left.samples.size();
  const double rate = left.rate();
  const std::vector<PhrasePlan>& plan = PlanOf(piece);
  const double beat = left.seconds() / (MusicBars(piece) * kBeatsPerBar);
  const double bar = beat * kBeatsPerBar;
  dsp::Noise noise(seed);

  // One stem at a time into `stem`, then panned into the mix.
  Track stem(frames, rate, true);
  auto mix = [&](double gain, double pan) {
    Pan(left, right, stem, gain, pan);
    std::fill(stem.samples.begin(), stem.samples.end(), 0.0f);
  };
  auto eachBar = [&](auto&& play) {
    for (size_t p = 0; p < plan.size(); ++p)
      for (int b = 0; b < kBarsPerPhrase; ++b) {
        Chord c = kProgressions[plan[p].progression][b];
        c.root += plan[p].shift;
        for (int& n : c.notes)
          n += plan[p].shift;
        play(plan[p], c, (static_cast<double>(p) * kBarsPerPhrase + b) * bar, b);
      }
  };

  // Drums: kick on 1 and 3 (every beat when driving), a snare on 2 and 4, a fill at the end of a
  // phrase.
  eachBar([&](const PhrasePlan& p, const Chord&, double at, int b) {
    if (p.drums == 0) return;
    for (int q = 0; q < 4; ++q) {
      const double when = at + q * beat;
      if (q % 2 == 0 || p.drums == 3) {
        voices::Thump(stem, when, 115.0, 48.0, 0.025, 0.085, q % 2 == 0 ? 0.55 : 0.4);
      } else if (p.drums >= 2) {
        voices::BandNoise(
            stem, noise, when, 0.25, 0.8, 0.35,
            [](double t) { return Attack(t, 0.001) * Decay(t, 0.045); },
            [](double) { return 1900.0; });
        voices::Thump(stem, when, 230.0, 185.0, 0.02, 0.04, 0.18);
      }
    }
    if (b == kBarsPerPhrase - 1 && p.drums >= 2)
      for (int e = 0; e < 4; ++e)
        voices::BandNoise(
            stem, noise, at + (3.0 + 0.25 * e) * beat, 0.15, 0.9, 0.2 + 0.05 * e,
            [](double t) { return Attack(t, 0.001) * Decay(t, 0.03); },
            [e](double) { return 1500.0 + 250.0 * e; });
  });
  mix(1.0, 0.0);
  // Hats on the eighths and a shaker on the sixteenths: the air over the mix.
  eachBar([&](const PhrasePlan& p, const Chord&, double at, int) {
    if (p.drums == 0) return;
    for (int e = 0; e < 8; ++e)
      voices::HighNoise(stem, noise, at + e * 0.5 * beat, 0.12, 7000.0, e % 2 ? 0.16 : 0.09,
                        [open = p.drums == 3 && e % 2](double t) {
                          return Attack(t, 0.0007) * Decay(t, open ? 0.05 : 0.017);
                        });
    if (p.drums >= 2)
      for (int x = 0; x < 16; ++x)
        voices::BandNoise(
            stem, noise, at + x * 0.25 * beat, 0.06, 2.0, x % 4 == 2 ? 0.12 : 0.07,
            [](double t) { return Attack(t, 0.002) * Decay(t, 0.012); },
            [](double) { return 5200.0; });
  });
  mix(2.2, 0.35);
  // Bass: root, fifth, octave, fifth; eighths when driving.
  eachBar([&](const PhrasePlan& p, const Chord& c, double at, int) {
    const int line[4] = {c.root, c.root + 7, c.root + 12, c.root + 7};
    const int per = p.drums == 3 ? 2 : 1;
    for (int q = 0; q < 4 * per; ++q)
      Bass(stem, at + q * beat / per, 0.85 * beat / per, line[q / per]);
  });
  mix(0.4, 0.0);
  // Chords on the off-beats.
  eachBar([&](const PhrasePlan&, const Chord& c, double at, int) {
    for (int q = 0; q < 4; ++q)
      for (int n : c.notes)
        Pluck(stem, at + (q + 0.5) * beat, 0.3 * beat, n);
  });
  mix(0.11, -0.4);
  // A pad under the whole bar.
  eachBar([&](const PhrasePlan&, const Chord& c, double at, int) {
    for (int n : c.notes)
      Pad(stem, at, bar - 0.15 * beat, n - 12);
  });
  mix(0.045, 0.0);
  // The arpeggio two octaves over the chord, in sixteenths.
  eachBar([&](const PhrasePlan& p, const Chord& c, double at, int) {
    if (!p.arp) return;
    const int order[4] = {0, 1, 2, 1};
    for (int x = 0; x < 16; ++x)
      Arp(stem, at + x * 0.25 * beat, 0.2 * beat, c.notes[order[x % 4]] + 12);
  });
  mix(0.24, -0.25);
  // The tune, with its echo.
  Track& lead = stem;
  for (size_t p = 0; p < plan.size(); ++p) {
    if (!plan[p].lead) continue;
    Chord chords[kBarsPerPhrase];
    for (int b = 0; b < kBarsPerPhrase; ++b) {
      chords[b] = kProgressions[plan[p].progression][b];
      for (int& n : chords[b].notes)
        n += plan[p].shift;
    }
    Melody(lead, static_cast<double>(p) * kBarsPerPhrase * bar, beat, chords, plan[p].shift,
           seed ^ static_cast<uint32_t>(plan[p].melodySeed * 2654435761u));
  }
  Pan(left, right, lead, 0.3, 0.12);
  // A dotted-eighth echo of the lead, bouncing left then right.
  const size_t echo = static_cast<size_t>(std::lround(0.75 * beat * rate));
  AddWrapped(left.samples, lead.samples, 0.3 * 0.32, echo % frames);
  AddWrapped(right.samples, lead.samples, 0.3 * 0.16, (2 * echo) % frames);
  Presence(left);
  Presence(right);
}

}  // namespace platform::audio
