// Reading JSON from outside (content files, the store, the network) the checked way: refused
// past kMaxJsonDepth levels before the parser recurses, and a number beyond the range of a double
// (1e999) costs only its field, not the file: it reads as a marker string (OutOfRangeNumber).
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What stands in for a number beyond the range of a double, followed by its first 40 characters.
inline constexpr std::string_view kOutOfRangeMarker = "\x01out of range:";

// The JSON `text` with every number beyond the range of a double replaced by a marker string.
std::string MarkOutOfRangeNumbers(std::string_view text);

// The number (as written) a marker stands for, when `value` is one.
std::optional<std::string> OutOfRangeNumber(const nlohmann::json& value);

// Parses `text` checked as above. nullopt with `*error` ("nested deeper than 64 levels", "not
// valid JSON") when it cannot be read.
std::optional<nlohmann::json> ParseCheckedJson(std::string_view text, std::string* error);

}  // namespace engine
