// The app's private data folder, where the screenshot of a share is written. The app sets it at
// start (the folder of the settings store); empty until then.
#pragma once

#include <string>

namespace ads {

class DataFolder {
 public:
  static void Set(std::string path);
  static const std::string& Get();
};

}  // namespace ads
