#include "platform/sdl/Script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform::sdl {

namespace {

bool ParseInt(const std::string& s, int64_t* out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  *out = v;
  return true;
}

bool ParseFraction(const std::string& s, float* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v) || v < 0.0f || v > 1.0f) return false;
  *out = v;
  return true;
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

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

constexpr const char* kKeys[] = {"space", "enter", "escape", "f11", "backspace", "left",
                                 "right", "up",    "down",   "tab", "shift+tab", "p"};
constexpr const char* kPadButtons[] = {"a", "b", "start"};

// Parses one non-empty line (comment removed) split into words; returns an error text or "".
std::string ParseLine(const std::string& line, const std::vector<std::string>& w, ScriptAction* a) {
  using Kind = ScriptAction::Kind;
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
    if (a->name == "back" || a->name == "esc") a->name = "escape";
    if (a->name == "return") a->name = "enter";
    if (std::find(std::begin(kKeys), std::end(kKeys), a->name) == std::end(kKeys))
      return "unknown key \"" + w[3] +
             "\" (space, enter, escape, f11, backspace, left, right, up, down, tab, shift+tab, p)";
    return "";
  }
  if (verb == "pad") {
    a->kind = Kind::Pad;
    if (auto e = wantArgs(1, "pad a|b|start"); !e.empty()) return e;
    a->name = Lower(w[3]);
    if (std::find(std::begin(kPadButtons), std::end(kPadButtons), a->name) == std::end(kPadButtons))
      return "unknown gamepad button \"" + w[3] + "\" (a, b, start)";
    return "";
  }
  if (verb == "type" || verb == "paste") {
    a->kind = verb == "type" ? Kind::Type : Kind::Paste;
    // The text starts one space after the verb and keeps its own spaces, but not the line's end.
    size_t at = line.find(verb, line.find(w[1]) + w[1].size()) + verb.size();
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
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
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
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
  return script;
}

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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Script s;
    s.errors.push_back("cannot read the script " + path);
    return s;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseScript(ss.str());
}

std::vector<ScriptAction> ScriptPlayer::Take(int64_t frame, bool inputs) {
  if (_taken.size() != _actions.size()) _taken.assign(_actions.size(), false);
  std::vector<ScriptAction> out;
  for (size_t i = 0; i < _actions.size(); ++i) {
    const ScriptAction& a = _actions[i];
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
  return std::all_of(_taken.begin(), _taken.end(), [](bool t) { return t; });
}

}  // namespace platform::sdl
