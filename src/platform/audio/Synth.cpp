#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/Loudness.h"
#include "platform/audio/SynthMusic.h"
#include "platform/audio/Voices.h"

namespace platform::audio {

namespace {

using dsp::Attack;
using dsp::Decay;
using dsp::Track;

constexpr double kMaxSeconds = 120.0;
constexpr double kBlipSeconds = 0.12;
constexpr double kFadeInSeconds = 0.0015;
constexpr double kFadeOutSeconds = 0.06;  // at most a tenth of the clip

struct Design {
  std::string_view name;
  double seconds;   // the sound's own length
  double loudness;  // dB above kEffectLoudness
};

constexpr std::array<Design, 15> kDesigns{{
    {"throw", 0.25, -2.0},  // under the knock it leads to
    {"wood_hit", 0.3, 0.0},
    {"last_hit", 0.6, 3.0},   // the log breaks: the stage is won
    {"knife_hit", 0.5, 3.0},  // the run is over
    {"apple_hit", 0.35, 0.0},
    {"button", 0.12, -3.0},  // clicks and the countdown stay in the background
    {"tick", 1.0, -3.0},
    {"boss_start", 1.6, 3.0},  // the boss stingers announce a stage
    {"boss_end", 1.6, 3.0},
    {"unlock", 0.9, 0.0},
    {"gift", 1.2, 0.0},
    {"achievement", 1.0, 0.0},  // a reward, as loud as the unlock and the gift
    // The pieces (their loudness is MusicLevel's).
    {"music_home", 96.0, 0.0},
    {"music_run", 97.5, 0.0},
    {"music_boss", 96.0, 0.0},
}};

constexpr std::array<std::string_view, 15> kNames{
    kDesigns[0].name,  kDesigns[1].name,  kDesigns[2].name,  kDesigns[3].name,  kDesigns[4].name,
    kDesigns[5].name,  kDesigns[6].name,  kDesigns[7].name,  kDesigns[8].name,  kDesigns[9].name,
    kDesigns[10].name, kDesigns[11].name, kDesigns[12].name, kDesigns[13].name, kDesigns[14].name,
};

const Design* FindDesign(std::string_view name) {
  for (const Design& d : kDesigns)
    if (d.name == name) return &d;
  return nullptr;
}

// ---------------------------------------------------------------- effects

// A whoosh: noise through a band-pass that sweeps up and back down as the knife flies past.
void Throw(Track& out, dsp::Noise& noise) {
  const double length = 0.25;
  auto env = [=](double t) {
    double x = t / length;
    if (x < 0.42) return std::pow(Attack(x, 0.42), 1.3);
    double r = std::max(0.0, 1.0 - (x - 0.42) / 0.58);
    return r * r;
  };
  auto centre = [=](double t) {
    double x = std::min(t / (0.85 * length), 1.0);
    return 450.0 + 1600.0 * std::sin(dsp::kPi * x);
  };
  voices::BandNoise(out, noise, 0.0, length, 1.4, 1.0, env, centre);
  voices::BandNoise(out, noise, 0.0, length, 3.0, 0.2, env,
                    [&](double t) { return 2.3 * centre(t); });
  // A little low air so it is not all hiss.
  voices::LowNoise(out, noise, 0.0, length, 0.7, 0.35, env,
                   [=](double t) { return 300.0 + 500.0 * (t / length); });
}

// The knock of a knife into wood: the bright knock of the blade biting in (wood modes between 1
// and 3 kHz, where small speakers still play and the ear is keenest), the body of the log under
// it, a low thud and the click of the tip.
void WoodHit(Track& out, dsp::Noise& noise) {
  const double rate = out.rate();
  struct Mode {
    double hz, amp, tau;
  };
  for (Mode m : {Mode{1180.0, 0.45, 0.022}, Mode{1720.0, 0.7, 0.018}, Mode{2450.0, 0.4, 0.01},
                 Mode{185.0, 0.25, 0.03}, Mode{452.0, 0.25, 0.022}, Mode{815.0, 0.25, 0.016}}) {
    dsp::Osc osc;
    out.Add(0.0, m.tau * 7.0, [=](double t) mutable {
      double hz = m.hz * (1.0 + 0.05 * Decay(t, 0.01));
      return m.amp * Attack(t, 0.0008) * Decay(t, m.tau) * osc.Sine(hz, rate);
    });
  }
  voices::Thump(out, 0.0, 140.0, 92.0, 0.012, 0.03, 0.16);
  voices::HighNoise(out, noise, 0.0, 0.012, 2000.0, 0.4, [](double t) { return Decay(t, 0.0015); });
  voices::BandNoise(
      out, noise, 0.0, 0.08, 2.5, 0.9, [](double t) { return Attack(t, 0.0005) * Decay(t, 0.01); },
      [](double) { return 1900.0; });
}

// The log breaking: a sharp crack, a big body knock and boom, then a crunch of splinters.
void LastHit(Track& out, dsp::Noise& noise) {
  const double rate = out.rate();
  voices::HighNoise(out, noise, 0.0, 0.04, 900.0, 1.0, [](double t) { return Decay(t, 0.004); });
  struct Mode {
    double hz, amp, tau;
  };
  for (Mode m : {Mode{118.0, 0.9, 0.11}, Mode{306.0, 0.6, 0.06}, Mode{641.0, 0.35, 0.03},
                 Mode{1090.0, 0.2, 0.018}}) {
    dsp::Osc osc;
    out.Add(0.0, m.tau * 7.0, [=](double t) mutable {
      double hz = m.hz * (1.0 + 0.12 * Decay(t, 0.015));
      return m.amp * Attack(t, 0.001) * Decay(t, m.tau) * osc.Sine(hz, rate);
    });
  }
  voices::Thump(out, 0.0, 95.0, 52.0, 0.03, 0.16, 0.7);
  // Splinters: short band-passed grains, dense at first and thinning out.
  for (int i = 0; i < 46; ++i) {
    double when = 0.012 + 0.46 * std::pow(noise.Uniform(), 1.8);
    double duration = noise.Range(0.003, 0.014);
    double hz = noise.Range(700.0, 4200.0);
    double amp = noise.Range(0.25, 0.7) * (1.0 - when / 0.55);
    voices::BandNoise(
        out, noise, when, duration * 6.0, 2.5, amp,
        [=](double t) { return Attack(t, 0.0007) * Decay(t, duration); },
        [=](double) { return hz; });
  }
  // The crunch underneath: low-passed noise that fades over the splinters.
  voices::LowNoise(
      out, noise, 0.005, 0.55, 0.8, 0.35, [](double t) { return Attack(t, 0.01) * Decay(t, 0.11); },
      [](double t) { return 2600.0 - 1600.0 * std::min(t / 0.4, 1.0); });
}

// Knife on knife: a clang of inharmonic partials (free-bar modes), each doubled slightly out of
// tune so it shimmers, over a bright strike.
void KnifeHit(Track& out, dsp::Noise& noise) {
  const double base = 640.0;
  struct P {
    double ratio, amp, tau;
  };
  for (P p : {P{1.0, 1.0, 0.11}, P{1.503, 0.35, 0.08}, P{2.756, 0.7, 0.07}, P{3.93, 0.25, 0.045},
              P{5.404, 0.45, 0.035}, P{8.933, 0.3, 0.02}}) {
    voices::Struck(out, 0.0, base, 1.0,
                   {{p.ratio, p.amp, p.tau}, {p.ratio * 1.0045, p.amp * 0.5, p.tau * 0.8}}, 0.0008);
  }
  voices::HighNoise(out, noise, 0.0, 0.02, 3000.0, 0.7, [](double t) { return Decay(t, 0.002); });
}

// An apple splitting: a wet, falling low-passed burst, a soft squelch, a thump and a few droplets.
void AppleHit(Track& out, dsp::Noise& noise) {
  const double rate = out.rate();
  voices::LowNoise(
      out, noise, 0.0, 0.3, 0.9, 1.0, [](double t) { return Attack(t, 0.002) * Decay(t, 0.055); },
      [](double t) { return 350.0 + 2300.0 * Decay(t, 0.04); });
  voices::BandNoise(
      out, noise, 0.008, 0.25, 2.2, 0.45,
      [](double t) {
        return Attack(t, 0.004) * Decay(t, 0.07) * (0.6 + 0.4 * std::sin(dsp::kTwoPi * 33.0 * t));
      },
      [](double t) { return 1100.0 - 500.0 * std::min(t / 0.2, 1.0); });
  voices::Thump(out, 0.0, 150.0, 88.0, 0.02, 0.04, 0.55);
  for (int i = 0; i < 5; ++i) {
    double when = noise.Range(0.04, 0.24);
    double from = noise.Range(700.0, 1400.0);
    double amp = noise.Range(0.12, 0.28);
    dsp::Osc osc;
    out.Add(
        when, 0.016,
        [=](double t) mutable {
          double window = std::sin(dsp::kPi * std::min(t / 0.016, 1.0));
          return window * window * osc.Sine(from * (1.0 + 0.9 * t / 0.016), rate);
        },
        amp);
  }
}

// A short UI click: a tiny impulse and a fast ping.
void Button(Track& out, dsp::Noise& noise) {
  voices::BandNoise(
      out, noise, 0.0, 0.01, 1.0, 0.7, [](double t) { return Decay(t, 0.0008); },
      [](double) { return 3000.0; });
  voices::Struck(out, 0.0, 1750.0, 0.7,
                 {{1.0, 1.0, 0.012}, {1.66, 0.4, 0.006}, {0.343, 0.45, 0.01}}, 0.0005);
}

// One clock tick at the start of the second; the rest is silence so a loop ticks once a second.
void Tick(Track& out, dsp::Noise& noise) {
  const double at = 0.002;
  voices::Struck(out, at, 2100.0, 1.0, {{1.0, 1.0, 0.012}, {1.57, 0.5, 0.006}, {0.43, 0.35, 0.01}},
                 0.0004);
  voices::HighNoise(out, noise, at, 0.006, 4000.0, 0.5, [](double t) { return Decay(t, 0.0007); });
}

// Brass, a boom and a cymbal: shared by the boss stingers and the gift fanfare.
void Crash(Track& out, dsp::Noise& noise, double at, double tau, double amp) {
  voices::HighNoise(out, noise, at, tau * 6.0, 6000.0, amp,
                    [=](double t) { return Attack(t, 0.002) * Decay(t, tau); });
}

// The boss arrives: a timpani hit, a rising minor figure of brass chords and a swelling riser that
// breaks into a cymbal on the last chord.
void BossStart(Track& out, dsp::Noise& noise, double scale) {
  voices::Thump(out, 0.0, 70.0, 48.0, 0.05, 0.45 * scale, 0.9);
  voices::LowNoise(
      out, noise, 0.0, 0.4, 0.7, 0.5, [](double t) { return Attack(t, 0.002) * Decay(t, 0.07); },
      [](double) { return 400.0; });
  struct Chord {
    double at, hold;
    int count;
    double notes[3];
  };
  const double last = 0.75 * scale;
  const Chord chords[] = {
      {0.0, 0.22, 2, {45, 52, 0}},  // A2 E3, then C, D and E: climbing in A minor
      {0.25, 0.22, 2, {48, 55, 0}},
      {0.5, 0.22, 2, {50, 57, 0}},
      {0.75, 0.45, 3, {52, 59, 64}},
  };
  for (const Chord& c : chords)
    for (int i = 0; i < c.count; ++i)
      voices::Brass(out, c.at * scale, c.hold * scale, c.notes[i], 0.45, 6.0, 0.2 * scale);
  voices::BandNoise(
      out, noise, 0.0, last, 1.2, 0.5, [=](double t) { return std::pow(t / last, 2.0); },
      [=](double t) { return 300.0 + 4700.0 * std::pow(t / last, 1.5); });
  Crash(out, noise, last, 0.16 * scale, 0.16);
  voices::Thump(out, last, 75.0, 50.0, 0.04, 0.18 * scale, 0.7);
}

// The boss is beaten: a falling figure that lands on a major chord, with a boom and a cymbal.
void BossEnd(Track& out, dsp::Noise& noise, double scale) {
  const double land = 0.45 * scale;
  const double notes[] = {76, 72, 67};
  for (int i = 0; i < 3; ++i)
    voices::Brass(out, 0.15 * i * scale, 0.12 * scale, notes[i], 0.5, 7.0, 0.06 * scale);
  for (double n : {48.0, 52.0, 55.0, 60.0})
    voices::Brass(out, land, 0.6 * scale, n, 0.4, 5.0, 0.25 * scale);
  voices::BandNoise(
      out, noise, 0.0, land, 1.5, 0.22,
      [=](double t) { return Attack(t, 0.05) * (1.0 - t / land); },
      [=](double t) { return 4000.0 - 3600.0 * (t / land); });
  voices::Thump(out, land, 80.0, 46.0, 0.04, 0.2 * scale, 0.8);
  Crash(out, noise, land, 0.17 * scale, 0.15);
}

// Something new unlocked: a quick rising arpeggio of short bells that ring out within the clip.
void Unlock(Track& out, dsp::Noise& noise, double scale) {
  const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i)
    voices::Bell(out, 0.07 * i * scale, notes[i], 0.6, 0.45 * scale);
  // A faint sparkle on top.
  voices::HighNoise(out, noise, 0.21 * scale, 0.5 * scale, 8000.0, 0.05,
                    [=](double t) { return Attack(t, 0.01) * Decay(t, 0.08 * scale); });
}

// A gift: "ta-ta-ta-taaa" on brass over a major chord, with bells on the long note.
void Gift(Track& out, dsp::Noise& noise, double scale) {
  for (int i = 0; i < 3; ++i)
    voices::Brass(out, 0.11 * i * scale, 0.075 * scale, 67, 0.55, 8.0, 0.03);
  const double held = 0.33 * scale;
  voices::Brass(out, held, 0.5 * scale, 72, 0.6, 8.0, 0.15 * scale);
  for (double n : {48.0, 55.0, 60.0, 64.0})
    voices::Brass(out, held, 0.5 * scale, n, 0.3, 5.0, 0.15 * scale);
  const double bells[] = {88, 91, 96};  // E6 G6 C7
  for (int i = 0; i < 3; ++i)
    voices::Bell(out, held + 0.05 * i * scale, bells[i], 0.18, 0.5 * scale);
  voices::Thump(out, held, 85.0, 55.0, 0.03, 0.15 * scale, 0.6);
  Crash(out, noise, held, 0.15 * scale, 0.12);
}

// An achievement earned: two bright chords a fourth apart on bells, the second held, over a soft
// brass pad, so it reads as a reward but not as the gift's fanfare or the unlock's arpeggio.
void Achievement(Track& out, dsp::Noise& noise, double scale) {
  for (double n : {79.0, 84.0, 88.0})  // G5 C6 E6
    voices::Bell(out, 0.0, n, 0.35, 0.3 * scale);
  const double second = 0.16 * scale;
  for (double n : {84.0, 89.0, 93.0})  // C6 F6 A6
    voices::Bell(out, second, n, 0.4, 0.7 * scale);
  for (double n : {60.0, 65.0})
    voices::Brass(out, second, 0.45 * scale, n, 0.25, 5.0, 0.2 * scale);
  voices::HighNoise(out, noise, second, 0.4 * scale, 9000.0, 0.04,
                    [=](double t) { return Attack(t, 0.01) * Decay(t, 0.1 * scale); });
}

// The stand-in for a name without a sound: a soft sine blip.
void Blip(Track& out) {
  const double rate = out.rate();
  const double length = std::min(kBlipSeconds, out.seconds());
  dsp::Osc osc;
  out.Add(0.0, length, [=](double t) mutable {
    double w = std::sin(dsp::kPi * t / length);
    return w * w * osc.Sine(880.0, rate);
  });
}

// ---------------------------------------------------------------- finishing

double Peak(const std::vector<float>& samples) {
  double peak = 0.0;
  for (float s : samples)
    peak = std::max(peak, std::fabs(static_cast<double>(s)));
  return peak;
}

void Scale(std::vector<float>& samples, double gain) {
  for (float& s : samples)
    s = static_cast<float>(s * gain);
}

// Turns the peaks of `channels` (linked, so the stereo image holds) down to `ceiling` with a
// look-ahead limiter: the gain each sample needs is spread over the kLimitHold seconds on either
// side (a running minimum, then a running mean of it), so a transient is turned down smoothly
// over a few milliseconds and never clipped. The mean of minima that all cover a sample is never
// above what that sample needs, so no sample ends over the ceiling.
constexpr double kLimitHold = 0.002;

void LimitPeaks(const std::vector<std::vector<float>*>& channels, double ceiling, double rate) {
  const size_t n = channels.front()->size();
  // The gain sample i needs: 1 unless its loudest channel is over the ceiling.
  auto needAt = [&](size_t i) {
    double peak = 0.0;
    for (const std::vector<float>* c : channels)
      peak = std::max(peak, std::fabs(static_cast<double>((*c)[i])));
    return peak > ceiling ? ceiling / peak : 1.0;
  };
  bool over = false;
  for (size_t i = 0; i < n && !over; ++i)
    over = needAt(i) < 1.0;
  if (!over) return;
  const size_t hold = std::max<size_t>(1, static_cast<size_t>(kLimitHold * rate));
  // One pass, holding only a few milliseconds (a piece of music is millions of samples): step i
  // reads what sample i needs while it is still untouched, the minimum of those needs over
  // [at - hold, at + hold] for at = i - hold (a queue of rising minima), and turns sample
  // g = i - 2 * hold down by the mean of those minima over [g - hold, g + hold] (a running sum
  // over a ring of them).
  std::deque<std::pair<size_t, double>> rising;  // (sample, its need)
  const size_t ringSize = 4 * hold + 4;
  std::vector<double> least(ringSize, 1.0);
  double sum = 0.0;
  size_t lo = 0, hi = 0;  // the running sum covers least[lo, hi)
  for (size_t i = 0; i < n + 2 * hold; ++i) {
    if (i < n) {
      const double need = needAt(i);
      while (!rising.empty() && rising.back().second >= need)
        rising.pop_back();
      rising.emplace_back(i, need);
    }
    if (i >= hold && i - hold < n) {
      const size_t at = i - hold;
      while (rising.front().first + hold < at)
        rising.pop_front();
      least[at % ringSize] = rising.front().second;
    }
    if (i < 2 * hold || i - 2 * hold >= n) continue;
    const size_t g = i - 2 * hold;
    const size_t from = g > hold ? g - hold : 0;
    const size_t to = std::min(n, g + hold + 1);
    for (; hi < to; ++hi)
      sum += least[hi % ringSize];
    for (; lo < from; ++lo)
      sum -= least[lo % ringSize];
    const double gain = std::min(1.0, sum / static_cast<double>(to - from));
    for (std::vector<float>* c : channels)
      (*c)[g] = static_cast<float>((*c)[g] * gain);
  }
}

// Levels the clip to `lufs` (momentary maximum) with every peak at most `ceiling`. Limiting the
// peaks takes a little loudness off, so the two steps repeat until both hold.
void Level(const std::vector<std::vector<float>*>& channels, double lufs, double ceiling,
           double rate) {
  const std::vector<const std::vector<float>*> measured(channels.begin(), channels.end());
  for (int round = 0; round < 8; ++round) {
    const double now = MomentaryMaxLufs(measured, rate);
    if (now <= kSilenceLufs) return;
    const double gainDb = lufs - now;
    if (std::fabs(gainDb) < 0.05) break;
    for (std::vector<float>* c : channels)
      Scale(*c, std::pow(10.0, gainDb / 20.0));
    LimitPeaks(channels, ceiling, rate);
  }
  // Float to 16 bits rounds a little: keep under the ceiling after it.
  LimitPeaks(channels, ceiling * 0.999, rate);
}

// Half-cosine fades at both ends so a clip starts and ends at rest.
void FadeEnds(std::vector<float>& samples, double rate) {
  const size_t n = samples.size();
  const size_t in = std::min(n / 2, static_cast<size_t>(kFadeInSeconds * rate));
  const double outSeconds = std::min(kFadeOutSeconds, 0.1 * static_cast<double>(n) / rate);
  const size_t out = std::min(n / 2, static_cast<size_t>(outSeconds * rate));
  for (size_t i = 0; i < in; ++i)
    samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(dsp::kPi * i / in));
  for (size_t i = 0; i < out; ++i) {
    // The last sample gets weight 0.
    double w = 0.5 - 0.5 * std::cos(dsp::kPi * i / out);
    samples[n - 1 - i] *= static_cast<float>(w);
  }
}

int16_t ToInt16(float s) {
  double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
  return static_cast<int16_t>(std::lround(v));
}

PcmBuffer Interleave(const std::vector<const std::vector<float>*>& channels) {
  PcmBuffer pcm;
  pcm.channels = static_cast<int>(channels.size());
  const size_t frames = channels.front()->size();
  pcm.samples.resize(frames * channels.size());
  for (size_t f = 0; f < frames; ++f)
    for (size_t c = 0; c < channels.size(); ++c)
      pcm.samples[f * channels.size() + c] = ToInt16((*channels[c])[f]);
  return pcm;
}

size_t FramesFor(double seconds) {
  return static_cast<size_t>(std::max(1L, std::lround(seconds * kSampleRate)));
}

}  // namespace

std::span<const std::string_view> KnownClipNames() {
  return kNames;
}

bool IsKnownClip(std::string_view name) {
  return FindDesign(name) != nullptr;
}

bool IsLoopClip(std::string_view name) {
  return name == "music_home" || name == "music_run" || name == "music_boss";
}

MusicLevel MusicLevelOf(std::string_view name) {
  if (name == "music_home") return {kHomeMusicLoudness, kHomeMusicPeak};
  if (name == "music_boss") return {kBossMusicLoudness, kMusicPeak};
  return {kMusicLoudness, kMusicPeak};
}

double EffectLoudnessOffset(std::string_view name) {
  const Design* design = FindDesign(name);
  return design && !IsLoopClip(name) ? design->loudness : 0.0;
}

PcmBuffer SynthesizeClip(std::string_view name, float lengthSeconds) {
  const Design* design = FindDesign(name);
  double seconds = static_cast<double>(lengthSeconds);
  if (!(seconds > 0.0)) seconds = design ? design->seconds : kBlipSeconds;
  seconds = std::min(seconds, kMaxSeconds);
  const size_t frames = FramesFor(seconds);

  if (!design) {
    engine::Log::Warning("Audio: no sound is made for the clip \"" + std::string(name) +
                         "\"; it plays a blip");
    Track out(frames, kSampleRate, false);
    Blip(out);
    Scale(out.samples, kBlipPeak / std::max(Peak(out.samples), 1e-9));
    FadeEnds(out.samples, kSampleRate);
    return Interleave({&out.samples});
  }

  if (IsLoopClip(name)) {
    Track left(frames, kSampleRate, true), right(frames, kSampleRate, true);
    const MusicPiece piece = name == "music_home"  ? MusicPiece::Home
                             : name == "music_run" ? MusicPiece::Run
                                                   : MusicPiece::Boss;
    RenderMusic(left, right, dsp::SeedOf(name), piece);
    const MusicLevel level = MusicLevelOf(name);
    Level({&left.samples, &right.samples}, level.loudness, level.peak, kSampleRate);
    return Interleave({&left.samples, &right.samples});
  }

  Track out(frames, kSampleRate, false);
  dsp::Noise noise(dsp::SeedOf(name));
  // Musical cues stretch to the length they are given; hits keep their timing and are cut short.
  const double scale = seconds / design->seconds;
  if (name == "throw")
    Throw(out, noise);
  else if (name == "wood_hit")
    WoodHit(out, noise);
  else if (name == "last_hit")
    LastHit(out, noise);
  else if (name == "knife_hit")
    KnifeHit(out, noise);
  else if (name == "apple_hit")
    AppleHit(out, noise);
  else if (name == "button")
    Button(out, noise);
  else if (name == "tick")
    Tick(out, noise);
  else if (name == "boss_start")
    BossStart(out, noise, scale);
  else if (name == "boss_end")
    BossEnd(out, noise, scale);
  else if (name == "unlock")
    Unlock(out, noise, scale);
  else if (name == "gift")
    Gift(out, noise, scale);
  else if (name == "achievement")
    Achievement(out, noise, scale);
  // Fade first, then level, so the fades do not move the level.
  FadeEnds(out.samples, kSampleRate);
  Level({&out.samples}, kEffectLoudness + design->loudness, kEffectPeak, kSampleRate);
  return Interleave({&out.samples});
}

std::vector<uint8_t> EncodeWav(const PcmBuffer& pcm) {
  const uint32_t channels = static_cast<uint32_t>(std::max(pcm.channels, 1));
  const uint32_t rate = static_cast<uint32_t>(pcm.sampleRate);
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(s[i]));
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(rate);
  u32(rate * channels * 2);  // bytes per second
  u16(channels * 2);         // bytes per frame
  u16(16);                   // bits per sample
  text("data");
  u32(dataBytes);
  for (int16_t s : pcm.samples)
    u16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace platform::audio
