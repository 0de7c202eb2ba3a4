#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

// Each call goes to the page's own script; a page without it (a bare test page) answers as
// "cannot".
// clang-format off
EM_JS(void, ts_web_persist, (), {
  if (Module.tsWeb && Module.tsWeb.persist) Module.tsWeb.persist();
});
EM_JS(int, ts_web_offer_file, (const char* path, const char* name), {
  if (!Module.tsWeb || !Module.tsWeb.offerFile) return 0;
  return Module.tsWeb.offerFile(UTF8ToString(path), UTF8ToString(name)) ? 1 : 0;
});
EM_JS(char*, ts_web_origin, (), {
  var s = String(location.origin || "");
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
EM_JS(int, ts_web_online, (), {
  return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0;
});
// clang-format on

namespace platform::web {

void PersistSaveFolder() {
  ts_web_persist();
}

bool OfferFile(const std::string& path, const std::string& downloadName) {
  return ts_web_offer_file(path.c_str(), downloadName.c_str()) != 0;
}

std::string PageOrigin() {
  char* p = ts_web_origin();
  std::string s = p ? p : "";
  std::free(p);
  return s;
}

bool Online() {
  return ts_web_online() != 0;
}

}  // namespace platform::web
