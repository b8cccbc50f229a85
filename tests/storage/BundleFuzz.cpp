// libFuzzer entry for the bundle reader (clang builds): any bytes must give either a
// bundle or an error naming it, never a crash. Seed it with packed bundles:
//   bundle_fuzz -max_total_time=60 corpus/ build/generated/StreamingAssets/
#include <cstddef>
#include <cstdint>

#include "engine/storage/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Bytes bytes(data, data + size);
  std::string error;
  auto bundle = eng::AssetBundle::FromBytes("fuzz", bytes, error);
  if (!bundle) {
    if (error.rfind("bundle fuzz: ", 0) != 0) __builtin_trap();
    return 0;
  }
  for (const auto& name : bundle->SceneNames()) (void)bundle->SceneText(name);
  for (const auto& name : bundle->AssetNames()) {
    std::string why;
    (void)bundle->Contains(name);
    (void)bundle->LoadAsset(name, why);
  }
  bundle->Unload(true);
  return 0;
}
