// The local leaderboards: the ten best runs and the ten best daily results, each one store key
// ("Board_Runs", "Board_Daily") holding one line per entry, best first:
//   "<score> <stage> <YYYY-MM-DD> <knife index>\n"
// A stored board is read defensively: a value that is not exactly such lines (a field missing or
// extra, a number out of range, a day that is no date, more than ten lines, lines out of order)
// is not trusted: it reads as an empty board, with one warning, and the next result written
// replaces it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace records {

struct BoardEntry {
  int score = 0;
  int stage = 0;
  std::string day;  // "YYYY-MM-DD"
  int knife = 0;

  bool operator==(const BoardEntry&) const = default;
};

enum class Board { Runs, Daily };

class Leaderboard {
 public:
  static constexpr size_t kSize = 10;

  // The entries of a stored value, or nothing when the value is not a well-formed board.
  static std::optional<std::vector<BoardEntry>> Parse(const std::string& text);
  static std::string Format(const std::vector<BoardEntry>& entries);
  // Puts `entry` into `entries` in order (higher score first; on a tie the further stage, then the
  // earlier entry stays ahead) and keeps the best kSize. Returns its place (0-based), or nothing
  // when it did not make the board.
  static std::optional<size_t> Insert(std::vector<BoardEntry>& entries, const BoardEntry& entry);

  static const char* KeyOf(Board board);
  // The stored board (empty when absent or not trusted).
  static std::vector<BoardEntry> Load(Board board);
  // Adds a result to the stored board; returns its place when it made the board.
  static std::optional<size_t> Add(Board board, const BoardEntry& entry);
};

}  // namespace records
