// Timestamps, clock texts, a few shared class-level values and two fixed word tables.
// Class-level only; main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class Common {
 public:
  // The class-level values, made in this order the first time Shared() is asked for.
  struct SharedFields {
    // Play time of each named mini-game, seconds.
    int AttentionGameTime = 80;
    int GradientMemoryGameTime = 80;
    int ImageAttentionGameTime = 80;
    int MemoryGameTime = 80;
    int NumberGameTime = 80;
    int RhythmGameTime = 80;
    int LogicGameTime = 80;

    bool IsOpenPaypal = false;
    bool IsPause = false;
    bool isPostInfo = false;
    bool isAdPlayMiniGame = false;
    bool isPad = false;
    bool isXOrHight = false;
    bool isInitAchieve = false;

    int prGameIndex = 0;
    int playMiniCount = 0;

    bool isSound = true;
    bool isMusic = true;
    bool isVibration = true;

    // The centre of the screen in pixels, as the screen was when the fields were made.
    engine::Vector2 centerPos;

    std::array<std::string, 10> praiseString{"表现卓越", "不可思议", "反应迅速", "非常出色",
                                             "干得漂亮", "继续保持", "令人难忘", "令人钦佩",
                                             "速度真快", "太出色了"};
    std::array<std::string, 7> miniGameName{
        "AttentionGame",      "MemoryGame",         "NumberGame", "LogicGame",
        "GradientMemoryGame", "ImageAttentionGame", "RhythmGame"};
  };

  // The one set of class-level values (made on first use, with centerPos from the screen size).
  static SharedFields& Shared();

  // Seconds since the epoch (local wall-clock time, see CUtils), rounded to the nearest whole
  // second, a half to the even neighbour.
  static int64_t GetTimeStamp();

  // Clock texts. Integer division truncates toward zero; a field below 10 gets one leading "0"
  // (so -5 is written "0-5"), a field of 10 or more is written as is, the first one unbounded.
  // "h:m:s": 3725 -> "01:02:05", 360000 -> "100:00:00".
  static std::string FormatTime(int totalSeconds);
  // "m:s", minutes not capped: 3600 -> "60:00".
  static std::string FormatTwoTime(int totalSeconds);
  // "d:h:m:s": 90061 -> "01:01:01:01".
  static std::string FormatDayTime(int totalSeconds);

  // A uniformly drawn praise word.
  static std::string GetPriseString();
  // The mini-game name table itself (not a copy).
  static std::array<std::string, 7>& GetMiniGameNames();

  // A new object "object-" + type with an Image of the picture "Object/" + type and a UIRect of the
  // picture's pixel size. A missing picture gives a 0x0 rectangle and one warning line.
  static engine::GameObject* GetObjectGO(const std::string& type);

  // True when the device reaches the network through mobile data or a local network.
  static bool IsInternetConnection();
};
