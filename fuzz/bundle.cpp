// Bundle reader on arbitrary bytes: as a zip archive or as a manifest whose
// pictures are one small PNG. Whatever it accepts is instantiated too.
#include <cstddef>
#include <cstdint>

#include "runtime/assets/Bundle.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/assets/Png.h"
#include "runtime/display/Clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace runtime::assets;
  static const Bytes kPicture = encodeSolidPng(4, 4, 0xFF00FF00u);
  const Bytes bytes(data, data + size);
  BundleResult r = readBundle(bytes, [](std::string_view, std::size_t maxBytes) -> std::optional<Bytes> {
    if (kPicture.size() > maxBytes) return std::nullopt;
    return kPicture;
  });
  if (!r.bundle) return 0;
  ClassSpace space;
  space.add(*r.bundle);
  int made = 0;
  for (const auto& [name, symbol] : r.bundle->symbols) {
    if (++made > 32) break;
    auto node = space.instantiate(name);
    if (auto* clip = dynamic_cast<runtime::display::Clip*>(node.get())) {
      clip->gotoAndStop(clip->totalFrames());
      clip->gotoAndStop(1);
    }
    if (node) (void)node->bounds(nullptr);
  }
  return 0;
}
