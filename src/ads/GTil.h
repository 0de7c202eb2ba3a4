// The remote value fetch: reads a small JSON file from the configured web server and copies up to
// six short values from it into the settings store, under "ba", "ia", "ra", "bi", "ii" and "ri".
// Nothing in the game reads them back.
//
// The host is a setting, empty by default; while it is empty nothing is fetched (Init logs one
// info line saying so). The request is a plain HTTP GET of "http://" + host +
// "/games/tavrik_plon_analytic.txt" with a 10 s limit and no redirects; a body over 64 KiB is
// dropped with a warning. The request runs in the installed HTTP client (engine::HttpClient; with
// none, the task logs a warning and fetches nothing); the task polls it once per frame on the main
// thread and writes the store from there.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

class GTil {
 public:
  static constexpr const char* kPath = "/games/tavrik_plon_analytic.txt";
  // The members read from the file, each stored under the same key, in this order.
  static constexpr std::array<const char*, 6> kKeys = {"ba", "ia", "ra", "bi", "ii", "ri"};
  static constexpr long kTimeoutMs = 10'000;
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

  // A host name or address with an optional port: "example.org", "10.0.0.2:8080", "[::1]:80".
  static bool IsValidHost(std::string_view host);
  // Sets the web server ("" switches the fetch off). A text that is not a valid host is refused
  // with a warning and the setting stays as it was.
  static bool SetHost(std::string host);
  static const std::string& Host();
  // "http://" + host + kPath, or empty while no host is set.
  static std::string Url();

  // Starts PushInfo for Url() as a task of `behaviour` and returns at once. With no host set it
  // logs one info line and starts nothing.
  static void Init(engine::Component* behaviour);

  // Fetches `url` and stores the members found. A member's text is a string's content, a number,
  // boolean or null as written in the file, and empty for an object or an array; an absent member
  // leaves its key as it was. Nothing is stored after a failed request, an error status, an empty
  // or oversized body, a body that is not JSON (the reader's error is logged) or a root that is
  // not an object. Integers are written back from their value, so "-0" is stored as "0".
  static engine::Task PushInfo(std::string url);

  // The text of each member of a root object, read as PushInfo stores it; an empty map for any
  // other root. Nothing (and an error line) when the body is not JSON or nests deeper than
  // engine::kMaxJsonDepth levels.
  static std::optional<std::map<std::string, std::string>> ReadMembers(const std::string& body);
};
