#pragma once
// Every action that costs the player gold passes through consumeGold before
// its request goes out. It checks the cost and the player's gold, sends a
// player short of gold to the recharge dialog, asks with the
// gold-consumption dialog unless the kind is set not to ask, and only then
// runs the caller's action. It sends nothing itself.
//
// Contract (gold is real money):
// - Each call is one pending spend with a token of its own. A dialog answers
//   only the spend it was shown for: a newer call (or diposeCallBack) closes
//   the older question, and an answer that still comes for it does nothing.
// - The action runs at most once per call: the first Yes takes it, so a
//   second click or a second answer finds nothing to run.
// - Order: cost <= 0 runs at once; then the gold check (short: recharge
//   dialog, no action); then a kind set not to ask runs at once; else the
//   dialog, whose "don't ask again" box is stored only with a Yes.
//
//   QXGoldCommonUtil::consumeGold(cost, QXGlobalFunction::goldConsumTips(GoldConsumptionType::ENERGY_COST),
//                                 [proxy] { proxy->buyEnergy(); });
#include <cstdint>
#include <functional>

#include "core/QXGlobalFunction.h"

class QXGoldCommonUtil {
 public:
  // The action with its argument bound; the cancel callback takes none.
  using Callback = std::function<void()>;

  static void consumeGold(std::int32_t cost, const QXGoldConsumTip& prompt, Callback onSuccess = {},
                          Callback onCancel = {});
  // Drops the pending spend (its dialog, if still open, answers nothing).
  static void diposeCallBack();
  // A spend is pending (asked or at the recharge dialog).
  static bool pending();
};
