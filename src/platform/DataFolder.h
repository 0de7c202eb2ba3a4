// Where the game keeps its save data: $XDG_DATA_HOME/timberstrike/, else
// ~/.local/share/timberstrike/, unless the command line names a folder.
#pragma once

#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kGameFolderName = "timberstrike";

// The default data folder (not created). Empty when neither XDG_DATA_HOME nor HOME is set.
std::string DefaultDataFolder();

// Creates the folder (and parents) and checks that a file can be written in it. Returns an error
// text for the player when that fails.
std::optional<std::string> PrepareDataFolder(const std::string& folder);

}  // namespace platform
