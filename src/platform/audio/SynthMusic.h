// The background music: three looping pieces. Internal to src/platform/audio.
#pragma once

#include <cstdint>

#include "platform/audio/Dsp.h"

namespace platform::audio {

// Home: light and open; run: quicker, with driving drums under the throws; boss: in A minor and
// harder.
enum class MusicPiece { Home, Run, Boss };

// How many bars of 4/4 a piece has: its length divided by them gives its tempo (the home piece's
// 48 bars in 96 s are 120 BPM).
int MusicBars(MusicPiece piece);

// Renders a piece into two looping tracks of the same length. Each is made of four-bar phrases
// over chord progressions in C (some moved up a tone, a fourth or a minor third), each phrase with
// a tune of its own made up from the seed, drums that thin out, fill or drive by section, bass,
// off-beat chords, a pad and a bright arpeggio that reaches up to 6 kHz, so small speakers have
// something to play. The tempo is set so the bars fill the tracks exactly; notes that ring past
// the end wrap around to the start, so the loop has no seam.
void RenderMusic(dsp::Track& left, dsp::Track& right, uint32_t seed, MusicPiece piece);

}  // namespace platform::audio
