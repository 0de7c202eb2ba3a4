// The background music loop. Internal to src/platform/audio.
#pragma once

#include <cstdint>

#include "platform/audio/Dsp.h"

namespace platform::audio {

// Renders a cheerful, light arcade tune into two looping tracks of the same length: eight bars of
// 4/4 (C G Am F C G F G) with bass, off-beat chords, a soft pad, a lead melody with an echo and
// light drums. The tempo is set so the eight bars fill the tracks exactly (120 BPM at 16 s); notes
// that ring past the end wrap around to the start, so the loop has no seam.
void RenderMusic(dsp::Track& left, dsp::Track& right, uint32_t seed);

}  // namespace platform::audio
