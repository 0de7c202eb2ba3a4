// A plain HTTP GET that runs on a worker thread while the main thread polls it once per frame.
//
// Only http:// is spoken; redirects are not followed (a 3xx status counts as an error). The whole
// exchange has a time limit, and a body longer than the limit is dropped (the transfer is cut as
// soon as it is known to be too long). Nothing here throws; failures come back as an error text.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

struct HttpResponse {
  // Empty when the request completed with a 2xx status; else what went wrong.
  std::string error;
  // The status of the response, 0 when none arrived.
  long status = 0;
  // The body of a 2xx response; empty otherwise.
  std::string body;
  // The body was longer than the limit and was dropped (error says so too).
  bool bodyTooLarge = false;
};

struct HttpGetOptions {
  long timeoutMs = 10'000;
  std::size_t maxBodyBytes = 64 * 1024;
};

class HttpGet {
 public:
  // Starts the request at once on a worker thread of its own.
  explicit HttpGet(std::string url, HttpGetOptions options = {});
  // Abandons a request still running: the worker aborts at its next progress check and frees what
  // it holds by itself. Never waits for the worker.
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  // True once the response (or the failure) is in.
  bool Done() const;
  // The outcome; read it only once Done() is true.
  const HttpResponse& Response() const;

  // How many requests this process has started (diagnostics).
  static int StartedCount();

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace platform
