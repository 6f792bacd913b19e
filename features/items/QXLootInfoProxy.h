#pragma once
// Minimal proxy: the registry makes it once at start-up; the issue of
// "Items and enhancement" fills it.

class QXLootInfoProxy {
 public:
  QXLootInfoProxy() = default;
};
