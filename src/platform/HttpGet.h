// The desktop build's HTTP GET client (engine::HttpClient), made with libcurl: each request runs
// on a worker thread of its own while the main thread polls it once per frame.
//
// Only http:// is spoken; redirects are not followed (a 3xx status counts as an error). The whole
// exchange has a time limit, and a body longer than the limit is dropped (the transfer is cut as
// soon as it is known to be too long). Nothing here throws; failures come back as an error text.
#pragma once

#include <memory>
#include <string>

#include "engine/ports/HttpClient.h"

namespace platform {

using engine::HttpGetOptions;
using engine::HttpResponse;

class HttpGet final : public engine::HttpRequest {
 public:
  // Starts the request at once on a worker thread of its own.
  explicit HttpGet(std::string url, HttpGetOptions options = {});
  // Abandons a request still running: the worker aborts at its next progress check and frees what
  // it holds by itself. Never waits for the worker.
  ~HttpGet() override;
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  bool Done() const override;
  const HttpResponse& Response() const override;

  // How many requests this process has started (diagnostics).
  static int StartedCount();

 private:
  struct State;
  std::shared_ptr<State> _state;
};

// The client the app installs: every Get is an HttpGet.
class CurlHttpClient final : public engine::HttpClient {
 public:
  std::unique_ptr<engine::HttpRequest> Get(std::string url, HttpGetOptions options) override;
};

}  // namespace platform
