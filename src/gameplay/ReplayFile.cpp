/*
 * Turns a Replay into lines of text and back. FormatReplay writes the lines in one fixed order and
 * ParseReplay demands the same order, so a change to one needs the same change in the other. Both
 * take the event words from one table. ParseReplay stops at the first thing wrong and returns a
 * message in place of a replay, so a caller does not see one half read. ReplayRefusal is a
 * separate, later question: whether a well-formed replay fits this game.
 */
#include "gameplay/ReplayFile.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstddef>

namespace {

// The space at the end is part of the match, so what follows it is the version number alone.
constexpr std::string_view kMagic = "timberstrike replay ";

struct EventName {
  ReplayEventKind kind;
  std::string_view name;
  bool hasValue;
  int maxValue;
};

// One row for each event kind, used for both writing and reading. A new kind needs a row here, and
// its word must not be "end", which ParseReplay takes as the close of the list before it looks
// here. maxValue is the largest value accepted, so "reward 300 2" is refused.
constexpr std::array<EventName, 6> kEventNames = {{
    {ReplayEventKind::Throw, "throw", false, 0},
    {ReplayEventKind::Offer, "offer", false, 0},
    {ReplayEventKind::Watch, "watch", false, 0},
    {ReplayEventKind::Skip, "skip", false, 0},
    {ReplayEventKind::Reward, "reward", true, 1},
    {ReplayEventKind::Knife, "knife", true, 9999},
}};

const EventName* FindEvent(std::string_view name) {
  for (const EventName& e : kEventNames)
    if (e.name == name) return &e;
  return nullptr;
}

const EventName& NameOf(ReplayEventKind kind) {
  for (const EventName& e : kEventNames)
    if (e.kind == kind) return e;
  // Reached only when an enum value has no row in the table.
  assert(false && "an event kind without a name");
  return kEventNames[0];
}

// Decimal digits only (no sign, no spaces), at most `max`.
template <class T>
bool ReadNumber(std::string_view text, T max, T* out) {
  // 20 digits are enough for the largest 64-bit unsigned number. Empty text is refused here, which
  // also covers a field written as "apples=".
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports a number too big for T, and `max` then narrows the range further. *out is
  // written only on success.
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return false;
  *out = value;
  return true;
}

bool IsVersionChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
         c == '-' || c == '+' || c == '_';
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// "YYYY-MM-DD HH:MM" with digits where the pattern has them.
bool IsDate(std::string_view text) {
  // Only the shape is compared: a 0 stands for any digit, and the other characters must match
  // exactly.
  constexpr std::string_view kPattern = "0000-00-00 00:00";
  if (text.size() != kPattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) return false;
  }
  return true;
}

// The value of "name=..." up to the next space in `line`; false when it is not there.
bool Field(std::string_view line, std::string_view name, std::string_view* value) {
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    std::string_view word = line.substr(at, end - at);
    // The name must be followed directly by '=', so "stage" does not match "stages=3". The length
    // test comes first and keeps the index inside the word. The first match wins, and the order of
    // the fields does not matter.
    if (word.size() > name.size() && word.substr(0, name.size()) == name &&
        word[name.size()] == '=') {
      *value = word.substr(name.size() + 1);
      return true;
    }
    at = end + 1;
  }
  return false;
}

class Lines {
 public:
  explicit Lines(std::string_view text) : _text(text) {}
  // The next line without its newline; false at the end. A line without a newline at the end of
  // the text is still a line.
  bool Next(std::string_view* line) {
    // After a last line without a newline, _at is one past the size, hence >= and not ==. A
    // newline that ends the text starts no further line, but a blank line after it counts as one.
    if (_at >= _text.size()) return false;
    size_t end = _text.find('\n', _at);
    if (end == std::string_view::npos) end = _text.size();
    *line = _text.substr(_at, end - _at);
    _at = end + 1;
    ++_number;
    return true;
  }
  int number() const { return _number; }

 private:
  std::string_view _text;
  size_t _at = 0;
  int _number = 0;
};

}  // namespace

bool ReadReplayResult(std::string_view result, int* stage, int* score) {
  std::string_view s, x;
  if (!Field(result, "stage", &s) || !Field(result, "score", &x)) return false;
  // The stage is stored before the score is checked, so on false *stage may already have changed.
  return ReadNumber(s, 100000000, stage) && ReadNumber(x, 2000000000, score);
}

// Stage and score are not written by themselves: ParseReplay gets them back from the result text.
// The strings go in as they are, so a newline inside one would break the line order.
std::string FormatReplay(const Replay& r) {
  std::string out;
  out += std::string(kMagic) + std::to_string(r.formatVersion) + "\n";
  out += "game " + r.gameVersion + "\n";
  out += "content " + r.contentHash + "\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  out += "date " + r.date + "\n";
  out += "start knife=" + std::to_string(r.start.knife) +
         " apples=" + std::to_string(r.start.apples) + " money=" + std::to_string(r.start.money) +
         " highscore=" + std::to_string(r.start.highscore) +
         " motion=" + (r.start.reducedMotion ? "1" : "0") +
         " background=" + std::to_string(r.start.background) +
         " daily=" + std::to_string(r.start.daily) + "\n";
  for (const ReplayEvent& e : r.events) {
    const EventName& name = NameOf(e.kind);
    out += std::string(name.name) + " " + std::to_string(e.frame);
    // A value set on a kind without one is not written, and reads back as 0.
    if (name.hasValue) out += " " + std::to_string(e.value);
    out += "\n";
  }
  out += "end " + std::to_string(r.endFrame) + "\n";
  out += "result " + r.result + "\n";
  return out;
}

std::variant<Replay, std::string> ParseReplay(std::string_view text) {
  if (text.size() > kReplayMaxFileBytes)
    return std::string("the file is larger than ") + std::to_string(kReplayMaxFileBytes) + " bytes";
  Lines lines(text);
  std::string_view line;
  auto at = [&lines](const std::string& what) {
    return "line " + std::to_string(lines.number()) + ": " + what;
  };
  // Each line in turn: its keyword and the rest.
  auto take = [&](std::string_view keyword, std::string_view* rest) -> std::string {
    // This message has no line number, because there is no line to point at.
    if (!lines.Next(&line)) return "the file ends before its \"" + std::string(keyword) + "\" line";
    if (line.size() > kReplayMaxLineBytes) return at("the line is too long");
    // The keyword needs a space after it, but the rest may be empty: "game " passes here and is
    // refused by the caller's own check.
    if (line.size() < keyword.size() + 1 || line.substr(0, keyword.size()) != keyword ||
        line[keyword.size()] != ' ')
      return at("expected \"" + std::string(keyword) + " ...\"");
    *rest = line.substr(keyword.size() + 1);
    return {};
  };

  Replay r;
  std::string_view rest;
  if (!lines.Next(&line) || line.substr(0, kMagic.size()) != kMagic)
    return std::string("not a replay file (no \"timberstrike replay\" line first)");
  if (!ReadNumber(line.substr(kMagic.size()), 1000000, &r.formatVersion))
    return at("the format version is not a number");
  // Checked before any other line is read, so a file in another format is refused for its version
  // and not for a line this reader does not know.
  if (r.formatVersion != kReplayFormatVersion)
    return "the replay's format is version " + std::to_string(r.formatVersion) +
           "; this game reads version " + std::to_string(kReplayFormatVersion);

  if (auto e = take("game", &rest); !e.empty()) return e;
  if (rest.empty() || rest.size() > 64) return at("the game version is empty or too long");
  for (char c : rest)
    if (!IsVersionChar(c)) return at("the game version has a character it cannot have");
  // The text is copied into the replay, which therefore does not depend on `text` after the
  // return.
  r.gameVersion = rest;

  if (auto e = take("content", &rest); !e.empty()) return e;
  if (rest.size() != 16) return at("the content hash is not 16 hex digits");
  for (char c : rest)
    if (!IsHexDigit(c)) return at("the content hash is not 16 hex digits");
  r.contentHash = rest;

  if (auto e = take("seed", &rest); !e.empty()) return e;
  if (!ReadNumber(rest, UINT64_MAX, &r.seed)) return at("the seed is not a whole number");

  if (auto e = take("date", &rest); !e.empty()) return e;
  if (!IsDate(rest)) return at("the date is not YYYY-MM-DD HH:MM");
  r.date = rest;

  if (auto e = take("start", &rest); !e.empty()) return e;
  {
    std::string_view knife, apples, money, highscore, motion, background, daily;
    if (!Field(rest, "knife", &knife) || !Field(rest, "apples", &apples) ||
        !Field(rest, "money", &money) || !Field(rest, "highscore", &highscore) ||
        !Field(rest, "motion", &motion) || !Field(rest, "background", &background) ||
        !Field(rest, "daily", &daily))
      return at(
          "the start line lacks one of knife, apples, money, highscore, motion, background, daily");
    constexpr int kMax = 2147483647;
    // The switch is read as a number first, so that anything but 0 or 1 is refused.
    int still = 0;
    if (!ReadNumber(knife, 9999, &r.start.knife) || !ReadNumber(apples, kMax, &r.start.apples) ||
        !ReadNumber(money, kMax, &r.start.money) ||
        !ReadNumber(highscore, kMax, &r.start.highscore) || !ReadNumber(motion, 1, &still) ||
        !ReadNumber(background, 9999, &r.start.background) ||
        !ReadNumber(daily, UINT64_MAX, &r.start.daily))
      return at("a value of the start line is not a whole number in range");
    r.start.reducedMotion = still == 1;
  }

  // The events, then "end".
  int64_t last = 0;
  while (true) {
    if (!lines.Next(&line)) return std::string("the file ends before its \"end\" line");
    if (line.size() > kReplayMaxLineBytes) return at("the line is too long");
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) return at("expected an event or \"end\"");
    std::string_view word = line.substr(0, space);
    std::string_view args = line.substr(space + 1);
    // Tested before the event limit, so a file with exactly kReplayMaxEvents events can still end.
    if (word == "end") {
      if (!ReadNumber(args, kReplayMaxFrame, &r.endFrame))
        return at("the end frame is not a frame");
      // The end may share the last event's frame. With no events `last` is 0, and any end frame in
      // range passes.
      if (r.endFrame < last) return at("the run ends before its last event");
      break;
    }
    const EventName* name = FindEvent(word);
    if (!name) return at("\"" + std::string(word) + "\" is not an event");
    if (r.events.size() >= kReplayMaxEvents)
      return at("more than " + std::to_string(kReplayMaxEvents) + " events");
    ReplayEvent e;
    e.kind = name->kind;
    std::string_view frameText = args;
    // For "knife 120 3" the args are "120 3": the frame is 120 and the value 3. A kind without a
    // value keeps all of its args as the frame, so "throw 120 3" fails as a frame number.
    if (name->hasValue) {
      const size_t gap = args.find(' ');
      if (gap == std::string_view::npos) return at("the event has no value");
      frameText = args.substr(0, gap);
      if (!ReadNumber(args.substr(gap + 1), name->maxValue, &e.value))
        return at("the event's value is not a whole number in range");
    }
    if (!ReadNumber(frameText, kReplayMaxFrame, &e.frame) || e.frame < 1)
      return at("the event's frame is not a frame");
    // Equal frames are allowed, since several events can happen in one frame; their order in the
    // file is kept.
    if (e.frame < last) return at("the events are out of frame order");
    last = e.frame;
    r.events.push_back(e);
  }

  if (auto e = take("result", &rest); !e.empty()) return e;
  if (rest.substr(0, 5) != "run: " || !ReadReplayResult(rest, &r.stage, &r.score))
    return at("the result line is not \"run: stage=S score=X ...\"");
  // Printable ASCII only. The cast makes bytes from 0x80 up compare as large numbers whether char
  // is signed or not.
  for (char c : rest)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
      return at("the result line has a character it cannot have");
  r.result = rest;
  // The result must be the last line; one newline after it is fine, a blank line is not.
  if (lines.Next(&line)) return at("more after the result line");
  return r;
}

std::string ReplayRefusal(const Replay& replay, std::string_view gameVersion,
                          std::string_view contentHash) {
  // Both comparisons are exact. The version comes first, so a replay that differs in both is
  // refused for its version.
  if (replay.gameVersion != gameVersion)
    return "the replay was made by version " + replay.gameVersion + " of the game; this is " +
           std::string(gameVersion);
  if (replay.contentHash != contentHash)
    return "the replay was made with other content (content " + replay.contentHash +
           ", this game has " + std::string(contentHash) + ")";
  return {};
}
