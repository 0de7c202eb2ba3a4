// A plain HTTP GET client: a request runs off the main thread while the main thread polls it,
// once per frame, until it is done. The app installs the client it has (the desktop build: the
// curl one of platform/HttpGet.h); without one, Current() is nullptr and nothing is fetched.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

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
  // The whole exchange, in milliseconds.
  long timeoutMs = 10'000;
  std::size_t maxBodyBytes = 64 * 1024;
};

// One request under way. Destroying it abandons a request still running, without waiting.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  // True once the response (or the failure) is in.
  virtual bool Done() const = 0;
  // The outcome; read it only once Done() is true.
  virtual const HttpResponse& Response() const = 0;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET of `url` at once. Only http:// is spoken and redirects are not followed (a 3xx
  // status is an error). Never throws: a request that cannot start is done with an error.
  virtual std::unique_ptr<HttpRequest> Get(std::string url, HttpGetOptions options) = 0;

  // The installed client, or nullptr.
  static HttpClient* Current();
  // nullptr removes it.
  static void Install(std::unique_ptr<HttpClient> client);
};

}  // namespace engine
