// A snapshot of a stage (score, one JSON description per cube, background and wall colours),
// kept as JSON text in the settings store under "Memento":
//   {"score": "<decimal digits>", "cubesInfo": [...], "bgColor": "RRGGBBAA", "wallColor":
//   "RRGGBBAA"}
// Main thread only.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class Memento {
 public:
  void SaveScore(int score);
  // Appends a cube description; the first call creates the list.
  void SaveCubeInfo(const nlohmann::json& info);
  void SaveBgColor(engine::Color color);
  void SaveWallColor(engine::Color color);

  int GetScore() const { return _score; }
  // The cube descriptions in order; absent until the first SaveCubeInfo (or a reload). A reloaded
  // element that was not an object is held as JSON null.
  const std::optional<std::vector<nlohmann::json>>& GetCubesInfo() const { return _cubesInfo; }
  engine::Color GetBgColor() const { return _bgColor; }
  engine::Color GetWallColor() const { return _wallColor; }

  // Builds the snapshot, holds it and stores its text. Does nothing before the first
  // SaveCubeInfo.
  void SaveStageInfo();
  // The stored snapshot when there is one (held, and absent if the text is not a JSON object);
  // with nothing stored, the snapshot held from before, without reading anything else.
  std::optional<nlohmann::json> GetStageInfo();
  // Replaces the fields with the snapshot from GetStageInfo: a score that is not a number reads as
  // 0, a colour that is not one as opaque black. With no snapshot at all it logs a warning and
  // keeps the fields.
  void ReloadStageInfo();
  // Stores an empty text under "Memento"; what is held stays.
  void Clear();

 private:
  std::optional<nlohmann::json> _json;
  int _score = 0;
  std::optional<std::vector<nlohmann::json>> _cubesInfo;
  engine::Color _bgColor = engine::Color::Clear();
  engine::Color _wallColor = engine::Color::Clear();
};
