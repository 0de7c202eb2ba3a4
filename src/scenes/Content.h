// The game's content data (logs, bosses, knives, apple, effects, colours), read from the JSON
// files under assets/Configs/Json. The templates built from it are in Templates.h.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "gameplay/Circle.h"
#include "shell/MainBG.h"

struct ColliderDef {
  engine::Vector2 sizePx;
  engine::Vector2 offsetPx;  // from the sprite centre, y up
};

struct KnifeDef {
  std::string name;
  std::string sprite;
  float speed = 40.0f;
  std::vector<ColliderDef> colliders;
};

struct LogDef {
  std::string name;
  std::string sprite;
  float rimRadiusPx = 200.0f;
  int totalKnife = 5;
  std::vector<RotationVariation> rotation;
  std::vector<LevelVariation> levels;
};

struct BossDef {
  std::string name;
  LogDef log;
};

struct AppleDef {
  std::string sprite = "Sprites/apple";
  float radiusPx = 40.0f;
  std::string splat = "apple_splat";
};

struct GameContent {
  std::vector<LogDef> logs;
  std::vector<BossDef> bosses;
  KnifeDef defaultKnife;
  std::vector<KnifeDef> shopKnives;
  AppleDef apple;
  std::map<std::string, engine::ParticleSettings> effects;
  engine::Color stageIconActive = engine::Color::White();
  engine::Color stageIconNormal{1.0f, 1.0f, 1.0f, 0.35f};
  std::vector<ColorBG> background;
};

// The named sound clips of the game; the audio backend makes their sound from the name.
struct GameClips {
  engine::AudioClipPtr throwKnife, woodHit, lastHit, knifeHit, appleHit, button, tick, bossStart,
      bossEnd, unlock, gift, music;
  static const GameClips& Get();
};

// Reads every content file. Missing or broken files are logged and leave that part empty;
// returns false when the game cannot run without what is missing (logs or the default knife).
bool LoadGameContent(GameContent& out);
// The content, loaded once per process.
const GameContent& Content();
