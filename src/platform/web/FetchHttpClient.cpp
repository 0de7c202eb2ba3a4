/*
 * Starts same-origin GET requests through emscripten's fetch and lets the caller poll for the
 * outcome. Get creates a State shared by the returned FetchRequest and the browser callbacks;
 * Finish fills in its response and marks it done. A refused URL takes the same route, as a request
 * that is already done and carries an error text.
 */
#include "platform/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"

namespace platform::web {

namespace {

// What a request and the browser's callbacks share: the callbacks may come after the request
// was abandoned, so they own a reference of their own.
struct State {
  engine::HttpResponse response;
  bool done = false;
  size_t maxBody = 0;
};

void Finish(emscripten_fetch_t* fetch, bool ok) {
  auto* holder = static_cast<std::shared_ptr<State>*>(fetch->userData);
  State& s = **holder;
  s.response.status = fetch->status;
  if (ok && fetch->status >= 200 && fetch->status < 300) {
    // An oversized reply keeps its status but gets an error and no body.
    if (fetch->numBytes > s.maxBody) {
      s.response.bodyTooLarge = true;
      s.response.error = "the reply is larger than " + std::to_string(s.maxBody) + " bytes";
    } else {
      s.response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
  } else if (fetch->status != 0) {
    s.response.error = "HTTP status " + std::to_string(fetch->status);
  } else {
    s.response.error = "no reply (refused, offline or timed out)";
  }
  s.done = true;
  // Closing frees the fetch and its data, so the body has to be copied before this. Deleting the
  // holder may free the State, if the request is already gone, so s must not be used afterwards.
  emscripten_fetch_close(fetch);
  delete holder;
}

class FetchRequest final : public engine::HttpRequest {
 public:
  explicit FetchRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}
  bool Done() const override { return _state->done; }
  const engine::HttpResponse& Response() const override { return _state->response; }

 private:
  std::shared_ptr<State> _state;
};

}  // namespace

std::string OriginOf(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos || scheme == 0) return {};
  size_t end = url.find_first_of("/?#", scheme + 3);
  if (end == std::string::npos) end = url.size();
  std::string origin = url.substr(0, end);
  if (origin.size() == scheme + 3 || origin.find('@') != std::string::npos) return {};
  std::transform(origin.begin(), origin.end(), origin.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return origin;
}

std::unique_ptr<engine::HttpRequest> FetchHttpClient::Get(std::string url,
                                                          engine::HttpGetOptions options) {
  auto state = std::make_shared<State>();
  state->maxBody = options.maxBodyBytes;
  const std::string origin = OriginOf(url);
  // Compared as plain text, so _origin must be in lower case with no trailing slash.
  if (origin.empty() || origin != _origin) {
    state->response.error =
        "refused: " + (origin.empty() ? url : origin) + " is not this page's origin " + _origin;
    state->done = true;
    return std::make_unique<FetchRequest>(state);
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Kept at 1 or more: a browser request takes 0 as no time limit, and a negative value would turn
  // huge in the unsigned cast.
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(options.timeoutMs, 1L));
  // userData is a raw pointer, so the callbacks' reference lives in its own heap shared_ptr, which
  // Finish deletes.
  attr.userData = new std::shared_ptr<State>(state);
  attr.onsuccess = [](emscripten_fetch_t* f) { Finish(f, true); };
  attr.onerror = [](emscripten_fetch_t* f) { Finish(f, false); };
  // If a callback has already finished the request, its result is kept.
  if (!emscripten_fetch(&attr, url.c_str()) && !state->done) {
    // The callbacks may still own their reference; it is left to them.
    state->response.error = "the browser would not start the request";
    state->done = true;
  }
  return std::make_unique<FetchRequest>(state);
}

}  // namespace platform::web
