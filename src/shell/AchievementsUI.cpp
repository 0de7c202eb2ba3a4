/*
 * Copies the achievement table and what has been earned into the panel's labels. Nothing here
 * watches for changes, so the labels stay as they are until Show runs again.
 */
#include "shell/AchievementsUI.h"

#include "records/Achievements.h"

using namespace engine;
using records::Achievements;

std::string AchievementsUI::StateText(const std::string& id) {
  std::string day = Achievements::EarnedDay(id);
  return day.empty() ? "LOCKED" : day;
}

void AchievementsUI::Show() {
  const auto& table = Achievements::Table();
  if (count)
    count->text = std::to_string(Achievements::EarnedCount()) + " OF " +
                  std::to_string(table.size()) + " EARNED";
  // Rows and table entries pair up by index, and the shorter list ends the loop: with 12 rows and
  // 10 entries, the last two rows keep their old text.
  for (size_t i = 0; i < rows.size() && i < table.size(); ++i) {
    const Row& row = rows[i];
    bool earned = Achievements::Earned(table[i].id);
    Color c = earned ? earnedColor : lockedColor;
    if (TextLabel* t = row.title.Get()) {
      t->text = table[i].title;
      t->color = c;
    }
    if (TextLabel* w = row.what.Get()) {
      w->text = table[i].what;
      w->color = c;
    }
    if (TextLabel* s = row.state.Get()) {
      s->text = StateText(table[i].id);
      s->color = c;
    }
  }
}
