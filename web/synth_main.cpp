// The page's synthesiser worker (web/synth-worker.js): the game's own synthesiser in a module of
// its own, so the long music pieces are made beside the game instead of stopping its frames.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "platform/audio/Synth.h"

namespace {
std::vector<uint8_t> g_wav;
}

// The WAV image of the clip, as the game would make it; `size` gets its length in bytes. The
// bytes stay valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* ts_synth_clip(const char* name, float length,
                                                             int* size) {
  g_wav = platform::audio::EncodeWav(platform::audio::SynthesizeClip(name, length));
  *size = static_cast<int>(g_wav.size());
  return g_wav.data();
}

int main() {
  return 0;
}
