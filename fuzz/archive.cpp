// Packed archives from outside: any bytes must end in restored entries or in
// a reported error, within the archive reader's limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "launcher/ZipDecompressionFile.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  runtime::ManualClock clock;
  runtime::Loop loop(clock);
  bool ended = false;
  const auto archive = ZipDecompressionFile::loadBytes(
      loop, std::string(reinterpret_cast<const char*>(data), size), [&] { ended = true; }, {},
      [&](const std::string&) { ended = true; });
  for (int tick = 0; tick < 1000 && !ended; ++tick) loop.advance(25);
  if (!ended) __builtin_trap();  // every archive reports, one way or the other
  (void)archive->getAssetById("chapter_info.txt");
  return 0;
}
