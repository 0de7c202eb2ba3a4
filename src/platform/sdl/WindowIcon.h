// The window's icon: the game's SVG icon (packaging/, built into the program so that every copy
// has it) rasterised for the window manager, and the class the desktop ties the window to its
// menu entry by.
#pragma once

#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The window class (X11 WM_CLASS, the Wayland app id's fallback) and the desktop entry's
// StartupWMClass: the same text, or docks show the window apart from its entry.
inline constexpr const char* kWindowClass = "timberstrike";
// The desktop entry's name (without ".desktop"): a Wayland compositor finds the entry by it.
inline constexpr const char* kDesktopId = TS_APP_ID;

// The SVG text of the icon.
const char* IconSvg();
// The icon rasterised at size x size pixels, ARGB8888 with alpha; null (with SDL's reason in
// SDL_GetError) when it cannot be made.
SurfacePtr MakeWindowIcon(int size);
// Asks SDL (before its video starts) to name the window by kWindowClass on X11 and by kDesktopId on
// Wayland, unless the player's environment already names it.
void NameWindowClass();

}  // namespace platform::sdl
