#include "scenes/LuckyWheel.h"

#include <string>

#include "economy/RotaryTableDataHandler.h"
#include "economy/RotaryTableItem.h"
#include "economy/RotaryTableWindow.h"
#include "engine/core/Math.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(34, 20, 46);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The wheel's
// middle is 240 above the screen's, 2 world units, where the payout's coins start.
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 215);
  // The top row stays clear for the wallet and the apples, which show over the window.
  uib::Box wheel{uib::kCentre, {0.0f, 240.0f}, {760.0f, 760.0f}};
  const char* wheelPicture = "Sprites/wheel";
  // The art's sector k is centred 45 x k degrees clockwise from the top, so the sector of id k
  // is under the pointer when the wheel has turned 45 x k degrees counter-clockwise.
  int sectors = 8;
  // A sector label's middle from the wheel's middle, its size and font. A label rides on its
  // sector and stays level on the screen (RotaryTableWindow), so it reads upright wherever the
  // wheel turns. Half the box's diagonal (72) is less than the label's middle from the sector's
  // edges (215 sin 22.5 = 82) and from the sector's rim (329 - 215), so at any angle the box
  // stays inside its sector and clear of its neighbours.
  float labelRadius = 215.0f;
  engine::Vector2 labelSize{130.0f, 60.0f};
  uib::Text labelText{{uib::kCentre, {}, {130.0f, 60.0f}}, 48.0f, kInk};
  uib::Box pointer{uib::kCentre, {0.0f, 640.0f}, {80.0f, 120.0f}};
  uib::Text hint{{uib::kCentre, {0.0f, -200.0f}, {900.0f, 70.0f}}, 48.0f, Color::White()};
  const char* pointerPicture = "Sprites/wheel_pointer";
  uib::Box go{uib::kCentre, {0.0f, -360.0f}, {380.0f, 160.0f}};
  const char* goPicture = "Sprites/button_wide";
  uib::Box goIcon{uib::kCentre, {-95.0f, 4.0f}, {90.0f, 90.0f}};
  const char* goIconPicture = "Sprites/video";
  uib::Text goText{{uib::kCentre, {45.0f, 4.0f}, {170.0f, 110.0f}}, 84.0f, kInk};
  uib::Box close{uib::kCentre, {0.0f, -590.0f}, {400.0f, 140.0f}};
  const char* closePicture = "Sprites/button_wide";
  uib::Text closeText{{uib::kCentre, {}, {340.0f, 100.0f}}, 56.0f, kInk};
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeLuckyWheel(Transform* parent) {
  GameObject* holder = uib::Stretch("LuckyWheel", parent);
  uib::AddImage(holder, "", kLayout.dimColor);
  auto* window = holder->AddComponent<RotaryTableWindow>();
  Transform* h = &holder->transform();

  GameObject* wheel = uib::Rect("WheelContent", h, kLayout.wheel);
  uib::AddImage(wheel, kLayout.wheelPicture);
  // Label i sits on the sector of row i's id (the table lists ids 0 to 7 in row order).
  const auto& rows = RotaryTableDataHandler::Instance().GetRotaryTableDatas();
  for (int i = 0; i < kLayout.sectors; ++i) {
    int id = i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)].id : i;
    float angle = 90.0f - 45.0f * static_cast<float>(id);
    Vector2 at = Vector2::Rotate({kLayout.labelRadius, 0.0f}, angle);
    GameObject* sector = uib::Rect("Sector" + std::to_string(i), &wheel->transform(),
                                   {uib::kCentre, at, kLayout.labelSize});
    uib::Label("Text", &sector->transform(), kLayout.labelText, "0");
    window->items.emplace_back(sector->AddComponent<RotaryTableItem>());
  }
  uib::AddImage(uib::Rect("Pointer", h, kLayout.pointer), kLayout.pointerPicture);
  uib::Label("Hint", h, kLayout.hint, "Watch a video to spin the wheel");

  GameObject* go = uib::Rect("Go", h, kLayout.go);
  uib::AddImage(go, kLayout.goPicture);
  auto* goButton = go->AddComponent<Button>();
  uib::AddImage(uib::Rect("Icon", &go->transform(), kLayout.goIcon), kLayout.goIconPicture)
      ->raycastTarget = false;
  uib::Label("Text", &go->transform(), kLayout.goText, "GO");

  GameObject* close = uib::Rect("CloseWheel", h, kLayout.close);
  uib::AddImage(close, kLayout.closePicture);
  auto* closeButton = close->AddComponent<Button>();
  uib::Label("Text", &close->transform(), kLayout.closeText, "CLOSE");

  window->_content = wheel;
  window->_goButton = goButton;
  window->_closeBtn = closeButton;
  // Keys start on Go; the back key presses the close button, and does nothing while it is hidden
  // (the wheel turning).
  FocusScope::DeclarePanel(holder, goButton, closeButton);
  holder->SetActive(false);
  return holder;
}

}  // namespace scenes
