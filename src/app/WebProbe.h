// The browser build's probe for tests (app/WebProbe.cpp): exported functions the page's test
// hooks call. Only in the browser build.
#pragma once

namespace platform::sdl {
class SdlApp;
}

namespace app {

// The window whose canvas the probe's positions are measured on (nullptr: none).
void SetProbeWindow(platform::sdl::SdlApp* window);

}  // namespace app
