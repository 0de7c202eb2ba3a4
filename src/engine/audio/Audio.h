// Sound: clips, sources that play them, and the backend that makes the noise. The engine decides
// what plays when; the backend (the SDL mixer in the app, a silent one by default, a recording
// one in tests) only starts, stops and adjusts voices. Sound runs on the unscaled clock, so it
// keeps playing while the game is paused. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A sound by name (the backend finds its samples) and its length.
struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds
};
// Clips are shared, never changed after they are made.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeAudioClip(std::string name, float lengthSeconds) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), lengthSeconds});
}

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice playing `clip` from its start at `volume` (0..1). Returns an id > 0 for the
  // calls below, or 0 when no voice could start. A non-looping voice ends by itself.
  virtual int StartVoice(const AudioClip& clip, float volume, bool loop, bool muted) = 0;
  // These ignore ids that are unknown or whose voice has ended.
  virtual void StopVoice(int voice) = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;
  virtual void SetVoiceMuted(int voice, bool muted) = 0;
  // Holds every voice where it is (the window went inactive) and lets them go on; a backend
  // that makes no sound ignores it.
  virtual void SetPaused(bool /*paused*/) {}

  // The backend in use; a silent one until another is installed.
  static AudioBackend& Current();
  // Install before any sound plays (start-up, test set-up): voice ids of the old backend mean
  // nothing to the new one. nullptr restores a fresh silent backend.
  static void Install(std::unique_ptr<AudioBackend> backend);
};

// Who holds every voice where it is: the window while it is inactive, the game while a run is
// paused. The current backend is paused while either of them holds (SetPaused), so the window
// coming back does not let the sound of a paused run go on.
enum class SoundHold { Window, Game };
void HoldSound(SoundHold who, bool held);
bool SoundHeld(SoundHold who);

// Plays nothing; hands out ids so sources behave as with a real device.
class SilentAudioBackend : public AudioBackend {
 public:
  int StartVoice(const AudioClip&, float, bool, bool) override { return ++_lastId; }
  void StopVoice(int) override {}
  void SetVoiceVolume(int, float) override {}
  void SetVoiceMuted(int, bool) override {}

 private:
  int _lastId = 0;
};

// Records every call, for tests: each voice with its latest state, and the calls in order.
class RecordingAudioBackend : public AudioBackend {
 public:
  struct Voice {
    int id = 0;
    std::string clip;
    float volume = 0.0f;
    bool loop = false;
    bool muted = false;
    bool stopped = false;  // StopVoice was called (a voice that simply ended stays false)
  };
  enum class CallKind { Start, Stop, SetVolume, SetMuted };
  struct Call {
    CallKind kind;
    int voice;
  };

  int StartVoice(const AudioClip& clip, float volume, bool loop, bool muted) override;
  void StopVoice(int voice) override;
  void SetVoiceVolume(int voice, float volume) override;
  void SetVoiceMuted(int voice, bool muted) override;
  void SetPaused(bool p) override { paused = p; }

  // Installs a fresh recorder as the current backend; the reference lives until the next Install.
  static RecordingAudioBackend& Install();

  // How many voices of this clip were started.
  int PlayCount(std::string_view clip) const;
  // The voice with this id, or the latest voice of this clip; nullptr when there is none.
  const Voice* Find(int id) const;
  const Voice* Last(std::string_view clip) const;

  std::vector<Voice> voices;  // in start order
  std::vector<Call> calls;
  bool paused = false;  // the last SetPaused

 private:
  Voice* Mutable(int id);
};

// Plays clips at its object. Awake runs inside AddComponent on an active object, so give the clip
// to AddComponent for playOnAwake to see it (inside a template build, setting it later works too).
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioClipPtr c, bool playOnAwakeFlag = true)
      : clip(std::move(c)), playOnAwake(playOnAwakeFlag) {}

  AudioClipPtr clip;        // what Play() plays
  bool loop = false;        // read by Play()
  bool playOnAwake = true;  // Play() on wake when there is a clip

  // 0..1 (clamped). Reaches every voice of this source at once; one-shots keep their scale.
  float volume() const { return _volume; }
  void SetVolume(float volume);
  // Silences every voice of this source without stopping it.
  bool mute() const { return _mute; }
  void SetMute(bool mute);

  // Plays `clip` from the start, replacing what Play() played before. Needs an enabled source on
  // an active object and a clip (else a warning line and nothing plays).
  void Play();
  // Stops everything this source plays, one-shots too.
  void Stop();
  // Plays `oneShot` once at volume() * volumeScale, over whatever else plays.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  // Whether Play()'s clip still sounds: false after Stop(), and once a non-looping clip's length
  // has passed in unscaled time. One-shots do not count.
  bool isPlaying() const;

  // Plays `clip` once at `position` on a new object, destroyed once the clip has ended.
  // Returns its source (nullptr and a warning line for a null clip).
  static AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, Vector2 position,
                                      float volume = 1.0f);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Voice {
    int id;
    AudioClipPtr clip;  // kept alive while it sounds
    double end;         // unscaled time it ends; infinity when looping
    float scale;
    bool main;
  };

  bool StartVoice(const AudioClipPtr& c, float scale, bool looping, bool main);
  void ForgetEnded();

  std::vector<Voice> _voices;
  float _volume = 1.0f;
  bool _mute = false;
  bool _destroyWhenDone = false;
};

// Device feedback that goes with sound.
namespace Handheld {
// A vibration; `mayShake` false keeps the picture still where there is no motor (Platform.h).
void Vibrate(bool mayShake = true);
}  // namespace Handheld

}  // namespace engine
