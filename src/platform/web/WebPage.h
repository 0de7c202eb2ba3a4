// What the game asks of the page it runs in (web/shell.js, `Module.tsWeb`): the save folder kept
// in IndexedDB, pictures handed to the player, the page's origin and whether it is online. Every
// call returns at once; the page does the slow part in the background.
#pragma once

#include <string>

namespace platform::web {

// The folder of the save data in the page's file system, kept in IndexedDB.
inline constexpr const char* kSaveFolder = "/save";

// Writes the save folder to IndexedDB now (after a store write). Calls while a write is under
// way make one more write after it, so the last state always reaches the database.
void PersistSaveFolder();
// Hands the file at `path` to the player: the system's share sheet where the browser has one for
// files, else a download named `downloadName`. False when the page cannot.
bool OfferFile(const std::string& path, const std::string& downloadName);
// "scheme://host:port" of the page.
std::string PageOrigin();
// The browser believes it has a network.
bool Online();

}  // namespace platform::web
