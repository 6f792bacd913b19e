#pragma once
// Minimal manager: the registry makes it once at start-up; the issue of
// "Adventure, bosses and arena" fills it.

class QXShareReportManager {
 public:
  QXShareReportManager() = default;
};
