// The stage snapshot read back from any stored text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/store/SettingsStore.h"
#include "shell/Memento.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // Set anew for each input, before m exists, so the read starts from this input's text.
  engine::Prefs::SetString("Memento", text);
  Memento m;
  // Only a text accepted here goes on to the reload and the two saves.
  if (m.GetStageInfo()) {
    m.ReloadStageInfo();
    m.SaveCubeInfo(nlohmann::json::object());
    m.SaveStageInfo();
  }
  return 0;
}
