// The objects the scenes share.
#pragma once

namespace scenes {

// The main camera both scenes look through.
void MakeCamera();

// The process-wide objects where none is live yet (the first scene makes them, they survive
// later loads): SoundManager, the background (MainBG), the wallet button (Wallter_Button) and the
// apple counter with GeneralFunction.
void MakeProcessWideObjects();

}  // namespace scenes
