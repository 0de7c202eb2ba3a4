// The Records panel's behaviour: three pages over one table of rows, the best runs, the best
// daily results (with the streak and today's attempt above them) and the statistics. The panel
// (scenes/RecordsPanel) builds the rows and hands them over; every page reads the store afresh.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class RecordsUI : public engine::Component {
 public:
  enum class Page { Runs, Daily, Stats };
  // Ten places of a board; the statistics take eight rows and one for each of five bosses.
  static constexpr size_t kRows = 13;
  static constexpr size_t kColumns = 4;

  // A row's labels, left to right: place and score, stage, day, knife (a statistic's name in the
  // first, its value in the last).
  std::vector<std::array<engine::Ref<engine::TextLabel>, kColumns>> rows;
  std::array<engine::Ref<engine::TextLabel>, kColumns> head;  // the column heads
  engine::Ref<engine::TextLabel> note;                        // the line over the table
  // The names of the knives by index, and of the bosses (set by the scene).
  std::function<std::string(int)> knifeName;
  std::vector<std::string> bossNames;

  void Show(Page page);
  Page page() const { return _page; }
  // The texts of a page, row by row, as Show puts them (empty rows blank).
  std::vector<std::array<std::string, kColumns>> PageRows(Page page) const;
  std::string PageNote(Page page) const;
  static std::array<std::string, kColumns> PageHead(Page page);

 private:
  Page _page = Page::Runs;
};
