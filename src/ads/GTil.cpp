/*
 * Fetches a small JSON text over HTTP and copies chosen members of its root object into the
 * settings store. Init builds the address from the host setting and hands PushInfo to a component
 * as a task; PushInfo waits for the reply frame by frame, then passes the body to ReadMembers,
 * which parses it with an event reader. Each failure exit comes before the first store write, so a
 * body that breaks off halfway changes nothing. The host is the one piece of state shared between
 * calls, and it has to be set before Init for a fetch to start.
 */
#include "ads/GTil.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/ports/HttpClient.h"
#include "engine/store/SettingsStore.h"

namespace {

// Made on the first call, so it exists whichever caller comes first; SetHost writes through the
// returned reference.
std::string& HostSetting() {
  static std::string host;
  return host;
}

using Json = nlohmann::json;

// Collects the text of every member of a root object, as the store keeps it.
class RootMembers : public nlohmann::json_sax<Json> {
 public:
  // A name that occurs twice in the root keeps its last value.
  std::map<std::string, std::string> members;
  std::string error;

  bool null() override { return Value("null"); }
  bool boolean(bool value) override { return Value(value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Value(std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value)); }
  // Keeps the number's own spelling, so 1.50 stays "1.50" instead of being reformatted from a
  // double.
  bool number_float(number_float_t, const string_t& literal) override { return Value(literal); }
  bool string(string_t& value) override { return Value(value); }
  bool binary(binary_t&) override { return Value(""); }
  bool start_object(std::size_t) override {
    if (TooDeep()) return false;
    if (_depth == 0) _rootIsObject = true;
    // Recorded before the depth grows, so the object counts as a member of its parent:
    // {"a":{"b":1}} gives "a" an empty text, and "b", at depth 2, is skipped.
    Value("");
    ++_depth;
    return true;
  }
  bool key(string_t& name) override {
    if (_depth == 1) _key = name;
    return true;
  }
  bool end_object() override {
    --_depth;
    return true;
  }
  bool start_array(std::size_t) override {
    if (TooDeep()) return false;
    Value("");
    ++_depth;
    return true;
  }
  bool end_array() override {
    --_depth;
    return true;
  }
  // Returning false ends the parse and makes sax_parse return false; the text is kept for
  // ReadMembers to log.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  // _depth counts the containers already open, so exactly kMaxJsonDepth nested levels pass and the
  // next one is refused.
  bool TooDeep() {
    if (_depth < engine::kMaxJsonDepth) return false;
    error = "GTil: the remote value file nests deeper than " +
            std::to_string(engine::kMaxJsonDepth) + " levels";
    return true;
  }
  // A value directly inside the root object; anything else (the root itself, deeper values,
  // elements of a root array) is skipped.
  bool Value(std::string text) {
    // Both tests are needed: the elements of a root array such as [1,2] are at depth 1 too, and
    // only the flag keeps them out.
    if (_depth == 1 && _rootIsObject) members[_key] = std::move(text);
    return true;
  }
  int _depth = 0;
  bool _rootIsObject = false;
  std::string _key;
};

}  // namespace

std::optional<std::map<std::string, std::string>> GTil::ReadMembers(const std::string& body) {
  RootMembers reader;
  bool ok = false;
  try {
    ok = Json::sax_parse(body, &reader);
  } catch (const std::exception& e) {
    reader.error = e.what();
  }
  if (!ok) {
    engine::Log::Error(reader.error.empty() ? "GTil: the remote value file is not JSON"
                                            : reader.error);
    return std::nullopt;
  }
  return std::move(reader.members);
}

namespace {

// The cast matters: a negative char passed to the ctype functions is undefined behaviour.
bool IsHostNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

bool IsV6Char(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

bool IsValidPort(std::string_view digits) {
  // At most five digits keeps the sum at 99999 or less, so it cannot overflow before the range
  // test.
  if (digits.empty() || digits.size() > 5) return false;
  long port = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    port = port * 10 + (c - '0');
  }
  return port >= 1 && port <= 65535;
}

}  // namespace

bool GTil::IsValidHost(std::string_view host) {
  std::string_view name = host;
  std::string_view port;
  bool hasPort = false;
  if (!host.empty() && host.front() == '[') {
    const auto close = host.find(']');
    // The position test refuses empty brackets: in "[]" the closing one is at 1. In "[::1]:80" it
    // is at 4, which leaves ":80" as the rest.
    if (close == std::string_view::npos || close < 2) return false;
    for (char c : host.substr(1, close - 1))
      if (!IsV6Char(c)) return false;
    std::string_view rest = host.substr(close + 1);
    if (rest.empty()) return true;
    if (rest.front() != ':') return false;
    return IsValidPort(rest.substr(1));
  }
  // An IPv6 address without brackets fails here: "::1" splits into the name ":" and the port "1",
  // and a colon is no host name character.
  if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
    name = host.substr(0, colon);
    port = host.substr(colon + 1);
    // Tells "example.org:" from "example.org": the first has a port part that is empty, and is
    // refused.
    hasPort = true;
  }
  if (name.empty() || name.front() == '-' || name.front() == '.') return false;
  for (char c : name)
    if (!IsHostNameChar(c)) return false;
  return !hasPort || IsValidPort(port);
}

bool GTil::SetHost(std::string host) {
  if (!host.empty() && !IsValidHost(host)) {
    engine::Log::Warning("GTil: \"" + host +
                         "\" is not a host name or address with an optional port; the remote "
                         "host stays as it was");
    return false;
  }
  HostSetting() = std::move(host);
  return true;
}

const std::string& GTil::Host() {
  return HostSetting();
}

std::string GTil::Url() {
  if (HostSetting().empty()) return {};
  return "http://" + HostSetting() + kPath;
}

void GTil::Init(engine::Component* behaviour) {
  std::string url = Url();
  if (url.empty()) {
    engine::Log::Info("GTil: no remote host is set, so the remote values are not fetched");
    return;
  }
  if (!behaviour) return;
  behaviour->StartTask(PushInfo(std::move(url)));
}

// Takes the address by value, so the coroutine owns its text across the frames it is suspended
// for.
engine::Task GTil::PushInfo(std::string url) {
  engine::HttpClient* client = engine::HttpClient::Current();
  if (!client) {
    engine::Log::Warning("GTil: no HTTP client is installed, so the remote values are not fetched");
    co_return;
  }
  std::unique_ptr<engine::HttpRequest> request =
      client->Get(url, engine::HttpGetOptions{kTimeoutMs, kMaxBodyBytes});
  while (!request->Done())
    co_await engine::NextFrame{};

  const engine::HttpResponse& response = request->Response();
  // Tested before the general failure below, so an oversized reply gets its own message.
  if (response.bodyTooLarge) {
    engine::Log::Warning("GTil: the reply from " + url + " is larger than " +
                         std::to_string(kMaxBodyBytes) + " bytes and is dropped");
    co_return;
  }
  if (!response.error.empty() || response.body.empty()) {
    // One line per failed fetch: why, and from which host; never the body.
    engine::Log::Warning("GTil: the remote values from " + HostSetting() + " were not fetched (" +
                         (response.error.empty() ? std::string("the reply is empty")
                                                 : response.error.substr(0, 200)) +
                         "); the stored values stand");
    co_return;
  }

  auto members = ReadMembers(response.body);
  if (!members) co_return;
  // Walks the fixed keys and not the reply's members, so a reply cannot write any other setting.
  for (const char* key : kKeys) {
    if (auto it = members->find(key); it != members->end())
      engine::Prefs::SetString(key, it->second);
  }
}
