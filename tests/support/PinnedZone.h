#pragma once
// Pins the process's time zone (TZ) while it lives and puts the previous one back.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testsupport {

class PinnedZone {
 public:
  explicit PinnedZone(const char* zone) {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    pin(zone);
  }
  ~PinnedZone() {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  PinnedZone(const PinnedZone&) = delete;
  PinnedZone& operator=(const PinnedZone&) = delete;

  static void pin(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

}  // namespace testsupport
