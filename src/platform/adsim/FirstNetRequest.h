// An ad request of the first network: the targeting a load carries. Made with its Builder; the
// simulated network keeps it with the ad it loads and does not otherwise look at it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/WallClock.h"

namespace adnet {

class FirstNetRequest {
 public:
  enum class Gender { Unknown, Male, Female };
  class Builder;

  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  std::optional<engine::CalendarDate> birthday;  // year, month and day only
  std::optional<bool> childDirected;
  std::map<std::string, std::string> extras;
};

class FirstNetRequest::Builder {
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
  Builder& SetBirthday(const engine::CalendarDate& date) {
    engine::CalendarDate day;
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
  FirstNetRequest Build() const { return _request; }

 private:
  FirstNetRequest _request;
};

}  // namespace adnet
