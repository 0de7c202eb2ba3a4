// Short texts for the player from the platform side (a link copied, a screenshot saved). The app
// installs a handler that shows them; until then each one is logged as an info line.
#pragma once

#include <functional>
#include <string>

namespace engine {

class PlayerNotice {
 public:
  using Handler = std::function<void(const std::string& text)>;
  // An empty handler restores the log line.
  static void SetHandler(Handler handler);
  static void Show(const std::string& text);
};

}  // namespace engine
