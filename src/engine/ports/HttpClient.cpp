/*
 * Hands out the client held by the Installed slot; with no fallback made, callers must check for
 * nullptr.
 */
#include "engine/ports/HttpClient.h"

#include <utility>

#include "engine/ports/Installed.h"

namespace engine {

HttpClient* HttpClient::Current() {
  return Installed<HttpClient>::Get();
}

void HttpClient::Install(std::unique_ptr<HttpClient> client) {
  Installed<HttpClient>::Set(std::move(client));
}

}  // namespace engine
