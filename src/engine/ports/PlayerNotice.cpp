/*
 * Sends each notice to the one handler in a function-local static, which starts empty and is built
 * on first use, so notices shown before SetHandler go to the log.
 */
#include "engine/ports/PlayerNotice.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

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
    Log::Info(text);
  }
}

}  // namespace engine
