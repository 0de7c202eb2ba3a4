// The game's sounds, made in code: every clip is synthesised from its name into 16-bit PCM at
// start-up, so the game ships no audio files. Pure code without SDL; the same name and length
// always give the same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform::audio {

inline constexpr int kSampleRate = 44100;

// How loud the clips are made. Effects are levelled by loudness (the momentary maximum of
// Loudness.h) to kEffectLoudness plus an offset of their own (EffectLoudnessOffset), so a short
// knock and a long chord sound alike; their peaks stay under kEffectPeak (a short look-ahead
// limiter takes the rest off a transient). Two effects that meet in play, over the music, then stay
// under -1 dBFS. The music is levelled the same way. In a run it sits under the effects (the
// knocks carry the run); at home, where only a click plays now and then, the home piece is what
// the player hears, so it is louder and the run is no more than 3 LU louder than the home screen.
inline constexpr double kEffectLoudness = -23.0;     // LUFS
inline constexpr double kEffectPeak = 0.3548;        // -9 dBFS
inline constexpr double kMusicLoudness = -28.0;      // LUFS: the run's piece
inline constexpr double kMusicPeak = 0.1259;         // -18 dBFS: the run's and the boss's
inline constexpr double kBossMusicLoudness = -27.0;  // LUFS: a little more urgent
inline constexpr double kHomeMusicLoudness = -18.5;  // LUFS
// -12 dBFS: a click or a fanfare over the home piece stays under -1 dBFS.
inline constexpr double kHomeMusicPeak = 0.2512;
inline constexpr double kBlipPeak = 0.1778;  // -15 dBFS: the stand-in for unknown names

// Interleaved 16-bit samples.
struct PcmBuffer {
  int sampleRate = kSampleRate;
  int channels = 1;
  std::vector<int16_t> samples;

  size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
  double seconds() const { return static_cast<double>(frames()) / sampleRate; }
  // Sample of `channel` at `frame`.
  int16_t At(size_t frame, int channel = 0) const {
    return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
  }
};

// The names the synthesiser has a sound for: throw, wood_hit, last_hit, knife_hit, apple_hit,
// button, tick, boss_start, boss_end, unlock, gift, achievement, and the music: music_home,
// music_run, music_boss.
std::span<const std::string_view> KnownClipNames();
bool IsKnownClip(std::string_view name);
// Whether the clip is made to loop (its end joins its start; no fades at the ends).
bool IsLoopClip(std::string_view name);
// The loudness (momentary maximum, LUFS) and peak ceiling a music piece is made to.
struct MusicLevel {
  double loudness, peak;
};
MusicLevel MusicLevelOf(std::string_view name);
// How much louder than kEffectLoudness the effect is made, in dB: the cues that must stand out
// (the log breaking, a knife on a knife, the boss stingers) are louder, the clicks and the
// countdown tick quieter. 0 for names that are not effects.
double EffectLoudnessOffset(std::string_view name);

// The samples of the clip `name`, `lengthSeconds` long (rounded to whole samples; at most
// two minutes). A length that is not positive gives the sound's own length. Effects are mono, the
// music is stereo. An unknown name gives a short soft blip and a warning line.
PcmBuffer SynthesizeClip(std::string_view name, float lengthSeconds);

// A RIFF/WAVE file image of the buffer (PCM, 16-bit little-endian).
std::vector<uint8_t> EncodeWav(const PcmBuffer& pcm);

}  // namespace platform::audio
