/*
 * Keeps the folder path in a function-local static, built on first use, so static initialization
 * order does not matter; Get's reference sees later Sets.
 */
#include "ads/DataFolder.h"

#include <utility>

namespace ads {

namespace {
std::string& Folder() {
  static std::string folder;
  return folder;
}
}  // namespace

void DataFolder::Set(std::string path) {
  Folder() = std::move(path);
}

const std::string& DataFolder::Get() {
  return Folder();
}

}  // namespace ads
