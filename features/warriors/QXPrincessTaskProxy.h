#pragma once
// Minimal proxy: the registry makes it once at start-up; the issue of
// "Warriors and princesses" fills it.

class QXPrincessTaskProxy {
 public:
  QXPrincessTaskProxy() = default;
};
