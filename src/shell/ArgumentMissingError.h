// Raised when a required argument is absent; names the parameter that was missing.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

class ArgumentMissingError : public std::invalid_argument {
 public:
  explicit ArgumentMissingError(std::string paramName)
      : std::invalid_argument("missing argument: " + paramName), _paramName(std::move(paramName)) {}

  // The name of the parameter that was absent, e.g. "name".
  const std::string& paramName() const { return _paramName; }

 private:
  std::string _paramName;
};
