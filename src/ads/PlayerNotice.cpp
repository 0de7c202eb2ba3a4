/*
 * Passes a text for the player to the installed handler, or logs it while there is none. Setting
 * an empty handler brings the logging back.
 */
#include "ads/PlayerNotice.h"

#include <utility>

#include "engine/Log.h"

namespace ads {

namespace {
PlayerNotice::Handler& HandlerSlot() {
  static PlayerNotice::Handler handler;
  return handler;
}
}  // namespace

void PlayerNotice::SetHandler(Handler handler) {
  HandlerSlot() = std::move(handler);
}

void PlayerNotice::Show(const std::string& text) {
  if (const Handler& h = HandlerSlot()) {
    h(text);
  } else {
    engine::Log::Info(text);
  }
}

}  // namespace ads
