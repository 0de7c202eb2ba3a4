// The Achievements panel's behaviour: one row per achievement of the table, its title and how it
// is earned, and the day it was earned or "LOCKED". The panel (scenes/AchievementsPanel) builds the
// rows; Show reads the store afresh.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class AchievementsUI : public engine::Component {
 public:
  struct Row {
    engine::Ref<engine::TextLabel> title;
    engine::Ref<engine::TextLabel> what;
    engine::Ref<engine::TextLabel> state;
  };
  std::vector<Row> rows;  // in table order
  engine::Ref<engine::TextLabel> count;
  engine::Color earnedColor;
  engine::Color lockedColor;

  void Show();
  // "EARNED YYYY-MM-DD" or "LOCKED".
  static std::string StateText(const std::string& id);
};
