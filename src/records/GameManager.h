// The player's state and the state of the run in progress, all class-level: score, stage and the
// game-over flag in memory; apples, best score, selected knife, the sound and vibration switches
// and the next gift moment in the settings store (read and written through on every access).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

class GameManager : public engine::Component {
 public:
  static inline bool isGameOver = false;
  // The knife chosen in a shop; empty (no build function) when none was chosen.
  static inline engine::Template selectedKnifeTemplate;

  static int score() { return _score; }
  // Screens above the player record listen here instead of being called by name: the run
  // controller sets runStateChanged when it becomes the instance (its labels follow the score and
  // the stage), the apple label's owner sets appleChanged (called with the balance read back from
  // the store). Each hook checks that its owner is still alive; unset hooks are skipped.
  static inline std::function<void()> runStateChanged;
  static inline std::function<void(int balance)> appleChanged;

  // Stores the score, then refreshes the live run controller's labels.
  static void SetScore(int value);
  static int Stage() { return _stage; }
  static void SetStage(int value);

  static int HighScore();
  static void SetHighScore(int value);
  // Apple balance; writing also refreshes the apple label of the live GeneralFunction.
  static int Apple();
  static void SetApple(int value);
  // Adds `delta` to the balance (negative spends), held at the int range: a full balance stays
  // full instead of wrapping negative.
  static void AddApple(int delta);
  static int SelectedKnifeIndex();
  static void SetSelectedKnifeIndex(int value);
  static bool Sound();
  static void SetSound(bool on);
  static bool Vibration();
  static void SetVibration(bool on);
  // Less motion on screen: no shake in place of a vibration, no bobbing knife and no spinning
  // wheel button on the home screen, no jolt of the log on a hit. Stored under "GameReducedMotion",
  // off by default.
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);

  // The next gift moment as local seconds since the epoch (see WallClock). Stored under
  // "LastBonusTime" as a file time: 100 ns ticks since 1601-01-01 UTC, in decimal digits.
  static double NextGiftTime();
  static void SetNextGiftTime(double localSeconds);
  // Seconds until the next gift, negative once the moment has passed.
  static double RemendingTimeSpanForGift();
  static bool GiftAvalible();

  // The main camera's view in world units; 0 without a main camera.
  static float ScreenHeight();
  static float ScreenWidth();

  // File time conversions (local seconds <-> 100 ns ticks since 1601 UTC).
  static long long LocalToFileTime(double localSeconds);
  static double FileTimeToLocal(long long fileTime);

 private:
  static inline int _score = 0;
  static inline int _stage = 0;
};
