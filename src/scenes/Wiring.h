// Connects the shell's startup hooks to the subsystems above it. Called by RegisterScenes; safe to
// call again.
#pragma once

namespace scenes {

void WireSubsystems();

}  // namespace scenes
