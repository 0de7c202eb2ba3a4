// Whether this build can start threads. The browser build has none: what would run on a worker
// (clip making, picture rasters, the store's checkpoints, the ad results) runs on the main thread
// there, by design and without a word.
#pragma once

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
