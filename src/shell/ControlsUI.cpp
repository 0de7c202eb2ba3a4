/*
 * Rebinds the game's actions from a settings page. Listen starts a capture in KeyBindings, and
 * Update polls for its result, tries to bind it and rewrites the labels; the page itself keeps no
 * waiting state. Closing the page or resetting cancels a capture still pending.
 */
#include "shell/ControlsUI.h"

#include <cctype>
#include <string>

#include "shell/SoundManager.h"

namespace {

using engine::Action;
namespace KB = engine::KeyBindings;

// "Throw" for "throw".
std::string Capitalised(const char* name) {
  std::string s = name;
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

// A pad button as the player reads it: "A", "Y", "Back".
std::string PadLabel(const std::string& button) {
  if (button.size() == 1) return std::string(1, static_cast<char>(std::toupper(button[0])));
  return Capitalised(button.c_str());
}

}  // namespace

void ControlsUI::OnEnable() {
  Refresh();
  if (message) message->text = "Press a key or button to change it";
}

void ControlsUI::Listen(Action action, bool pad) {
  if (SoundManager* sm = SoundManager::instance.Get()) sm->PlaybtnSfx();
  KB::BeginCapture(action, pad ? KB::Waiting::Pad : KB::Waiting::Key);
  if (message)
    message->text = pad ? "Press a gamepad button for " + std::string(KB::ActionName(action)) +
                              " (Escape cancels)"
                        : "Press a key for " + std::string(KB::ActionName(action));
}

void ControlsUI::ResetToDefaults() {
  if (SoundManager* sm = SoundManager::instance.Get()) sm->PlaybtnSfx();
  // Ends the wait first, so a press meant for the old capture is not bound over the defaults.
  KB::CancelCapture();
  KB::ResetToDefaults();
  Refresh();
  if (message) message->text = "Every key and button is back to its default";
}

void ControlsUI::Refresh() {
  for (int i = 0; i < engine::kActionCount; ++i) {
    const auto a = static_cast<Action>(i);
    // Label slots may be unset. The loop relies on actions being numbered from 0 to kActionCount -
    // 1.
    if (keyText[i]) keyText[i]->text = KB::Key(a);
    if (padText[i]) padText[i]->text = PadLabel(KB::Pad(a));
  }
}

void ControlsUI::Update() {
  std::optional<KB::Captured> got = KB::TakeCaptured();
  if (!got) return;
  const bool pad = got->what == KB::Waiting::Pad;
  const std::optional<std::string> refused =
      pad ? KB::SetPad(got->action, got->name) : KB::SetKey(got->action, got->name);
  // Done before the message check, so the labels are current even on a page without a message
  // line.
  Refresh();
  if (!message) return;
  // A value here is the reason for the refusal, shown as it stands.
  if (refused) {
    message->text = *refused;
    return;
  }
  message->text =
      Capitalised(KB::ActionName(got->action)) + ": " + (pad ? PadLabel(got->name) : got->name);
}

void ControlsUI::OnDisable() {
  KB::CancelCapture();
}
