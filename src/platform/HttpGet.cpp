/*
 * Runs each request as one blocking libcurl transfer on a detached thread and hands the result to
 * an owner that polls for it. The constructor makes a State shared by both sides and starts the
 * worker, which calls Perform; during the transfer libcurl calls back into WriteBody and
 * CheckAbandoned. The worker stores the response and then sets `done`, so the owner must see
 * Done() return true before it reads Response().
 */
#include "platform/HttpGet.h"

#include <curl/curl.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

// Held by shared_ptr from both the owner and the worker, so whichever side finishes last frees it.
struct HttpGet::State {
  std::atomic<bool> done{false};
  std::atomic<bool> abandoned{false};
  HttpResponse response;  // written by the worker before `done`, read by the owner after it
};

namespace {

std::atomic<int> g_started{0};

struct CurlEasyDeleter {
  void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

// What the worker gathers while the transfer runs.
struct Transfer {
  std::string body;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  const std::atomic<bool>* abandoned = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The body never exceeds maxBody, so the subtraction cannot wrap. With a limit of 100 and 90
  // bytes held, a chunk of 10 fits and one of 11 is refused.
  if (n > t->maxBody - t->body.size()) {
    t->tooLarge = true;
    return 0;  // a short count makes libcurl stop the transfer
  }
  try {
    t->body.append(data, n);
  } catch (...) {
    // An exception must not pass through libcurl's C code, so a failed append also ends the
    // transfer.
    return 0;
  }
  return n;
}

// A nonzero result makes libcurl abort, which is how a destroyed HttpGet ends its transfer early.
int CheckAbandoned(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abandoned->load() ? 1 : 0;
}

void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string LimitText(std::size_t maxBody) {
  return "the body is larger than " + std::to_string(maxBody) + " bytes";
}

HttpResponse Perform(const std::string& url, const HttpGetOptions& options,
                     const std::atomic<bool>& abandoned) {
  HttpResponse r;
  CurlEasy curl(curl_easy_init());
  if (!curl) {
    r.error = "cannot start an HTTP request";
    return r;
  }
  Transfer transfer;
  transfer.maxBody = options.maxBodyBytes;
  transfer.abandoned = &abandoned;
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http");
#else
  curl_easy_setopt(h, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP));
#endif
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, options.timeoutMs);
  // Keeps libcurl from using signals, which act on the whole process and do not suit a worker
  // thread.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  // Lets libcurl refuse an announced length before the body arrives; WriteBody counts what really
  // comes in.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  // libcurl calls the progress function only while NOPROGRESS is off.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CheckAbandoned);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode rc = curl_easy_perform(h);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &r.status);
  const bool statusOk = r.status >= 200 && r.status <= 299;
  // The status is judged first: a 404 with an oversized body reports the status, while a 200 cut
  // off by the timeout falls through to libcurl's own error.
  if (r.status != 0 && !statusOk) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    r.bodyTooLarge = true;
    r.error = LimitText(options.maxBodyBytes);
  } else if (rc != CURLE_OK) {
    r.error = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(rc);
  } else if (!statusOk) {
    r.error = "no HTTP response";
  } else {
    r.body = std::move(transfer.body);
  }
  return r;
}

}  // namespace

HttpGet::HttpGet(std::string url, HttpGetOptions options) : _state(std::make_shared<State>()) {
  ++g_started;
  EnsureCurlReady();
  try {
    std::thread([state = _state, url = std::move(url), options] {
      HttpResponse r;
      try {
        r = Perform(url, options, state->abandoned);
      } catch (const std::exception& e) {
        r = HttpResponse{};
        r.error = e.what();
      } catch (...) {
        r = HttpResponse{};
        r.error = "the HTTP request failed";
      }
      state->response = std::move(r);
      // Pairs with the acquire load in Done(), which makes the response stored above visible to
      // the owner.
      state->done.store(true, std::memory_order_release);
    }).detach();
  } catch (const std::system_error& e) {
    // No worker exists here, so the calling thread completes the request itself and Done() is true
    // at once.
    _state->response.error = std::string("cannot start the HTTP worker: ") + e.what();
    _state->done.store(true, std::memory_order_release);
  }
}

HttpGet::~HttpGet() {
  _state->abandoned = true;
}

bool HttpGet::Done() const {
  return _state->done.load(std::memory_order_acquire);
}

const HttpResponse& HttpGet::Response() const {
  return _state->response;
}

int HttpGet::StartedCount() {
  return g_started.load();
}

std::unique_ptr<engine::HttpRequest> CurlHttpClient::Get(std::string url, HttpGetOptions options) {
  return std::make_unique<HttpGet>(std::move(url), options);
}

}  // namespace platform
