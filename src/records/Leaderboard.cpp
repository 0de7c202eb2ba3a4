/*
 * Keeps each board as text in the settings store and handles it as a sorted vector in between.
 * Adding a result loads and parses the whole board, inserts the entry in order, and writes the
 * text back only if the entry earned a place. Parsing accepts just what formatting can produce in
 * shape and order, so the ordering test and the field rules must stay in step on both sides.
 */
#include "records/Leaderboard.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "records/DailyChallenge.h"

namespace records {

namespace {

// The longest stored board that can be well formed: ten lines of at most 10+1+10+1+10+1+10+1.
constexpr size_t kMaxText = Leaderboard::kSize * 44;

// The digit loop turns away signs and spaces, and from_chars turns away ten-digit values beyond
// int, such as 2147483648. Callers must ignore `out` when this returns false.
bool ParseInt(std::string_view field, int* out) {
  if (field.empty() || field.size() > 10) return false;
  for (char c : field)
    if (c < '0' || c > '9') return false;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), *out);
  return ec == std::errc{} && end == field.data() + field.size();
}

// Whether `a` goes before `b`.
bool Ahead(const BoardEntry& a, const BoardEntry& b) {
  // The comparison is strict: two entries equal in score and stage are not ahead of each other,
  // which both the order check in Parse and the tie rule in Insert rely on.
  if (a.score != b.score) return a.score > b.score;
  return a.stage > b.stage;
}

}  // namespace

// Nothing means a malformed text, while an empty vector means a valid board without lines; Load
// warns only for the first. One bad line rejects the whole board.
std::optional<std::vector<BoardEntry>> Leaderboard::Parse(const std::string& text) {
  std::vector<BoardEntry> entries;
  if (text.size() > kMaxText) return std::nullopt;
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // every line ends with a newline
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    std::string_view fields[4];
    size_t n = 0;
    while (!line.empty()) {
      size_t space = line.find(' ');
      // A space at position 0 means a leading or doubled space, and n == 4 here means a fifth
      // field has begun.
      if (n == 4 || space == 0) return std::nullopt;
      fields[n++] = line.substr(0, space);
      line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
      // A line ending in a space leaves nothing after it, which would otherwise pass for a normal
      // end of line.
      if (space != std::string_view::npos && line.empty()) return std::nullopt;
    }
    BoardEntry e;
    if (n != 4 || !ParseInt(fields[0], &e.score) || !ParseInt(fields[1], &e.stage) ||
        !ParseInt(fields[3], &e.knife))
      return std::nullopt;
    e.day = std::string(fields[2]);
    if (!DailyChallenge::IsDayKey(e.day)) return std::nullopt;
    // Equal neighbours pass, since neither is ahead of the other; only a line that beats the one
    // above it is refused.
    if (!entries.empty() && Ahead(e, entries.back())) return std::nullopt;
    entries.push_back(std::move(e));
    if (entries.size() > kSize) return std::nullopt;
  }
  return entries;
}

std::string Leaderboard::Format(const std::vector<BoardEntry>& entries) {
  std::string text;
  for (const BoardEntry& e : entries)
    text += std::to_string(e.score) + " " + std::to_string(e.stage) + " " + e.day + " " +
            std::to_string(e.knife) + "\n";
  return text;
}

std::optional<size_t> Leaderboard::Insert(std::vector<BoardEntry>& entries,
                                          const BoardEntry& entry) {
  size_t at = 0;
  // Walks past everything the new entry does not beat. With scores 50, 40, 30 and equal stages, a
  // new 40 stops at index 2, behind the earlier 40.
  while (at < entries.size() && !Ahead(entry, entries[at]))
    ++at;
  // On a full board, an entry that beats none of the ten stops at index 10 and is refused before
  // anything changes.
  if (at >= kSize) return std::nullopt;
  entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
  if (entries.size() > kSize) entries.resize(kSize);
  return at;
}

const char* Leaderboard::KeyOf(Board board) {
  return board == Board::Runs ? "Board_Runs" : "Board_Daily";
}

std::vector<BoardEntry> Leaderboard::Load(Board board) {
  const char* key = KeyOf(board);
  std::optional<std::vector<BoardEntry>> entries = Parse(engine::Prefs::GetString(key, ""));
  if (!entries) {
    engine::Log::Warning(std::string("The stored board \"") + key +
                         "\" is damaged; it reads as empty");
    return {};
  }
  return *entries;
}

std::optional<size_t> Leaderboard::Add(Board board, const BoardEntry& entry) {
  // Such values must never reach the store: a minus sign or a malformed day would make Parse
  // reject the whole board on the next load, losing the other entries with it.
  if (entry.score < 0 || entry.stage < 0 || entry.knife < 0 || !DailyChallenge::IsDayKey(entry.day))
    return std::nullopt;
  std::vector<BoardEntry> entries = Load(board);
  std::optional<size_t> place = Insert(entries, entry);
  if (place) engine::Prefs::SetString(KeyOf(board), Format(entries));
  return place;
}

}  // namespace records
