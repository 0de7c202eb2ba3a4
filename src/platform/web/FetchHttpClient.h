// The browser build's HTTP GET client (engine::HttpClient): the page's own fetch, through
// emscripten's fetch API. A request runs in the browser while the main loop polls it.
//
// Only the page's own origin is asked: a URL of another scheme, host or port is refused at once
// (the page's content security keeps it that way too). The browser follows redirects itself, so
// unlike the desktop client a redirect within the origin is not an error. The time limit and the
// body limit hold as on the desktop. Nothing here throws.
#pragma once

#include <memory>
#include <string>

#include "engine/ports/HttpClient.h"

namespace platform::web {

// "scheme://host[:port]" of `url` in lower case, or empty when it has none.
std::string OriginOf(const std::string& url);

class FetchHttpClient final : public engine::HttpClient {
 public:
  // `pageOrigin`: "http://127.0.0.1:8000" and the like; requests elsewhere are refused.
  explicit FetchHttpClient(std::string pageOrigin) : _origin(std::move(pageOrigin)) {}
  std::unique_ptr<engine::HttpRequest> Get(std::string url,
                                           engine::HttpGetOptions options) override;

 private:
  std::string _origin;
};

}  // namespace platform::web
