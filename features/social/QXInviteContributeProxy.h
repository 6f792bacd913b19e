#pragma once
// Minimal proxy: the registry makes it once at start-up; the issue of
// "Social and teams" fills it.

class QXInviteContributeProxy {
 public:
  QXInviteContributeProxy() = default;
};
