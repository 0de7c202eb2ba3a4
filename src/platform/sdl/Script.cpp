/*
 * Turns script text into timed actions sorted by frame and hands them out as frames pass.
 * LoadScript reads a regular file into memory and passes it to ParseScript, which cuts it into
 * lines and words and lets ParseLine fill one action per line. A faulty line adds an error text
 * instead of stopping the parse, so the list of actions is only usable when the list of errors is
 * empty. ScriptPlayer then walks the sorted list with one flag per action kept between its calls.
 */
#include "platform/sdl/Script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform::sdl {

namespace {

bool ParseInt(const std::string& s, int64_t* out) {
  // On an empty string strtoll leaves end at the terminator, so the check below would accept it as
  // 0.
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // errno catches numbers beyond 64 bits, and the end check catches leftovers: "12x" stops at the
  // x and is refused.
  if (errno != 0 || *end != '\0') return false;
  *out = v;
  return true;
}

bool ParseFraction(const std::string& s, float* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // A NaN compares false with both bounds and would slip through them, hence isfinite.
  if (*end != '\0' || !std::isfinite(v) || v < 0.0f || v > 1.0f) return false;
  *out = v;
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The \r is trimmed too because getline leaves it at the end of a line written with CRLF.
std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// "@A/B" up to the end of the line: the names, or an error text.
std::string ParseTarget(const std::string& line, std::vector<std::string>* path) {
  *path = SplitTargetPath(std::string_view(line).substr(line.find('@') + 1));
  return path->empty() ? "expected a name after @ (names of a path split by /)" : "";
}

// Names are lower case because the words of the script go through Lower before they are looked up
// here.
constexpr const char* kKeys[] = {"space", "enter", "escape", "f11", "backspace", "left",
                                 "right", "up",    "down",   "tab", "shift+tab"};
constexpr const char* kPadButtons[] = {"a", "b", "x", "y", "back", "start"};

// Parses one non-empty line (comment removed) split into words; returns an error text or "".
std::string ParseLine(const std::string& line, const std::vector<std::string>& w, ScriptAction* a) {
  using Kind = ScriptAction::Kind;
  // The caller passes at least one word, so w[0] exists; w[1] and w[2] are read only after the
  // size check below.
  if (w[0] != "at") return "expected \"at FRAME ACTION ...\"";
  if (w.size() < 3) return "expected an action after the frame";
  if (!ParseInt(w[1], &a->frame) || a->frame < 0)
    return "the frame must be a whole number, 0 or more (got \"" + w[1] + "\")";
  const std::string& verb = w[2];
  size_t args = w.size() - 3;
  auto wantArgs = [&](size_t n, const char* usage) -> std::string {
    return args == n ? "" : std::string("usage: at FRAME ") + usage;
  };
  if (verb == "tap" || verb == "down" || verb == "up") {
    a->kind = verb == "tap" ? Kind::Tap : verb == "down" ? Kind::Down : Kind::Up;
    // A name may hold spaces, so the words are not counted here; the path is cut from the whole
    // line. The first @ in the line is the one opening this word, since "at", a number and the
    // verb come before it.
    if (args >= 1 && w[3].front() == '@') return ParseTarget(line, &a->target);
    if (auto e = wantArgs(2, "tap|down|up X Y (fractions 0..1) or tap|down|up @Name"); !e.empty())
      return e;
    if (!ParseFraction(w[3], &a->x) || !ParseFraction(w[4], &a->y))
      return "X and Y are fractions of the window, from 0 to 1";
    return "";
  }
  if (verb == "key") {
    a->kind = Kind::Key;
    if (auto e =
            wantArgs(1, "key space|enter|escape|f11|backspace|left|right|up|down|tab|shift+tab|p");
        !e.empty())
      return e;
    a->name = Lower(w[3]);
    // Aliases are folded into one name, so code reading the action meets only "escape" and
    // "enter". For pad, "back" stays a button of its own.
    if (a->name == "back" || a->name == "esc") a->name = "escape";
    if (a->name == "return") a->name = "enter";
    const bool letterOrDigit =
        a->name.size() == 1 && std::isalnum(static_cast<unsigned char>(a->name[0]));
    if (!letterOrDigit && std::find(std::begin(kKeys), std::end(kKeys), a->name) == std::end(kKeys))
      return "unknown key \"" + w[3] +
             "\" (space, enter, escape, f11, backspace, left, right, up, down, tab, shift+tab, "
             "a letter or a digit)";
    return "";
  }
  if (verb == "pad") {
    a->kind = Kind::Pad;
    if (auto e = wantArgs(1, "pad a|b|x|y|back|start"); !e.empty()) return e;
    a->name = Lower(w[3]);
    if (std::find(std::begin(kPadButtons), std::end(kPadButtons), a->name) == std::end(kPadButtons))
      return "unknown gamepad button \"" + w[3] + "\" (a, b, x, y, back, start)";
    return "";
  }
  if (verb == "type" || verb == "paste") {
    a->kind = verb == "type" ? Kind::Type : Kind::Paste;
    // The text starts one space after the verb and keeps its own spaces, but not the line's end.
    size_t at = line.find(verb, line.find(w[1]) + w[1].size()) + verb.size();
    // Here `at` is the index just after the verb, and one separator is skipped. In "at 5 type  hi"
    // with two spaces, the search starts after the 5, the verb ends at index 9, and the text from
    // index 10 is " hi" with one space kept.
    a->text = at < line.size() ? line.substr(at + 1) : "";
    while (!a->text.empty() &&
           (a->text.back() == ' ' || a->text.back() == '\t' || a->text.back() == '\r'))
      a->text.pop_back();
    if (a->text.empty()) return "usage: at FRAME " + verb + " TEXT";
    return "";
  }
  if (verb == "resize") {
    a->kind = Kind::Resize;
    if (auto e = wantArgs(2, "resize WIDTH HEIGHT"); !e.empty()) return e;
    int64_t width = 0, height = 0;
    // The range is checked on the 64-bit values, before the casts to int below could cut a huge
    // number down to a plausible one.
    if (!ParseInt(w[3], &width) || !ParseInt(w[4], &height) || width < 1 || height < 1 ||
        width > 16384 || height > 16384)
      return "the size must be two whole numbers of pixels, 1 to 16384";
    a->width = static_cast<int>(width);
    a->height = static_cast<int>(height);
    return "";
  }
  if (verb == "shot") {
    a->kind = Kind::Shot;
    if (auto e = wantArgs(1, "shot FILE.png"); !e.empty()) return e;
    a->path = w[3];
    return "";
  }
  if (verb == "quit") {
    a->kind = Kind::Quit;
    return wantArgs(0, "quit");
  }
  return "unknown action \"" + verb +
         "\" (tap, down, up, key, pad, type, paste, resize, shot, quit)";
}

}  // namespace

Script ParseScript(std::string_view text) {
  Script script;
  if (text.size() > kMaxScriptBytes) {
    script.errors.push_back("the script is larger than 16 MB");
    return script;
  }
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before any skip, so blank, comment and refused lines keep the numbers in the errors
    // equal to those in an editor.
    ++lineNo;
    // A NUL would end the words early ("2\0 0" read as frame 2), so a line with one is refused.
    if (line.size() > kMaxLineBytes) {
      script.errors.push_back("line " + std::to_string(lineNo) + ": longer than 1 MB");
      continue;
    }
    if (line.find('\0') != std::string::npos) {
      script.errors.push_back("line " + std::to_string(lineNo) + ": holds a NUL byte");
      continue;
    }
    // The comment goes before the line is split, so typed text and target names cannot hold a #.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;)
      w.push_back(word);
    if (w.empty()) continue;
    ScriptAction a;
    a.line = lineNo;
    std::string error = ParseLine(line, w, &a);
    if (!error.empty()) {
      script.errors.push_back("line " + std::to_string(lineNo) + ": " + error);
      continue;
    }
    script.actions.push_back(std::move(a));
  }
  // ScriptPlayer::Take stops at the first later frame and so needs this order. The sort must be
  // stable, or a down and an up at the same frame could swap.
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
  return script;
}

// Cuts one name off the front per round. "A / B" gives A and B; "A/" finds an empty second name
// and returns an empty list, dropping the A already collected.
std::vector<std::string> SplitTargetPath(std::string_view text) {
  std::vector<std::string> path;
  while (true) {
    size_t slash = text.find('/');
    std::string name = Trim(text.substr(0, slash));
    if (name.empty()) return {};
    path.push_back(std::move(name));
    if (slash == std::string_view::npos) return path;
    text.remove_prefix(slash + 1);
  }
}

std::string TargetText(const std::vector<std::string>& path) {
  std::string out;
  for (const std::string& name : path)
    out += (out.empty() ? "" : "/") + name;
  return out;
}

Script LoadScript(const std::string& path) {
  Script s;
  // Without O_NONBLOCK a FIFO would hold the start until something writes to it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    s.errors.push_back("cannot read the script " + path + ": " + std::strerror(errno));
    return s;
  }
  struct stat st {};
  std::string text;
  std::string problem;
  // fstat asks about the opened descriptor, so the file checked is the one read, even if the path
  // is replaced in between.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = "is not a regular file";
  } else if (static_cast<uint64_t>(st.st_size) > kMaxScriptBytes) {
    problem = "is larger than 16 MB";
  } else {
    // Read to the end, but never past the bound: the file may grow while it is read.
    char buf[65536];
    while (true) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = std::string("cannot be read: ") + std::strerror(errno);
        break;
      }
      if (n == 0) break;
      text.append(buf, static_cast<size_t>(n));
      // Checked after each block, so the text can pass the bound by at most one buffer before
      // reading stops.
      if (text.size() > kMaxScriptBytes) {
        problem = "is larger than 16 MB";
        break;
      }
    }
  }
  ::close(fd);
  if (!problem.empty()) {
    s.errors.push_back("the script " + path + " " + problem);
    return s;
  }
  s = ParseScript(text);
  // A shot written into a FIFO or a device would block or vanish: only regular files (or new
  // ones) are targets.
  for (const ScriptAction& a : s.actions) {
    if (a.kind != ScriptAction::Kind::Shot) continue;
    struct stat target {};
    // A stat that fails, as for a file that does not exist yet, is no error here.
    if (::stat(a.path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
      s.errors.push_back("line " + std::to_string(a.line) + ": the shot target " + a.path +
                         " is not a regular file");
  }
  return s;
}

// Meant to be called once with inputs true and once with false for a frame: an action of the other
// kind is left unmarked for the other call. The flags are sized on the first call, so finished()
// compares the sizes before trusting them.
std::vector<ScriptAction> ScriptPlayer::Take(int64_t frame, bool inputs) {
  if (_taken.size() != _actions.size()) _taken.assign(_actions.size(), false);
  std::vector<ScriptAction> out;
  for (size_t i = 0; i < _actions.size(); ++i) {
    const ScriptAction& a = _actions[i];
    // With actions at frames 1, 3 and 8, a call for frame 5 looks at the first two and stops at
    // the third.
    if (a.frame > frame) break;
    if (_taken[i]) continue;
    bool isInput = a.kind != ScriptAction::Kind::Shot && a.kind != ScriptAction::Kind::Quit;
    if (isInput != inputs) continue;
    // An action whose frame has passed unseen still runs, late rather than never.
    _taken[i] = true;
    out.push_back(a);
  }
  return out;
}

bool ScriptPlayer::AllTaken() const {
  // True for an empty list as well, which is why finished() checks the size first.
  return std::all_of(_taken.begin(), _taken.end(), [](bool t) { return t; });
}

}  // namespace platform::sdl
