#include "scenes/ContinueOffer.h"

#include "ads/AdsShowView.h"
#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  // The window rests at the centre; it waits above the screen to slide in.
  uib::Box window{uib::kCentre, {0.0f, AdsShowView::kHiddenY}, {900.0f, 1100.0f}};
  const char* windowPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -140.0f}, {800.0f, 110.0f}}, 90.0f, kInk};
  // The countdown: a pie that empties behind the score.
  uib::Box timer{uib::kCentre, {0.0f, 90.0f}, {380.0f, 380.0f}};
  const char* timerPicture = "Sprites/stage_icon";
  Color timerColor = Color::FromBytes(255, 206, 84);
  // Shares the timer's centre, and at 340 wide fits inside its 380, so the number sits within the
  // pie.
  uib::Text score{{uib::kCentre, {0.0f, 90.0f}, {340.0f, 160.0f}}, 120.0f, kInk};
  // Boxes are placed by their centres, so this one spans 240 to 420 from the window's bottom. The
  // decline below spans 75 to 205 and the timer starts at 450, which keeps the tap areas apart.
  uib::Box watch{uib::kBottom, {0.0f, 330.0f}, {600.0f, 180.0f}};
  const char* watchPicture = "Sprites/button_wide";
  uib::Caption watchCaption{{0.0f, 4.0f}, {40.0f, 30.0f}, 56.0f, kInk};
  // The decline is plain text on a clear button.
  uib::Box noThanks{uib::kBottom, {0.0f, 140.0f}, {520.0f, 130.0f}};
  uib::Caption noThanksCaption{{0.0f, 4.0f}, {40.0f, 30.0f}, 56.0f, Color::FromBytes(90, 96, 120)};
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeContinueOffer(Transform* parent, GamePlayManager& gm, RunSceneRefs& refs) {
  GameObject* offer = uib::Stretch("ContinueOffer", parent);
  uib::AddImage(offer, "", kLayout.dimColor);
  auto* slide = offer->AddComponent<AdsShowView>();
  GameObject* window = uib::Rect("Window", &offer->transform(), kLayout.window);
  slide->window = window;
  uib::AddImage(window, kLayout.windowPicture);
  Transform* w = &window->transform();
  uib::Label("Title", w, kLayout.title, "CONTINUE?");
  auto* timer =
      uib::AddImage(uib::Rect("Timer", w, kLayout.timer), kLayout.timerPicture, kLayout.timerColor);
  timer->fillMethod = Image::FillMethod::Radial360;
  auto* score = uib::Label("Score", w, kLayout.score, "0");
  GameObject* watch =
      uib::PictureButton("Watch", w, kLayout.watch, kLayout.watchPicture, Color::White(),
                         uib::Call(&gm, &GamePlayManager::OnShowAds));
  uib::AddCaption(watch, kLayout.watchCaption, "WATCH VIDEO");
  GameObject* noThanks = uib::PictureButton("NoThanks", w, kLayout.noThanks, "", Color::Clear(),
                                            uib::Call(&gm, &GamePlayManager::CancleAdsShow));
  uib::AddCaption(noThanks, kLayout.noThanksCaption, "No, thanks");
  // It comes up under the player's throwing thumb: no press counts until the window has slid in
  // and stood still a moment.
  offer->AddComponent<PressGate>()->watch = window;
  // Keys start on the video; the back key declines.
  FocusScope::DeclarePanel(offer, watch->GetComponent<Button>(), noThanks->GetComponent<Button>());
  offer->SetActive(false);

  refs.adsShowView = offer;
  refs.adTimerImage = timer;
  refs.adSocreLbl = score;
  return offer;
}

}  // namespace scenes
