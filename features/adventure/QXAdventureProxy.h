#pragma once
// Minimal proxy: the registry makes it once at start-up; the issue of
// "Adventure, bosses and arena" fills it.

class QXAdventureProxy {
 public:
  QXAdventureProxy() = default;
};
