// What the browser test reads of a running game (web/test/): the scene, the run and the balances
// as one line of JSON, and where a named object sits on the canvas. Only the browser build has
// it; the page hands it to a test only when its address asks for it.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include <string>
#include <vector>

#include "app/WebProbe.h"

#include <SDL.h>

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ports/Platform.h"
#include "engine/ui/UIInputField.h"
#include "gameplay/Circle.h"
#include "gameplay/Knife.h"
#include "platform/audio/ClipMaker.h"
#include "platform/sdl/ScriptTarget.h"
#include "platform/sdl/SdlApp.h"
#include "records/GameManager.h"
#include "wallet/BTC_Manager.h"

namespace {

std::string g_reply;
platform::sdl::SdlApp* g_window = nullptr;
// The end of the first display frame, and the durations of the frames since the last read.
double g_firstFrameEnd = -1.0;
std::vector<float> g_frames;
constexpr size_t kMaxFrames = 1 << 16;

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

}  // namespace

namespace app {

void SetProbeWindow(platform::sdl::SdlApp* window) {
  g_window = window;
}

void RecordFrame(double startMs, double endMs) {
  if (g_firstFrameEnd < 0.0) g_firstFrameEnd = endMs;
  if (g_frames.size() < kMaxFrames) g_frames.push_back(static_cast<float>(endMs - startMs));
}

}  // namespace app

extern "C" {

// {"firstFrameMs":..,"frames":[ms,...]}: the frames since the last call, which are then dropped.
EMSCRIPTEN_KEEPALIVE const char* ts_probe_frames() {
  g_reply = "{\"firstFrameMs\":" + std::to_string(g_firstFrameEnd) + ",\"frames\":[";
  for (size_t i = 0; i < g_frames.size(); ++i)
    g_reply += (i ? "," : "") + std::to_string(g_frames[i]);
  g_reply += "]}";
  g_frames.clear();
  return g_reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ts_probe_state() {
  engine::Engine* engine = engine::Engine::Current();
  int stuck = 0;
  if (engine) {
    if (Circle* log = engine->FindObjectOfType<Circle>()) {
      for (const engine::Ref<Knife>& k : log->hitedKnife)
        if (k) ++stuck;
    }
  }
  g_reply =
      "{\"scene\":" + Quoted(engine ? engine->ActiveScene().name() : "") +
      ",\"score\":" + std::to_string(GameManager::score()) +
      ",\"stage\":" + std::to_string(GameManager::Stage()) + ",\"stuck\":" + std::to_string(stuck) +
      ",\"apples\":" + std::to_string(GameManager::Apple()) +
      ",\"money\":" + std::to_string(BTC::BTC_Manager::StoredMoney()) +
      ",\"knife\":" + std::to_string(GameManager::SelectedKnifeIndex()) +
      ",\"gameOver\":" + (GameManager::isGameOver ? "true" : "false") +
      ",\"videoReady\":" + (AdsManager::IsRewardVideoReady() ? "true" : "false") +
      ",\"clipsFromPage\":" + std::to_string(platform::ClipMaker::DeliveredByPage()) +
      ",\"rastersFromPage\":" +
      std::to_string(
          g_window && g_window->scene() ? g_window->scene()->pictures().rasterisedByPage() : 0);
  // What the sponsored break's countdown says while one is up ("Reward earned" once it has played).
  std::string countdown;
  if (engine::GameObject* c = engine::GameObject::Find("Countdown"))
    if (auto* label = c->GetComponent<engine::TextLabel>()) countdown = label->text;
  g_reply += ",\"countdown\":" + Quoted(countdown);
  // The text of every text field, by object name.
  g_reply += ",\"fields\":{";
  bool first = true;
  if (engine) {
    for (engine::InputField* f : engine->FindObjectsOfType<engine::InputField>()) {
      g_reply += (first ? "" : ",") + Quoted(f->gameObject()->name()) + ":" + Quoted(f->text);
      first = false;
    }
  }
  g_reply += "}}";
  return g_reply.c_str();
}

// The centre of the object the script path names ("Play", "KnifeShop/3"), as fractions of the
// canvas from its top left: {"x":..,"y":..} or {"error":".."}.
EMSCRIPTEN_KEEPALIVE const char* ts_probe_object(const char* path) {
  std::vector<std::string> names;
  std::string part;
  for (const char* p = path; *p; ++p) {
    if (*p == '/') {
      names.push_back(part);
      part.clear();
    } else {
      part += *p;
    }
  }
  names.push_back(part);
  platform::sdl::TapTarget t = platform::sdl::FindTapTarget(names);
  if (!t.found) {
    g_reply = "{\"error\":" + Quoted(t.error) + "}";
    return g_reply.c_str();
  }
  int w = 0, h = 0;
  if (!g_window || SDL_GetRendererOutputSize(g_window->renderer(), &w, &h) != 0 || w <= 0 ||
      h <= 0) {
    g_reply = "{\"error\":\"no window\"}";
    return g_reply.c_str();
  }
  const SDL_Rect game = g_window->gameRect();
  const float x = static_cast<float>(game.x) + t.pixels.x;
  const float y = static_cast<float>(game.y + game.h) - t.pixels.y;
  g_reply = "{\"x\":" + std::to_string(x / static_cast<float>(w)) +
            ",\"y\":" + std::to_string(y / static_cast<float>(h)) + "}";
  return g_reply.c_str();
}
}

#endif
