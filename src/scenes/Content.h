// The game's content data (logs, bosses, knives, apple, effects, colours), read from the JSON
// files under assets/Configs/Json. The templates built from it are in Templates.h.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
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
      bossEnd, unlock, gift, musicHome, musicRun, musicBoss, achievement;
  static const GameClips& Get();
};

// Reads and checks every content file in one pass. Each wrong field is logged as
// "file: entry: field: what is wrong" and its built-in value stands in (a missing picture, a
// number out of range, an odd colour); a file that is missing or not JSON leaves that part empty.
// Returns false when the game cannot run with what is left (no log, no default knife).
bool LoadGameContent(GameContent& out);
// The content, loaded once per process.
const GameContent& Content();
// Whether that content can play a run (LoadGameContent's answer); the app asks before it opens
// a window.
bool ContentPlayable();
// A fingerprint of the content files that decide a run (logs and bosses, knives, apple, effects,
// colours): 16 hex digits of a hash of their names and texts, the same on every machine with
// the same files. A replay keeps it; one made with other content is not played.
const std::string& ContentHash();
std::string ContentHashOf(const std::vector<std::pair<std::string, std::string>>& files);
