// The browser build's probe for tests (app/WebProbe.cpp): exported functions the page's test
// hooks call. Only in the browser build.
#pragma once

namespace platform::sdl {
class SdlApp;
}

namespace app {

// The window whose canvas the probe's positions are measured on (nullptr: none).
void SetProbeWindow(platform::sdl::SdlApp* window);
// One display frame of the game ran from `startMs` to `endMs` (the page's clock, milliseconds
// since the navigation began), for the browser bench (bench/web).
void RecordFrame(double startMs, double endMs);

}  // namespace app
