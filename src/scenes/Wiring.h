// Connects the shell's hooks (startup, shop) and the platform's player notices to the
// subsystems above them. Called by RegisterScenes; safe to
// call again.
#pragma once

#include <string>
#include <vector>

namespace scenes {

void WireSubsystems();

// A message for the one-line toast, cut into lines that fit it, after a space or a "/" where
// one is near enough (a long path breaks between its folders).
std::vector<std::string> ToastLines(const std::string& text);

}  // namespace scenes
