// Scripted runs: a text file of actions, each at a frame, for testing by hand or by machine.
//
//   # a comment (also after an action)
//   at 120 tap 0.5 0.6       tap (press and release) at fractions of the window, x from the
//                            left, y from the top (as in a screenshot)
//   at 120 tap @Play         tap the centre of the object named Play (see below)
//   at 130 down 0.5 0.6      press only; `up X Y` releases; both also take @Name
//   at 200 key space         press and release a key: space, enter, escape (or back), f11,
//                            backspace, left, right, up, down, tab, shift+tab, p (pause)
//   at 210 pad a             press and release a gamepad button: a (throw, press), b (back),
//                            start (pause; as enter on a menu); on the script's own virtual
//                            gamepad, through SDL's controller events
//   at 220 type me@mail.com  type the text into the focused field, one key press a character
//                            (the text runs to the end of the line or a #, spaces kept)
//   at 230 paste me@mail.com put the text on the clipboard and press Ctrl+V
//   at 250 resize 720 1280   set the window size
//   at 300 shot out/home.png write the screen as a PNG (folders are made)
//   at 400 quit              leave the game
//
// The frame is the number of fixed frames run since the script started. Input actions at frame
// F are handled in frame F + 1; `shot` at F captures the picture drawn by frame F (F = 0: the
// picture before any frame); `quit` at F ends the run after frame F. Actions at the same frame
// keep their order in the file; the file need not be sorted.
//
// @Name is the centre of the one active, visible object of that name that a tap can reach, found
// when the action plays (see ScriptTarget.h). A path A/B is an object named B with an ancestor
// named A at any depth (`tap @Sponsored break/Close`). The name runs to the end of the line (or
// to a #) and may hold spaces. No such object, or several, stop the run with an error line that
// names the name and what was found; the app then exits with 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::sdl {

struct ScriptAction {
  enum class Kind { Tap, Down, Up, Key, Pad, Type, Paste, Resize, Shot, Quit };
  int64_t frame = 0;
  Kind kind = Kind::Quit;
  float x = 0.0f, y = 0.0f;  // Tap, Down, Up: fractions of the window
  // Tap, Down, Up at a named object: the names of its path, outer first; empty for fractions.
  std::vector<std::string> target;
  // Key: space, enter, escape, f11, backspace, left, right, up, down, tab, shift+tab, p; Pad: a, b,
  // start
  std::string name;
  int width = 0, height = 0;  // Resize
  std::string path;           // Shot
  std::string text;           // Type, Paste: UTF-8
  int line = 0;               // where it was written
};

struct Script {
  std::vector<ScriptAction> actions;  // sorted by frame, file order within a frame
  std::vector<std::string> errors;    // "line N: what is wrong"; the script is unusable if any

  bool ok() const { return errors.empty(); }
};

// A script is at most kMaxScriptBytes and each line at most kMaxLineBytes; a line holding a NUL
// byte is refused (an error naming its line), as is a longer line.
inline constexpr size_t kMaxScriptBytes = 16u << 20;
inline constexpr size_t kMaxLineBytes = 1u << 20;
Script ParseScript(std::string_view text);
// Reads and parses a file. One error when it cannot be read, is not a regular file (a FIFO, a
// device: never waited on) or is larger than kMaxScriptBytes; a `shot` whose target exists and is
// not a regular file is an error naming its line.
Script LoadScript(const std::string& path);
// The names of a target path written "A/B" (without the @), each trimmed of spaces; empty when a
// name is missing ("", "A/", "A//B").
std::vector<std::string> SplitTargetPath(std::string_view text);
// A target path as written: the names joined with "/".
std::string TargetText(const std::vector<std::string>& path);

// Hands out a script's actions frame by frame.
class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(Script script) : _actions(std::move(script.actions)) {}

  // The actions at `frame` that match `inputs` (true: taps, keys, pads, resizes; false: shots
  // and quit), in order. Call with increasing frames; each action is handed out once.
  std::vector<ScriptAction> Take(int64_t frame, bool inputs);
  // Every action has been handed out.
  bool finished() const {
    return _actions.empty() || (_taken.size() == _actions.size() && AllTaken());
  }
  bool empty() const { return _actions.empty(); }

 private:
  bool AllTaken() const;
  std::vector<ScriptAction> _actions;
  std::vector<bool> _taken;
};

}  // namespace platform::sdl
