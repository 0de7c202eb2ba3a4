/*
 * Turns stored runs, daily results and statistics into text for a fixed table of labels. Show is
 * the path through it: it remembers the page, then fills the note, the heads and the rows with the
 * strings that PageNote, PageHead and PageRows build. PageRows returns kRows rows with blanks
 * where there is no data, so changing pages also wipes what the earlier page wrote.
 */
#include "shell/RecordsUI.h"

#include "records/DailyChallenge.h"
#include "records/Leaderboard.h"
#include "records/PlayerStats.h"

using namespace engine;
using records::PlayerStats;

namespace {

// Hours appear only from 3600 seconds on, and minutes are padded only behind them: 3725 gives
// "1:02:05", 65 gives "1:05".
std::string PlayTime(int seconds) {
  int h = seconds / 3600;
  int m = seconds / 60 % 60;
  int s = seconds % 60;
  std::string mm = (m < 10 ? "0" : "") + std::to_string(m);
  std::string ss = (s < 10 ? "0" : "") + std::to_string(s);
  return h > 0 ? std::to_string(h) + ":" + mm + ":" + ss : std::to_string(m) + ":" + ss;
}

}  // namespace

std::string RecordsUI::PageNote(Page page) const {
  switch (page) {
    case Page::Runs:
      return "YOUR BEST RUNS";
    case Page::Daily: {
      int streak = records::DailyChallenge::CurrentStreak();
      // Today's scored attempt: still to play, its score once it ended, or played (cut short).
      std::string today = "TODAY: NOT PLAYED";
      if (!records::DailyChallenge::TodayOpen()) {
        records::DailyChallenge::DayBest best = records::DailyChallenge::LastDayBest();
        // The last stored best may belong to an earlier day, so its score is shown only when its
        // day is today's.
        today = best.day == records::DailyChallenge::Today()
                    ? "TODAY: " + std::to_string(best.score)
                    : std::string("TODAY: PLAYED");
      }
      return "STREAK " + std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS") + " - " + today;
    }
    case Page::Stats:
      return "STATISTICS";
  }
  return {};
}

std::array<std::string, RecordsUI::kColumns> RecordsUI::PageHead(Page page) {
  if (page == Page::Stats) return {"", "", "", ""};
  return {"SCORE", "STAGE", "DAY", "KNIFE"};
}

std::vector<std::array<std::string, RecordsUI::kColumns>> RecordsUI::PageRows(Page page) const {
  std::vector<std::array<std::string, kColumns>> out(kRows);
  if (page == Page::Stats) {
    std::vector<std::pair<std::string, std::string>> lines = {
        {"Runs played", std::to_string(PlayerStats::RunsPlayed())},
        {"Knives thrown", std::to_string(PlayerStats::KnivesThrown())},
        {"Knives stuck", std::to_string(PlayerStats::KnivesStuck())},
        {"Apples sliced", std::to_string(PlayerStats::ApplesSliced())},
        {"Stages cleared", std::to_string(PlayerStats::StagesCleared())},
        {"Longest run", "STAGE " + std::to_string(PlayerStats::LongestRun())},
        {"Play time", PlayTime(PlayerStats::PlaySeconds())},
        {"Bosses beaten", std::to_string(PlayerStats::BossesBeaten())},
    };
    // The bosses by name, as many as the rows left hold.
    for (const std::string& boss : bossNames) {
      // The eight lines above leave 13 - 8 = 5 rows, so a sixth boss name would be dropped.
      if (lines.size() >= kRows) break;
      lines.push_back({boss, std::to_string(PlayerStats::BossBeaten(boss))});
    }
    for (size_t i = 0; i < lines.size() && i < kRows; ++i)
      out[i] = {lines[i].first, "", "", lines[i].second};
    return out;
  }
  std::vector<records::BoardEntry> board =
      records::Leaderboard::Load(page == Page::Runs ? records::Board::Runs : records::Board::Daily);
  // The rank is the entry's position in the loaded board: index 0 prints as "1." before its score.
  // Entries past kRows are left out.
  for (size_t i = 0; i < board.size() && i < kRows; ++i) {
    const records::BoardEntry& e = board[i];
    // Without a knifeName function the knife column falls back to the bare index.
    out[i] = {std::to_string(i + 1) + ".  " + std::to_string(e.score), std::to_string(e.stage),
              e.day, knifeName ? knifeName(e.knife) : std::to_string(e.knife)};
  }
  if (board.empty()) out[0] = {"NONE YET", "", "", ""};
  return out;
}

void RecordsUI::Show(Page page) {
  _page = page;
  if (note) note->text = PageNote(page);
  std::array<std::string, kColumns> headTexts = PageHead(page);
  for (size_t c = 0; c < kColumns; ++c)
    if (TextLabel* label = head[c].Get()) label->text = headTexts[c];
  std::vector<std::array<std::string, kColumns>> texts = PageRows(page);
  // The panel supplies the rows, so there may be fewer labels than texts; the extra texts are then
  // skipped, and so is a missing label.
  for (size_t r = 0; r < rows.size() && r < texts.size(); ++r)
    for (size_t c = 0; c < kColumns; ++c)
      if (TextLabel* label = rows[r][c].Get()) label->text = texts[r][c];
}
