#pragma once
// Minimal battle-exit manager: made once at start-up; the issue of "Battle
// module and battle panels" adds its exit keys.
class ExitBattleManager {
 public:
  // The manager of the current context; null until init().
  static ExitBattleManager* instance();
  // Makes it once; a later call keeps the existing one.
  static void init();
};
