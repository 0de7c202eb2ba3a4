// An ad request of the first ad network (FirstAdNetwork.h): the targeting one load carries. Made
// afresh for every load with its Builder; plain data, copied freely.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/WallClock.h"

namespace engine {

class FirstAdRequest {
 public:
  enum class Gender { Unknown, Male, Female };
  class Builder;

  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  std::optional<CalendarDate> birthday;  // year, month and day only
  std::optional<bool> childDirected;
  std::map<std::string, std::string> extras;
};

class FirstAdRequest::Builder {
 public:
  Builder& AddTestDevice(std::string deviceId) {
    _request.testDevices.push_back(std::move(deviceId));
    return *this;
  }
  Builder& AddKeyword(std::string keyword) {
    _request.keywords.push_back(std::move(keyword));
    return *this;
  }
  Builder& SetGender(Gender gender) {
    _request.gender = gender;
    return *this;
  }
  // Only year, month and day are kept.
  Builder& SetBirthday(const CalendarDate& date) {
    CalendarDate day;
    day.year = date.year;
    day.month = date.month;
    day.day = date.day;
    _request.birthday = day;
    return *this;
  }
  Builder& TagForChildDirectedTreatment(bool childDirected) {
    _request.childDirected = childDirected;
    return *this;
  }
  // A later value for the same key replaces the earlier one.
  Builder& AddExtra(const std::string& key, std::string value) {
    _request.extras[key] = std::move(value);
    return *this;
  }
  FirstAdRequest Build() const { return _request; }

 private:
  FirstAdRequest _request;
};

}  // namespace engine
