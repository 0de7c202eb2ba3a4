// Tunable numbers of the scene setup, with their units.
#pragma once

#include "engine/core/Math.h"

namespace tunables {

// The play area: the part of the world every screen shows whole, in world units, centred on the
// camera (9 x 16, the shape of the canvases' reference, 120 reference pixels a unit). A screen of
// another shape shows more of the world beside it or above and below it (CameraFit); the world
// itself is the same at every screen size.
inline constexpr engine::Vector2 kPlayArea{9.0f, 16.0f};
// Half the play area's height: the camera's orthographic size on a 9:16 screen or a wider one.
inline constexpr float kCameraSize = kPlayArea.y * 0.5f;
// Pixels of the SVG art per world unit.
inline constexpr float kPixelsPerUnit = 100.0f;
// Where the log turns and where the knife in hand waits (world units).
inline constexpr engine::Vector2 kLogSpawn{0.0f, 1.6f};
inline constexpr engine::Vector2 kKnifeSpawn{0.0f, -5.0f};
// Log width as a share of the play area's width, knife height as a share of its height.
inline constexpr float kCircleWidthByScreen = 0.5f;
inline constexpr float kKnifeHeightByScreen = 0.1f;
// Bodies: a knife and an apple weigh one unit, so an impulse equals the speed it gives.
inline constexpr float kKnifeMass = 1.0f;
inline constexpr float kAppleMass = 1.0f;
// Draw order: knives and apples sit behind the log face so their buried part is hidden.
inline constexpr int kOrderBackground = -100;
inline constexpr int kOrderKnife = 4;
inline constexpr int kOrderApple = 4;
inline constexpr int kOrderLog = 5;
inline constexpr int kOrderKnifeInHand = 6;
inline constexpr int kOrderEffects = 20;
inline constexpr int kOrderHud = 50;
// The wallet's canvas (its button, window and cash-out form) sits above the HUD, the dialogs and
// their dimming layer above both.
inline constexpr int kOrderWallet = kOrderHud + 5;
inline constexpr int kOrderDialogOverlay = kOrderHud + 9;
inline constexpr int kOrderDialogs = kOrderHud + 10;
inline constexpr int kOrderOverlay = 80;
// Where the toast's centre sits, as a share of the screen's height from the bottom, whatever the
// screen's shape: on the home screen over the knife on show, clear of the buttons; in a game
// between the knife in hand and the knives in the log.
inline constexpr float kToastHeightHome = 0.5f;
inline constexpr float kToastHeightGame = 0.31f;
// The knife's tip sinks this far into the wood: the blade collider stops short of the tip.
inline constexpr float kTipDepthPx = 26.0f;

// The game's package id on the phone store (the store page and the share link use it).
inline constexpr const char* kAndroidPackageId = "com.timberstrike.game";

}  // namespace tunables
