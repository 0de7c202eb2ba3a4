// Raised when a text does not have the form it is read as (e.g. a stored number that is not one).
#pragma once

#include <stdexcept>
#include <string>

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};
