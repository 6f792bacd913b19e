#include "data/TableAssert.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace tables {

// Stands in for LOGGER's assert until the game core's logger is merged.
void assertColumn(bool ok, const std::string& message) {
  if (ok) return;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  const std::string stamp = "[" + std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon) + "-" +
                            std::to_string(local.tm_mday) + "-" + std::to_string(local.tm_hour) + ":" +
                            std::to_string(local.tm_min) + ":" + std::to_string(local.tm_sec) + "]";
  throw std::runtime_error(stamp + message);
}

}  // namespace tables
