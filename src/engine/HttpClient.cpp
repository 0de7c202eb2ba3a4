/*
 * Owns the process-wide HttpClient; Current lends a pointer that is null before the first Install
 * and dangles once another Install replaces the client.
 */
#include "engine/HttpClient.h"

#include <utility>

namespace engine {

namespace {

std::unique_ptr<HttpClient>& ClientSlot() {
  static std::unique_ptr<HttpClient> client;
  return client;
}

}  // namespace

HttpClient* HttpClient::Current() {
  return ClientSlot().get();
}

void HttpClient::Install(std::unique_ptr<HttpClient> client) {
  ClientSlot() = std::move(client);
}

}  // namespace engine
