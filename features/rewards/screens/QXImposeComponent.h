#pragma once
// The levy screen ("componentImpose", skin "Impose"): the silver one levy
// brings (formula "collect_silver_ex" over the manor level, the VIP row's
// collect_silver and the worn title's appellation_collect), the enforced
// levies used against the VIP cap (the VIP row's gold_collect_count; 0 or
// no row: 10), and the gold the next enforced levy costs ("collect_gold").
// btn_enforceImpose sends SILVER_IMPOSE 20014 {"isRobbery": true}: at once
// when it is free, else through the gold confirmation; the server decides
// whether the cap is reached. Its answer, in order: the two timers, the
// account's levy fields and silver, the enforced count and gold (isRobbery),
// the texts, then the silver notice. The seat contest runs over the seat
// texts and lucky clips from the view's building to the screen's closing.
// The cool-down clearing (btn_clearTimer) stays hidden, as the game has it;
// its answer is still taken.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/account/QXVieSeatProxy.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXUserInfo;

class QXImposeComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "Impose";
  static constexpr std::int32_t DEFAULT_ENFORCE_CAP = 10;

  explicit QXImposeComponent(QXUserInfo* account);

  void onImposeComplete(const runtime::amf::Value& answer);
  void onCoolDownComplete(const runtime::amf::Value& answer);
  QXVieSeatProxy* seatProxy() const { return seat_.get(); }

  // The derived values, read from the tables and formulas in force.
  static std::int32_t enforceCap(std::int32_t vipLvl);
  static std::int32_t silverPerLevy(const QXUserInfo& account);
  static std::int32_t enforceCost(std::int32_t enforced);

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showCounts();
  void showData();
  void enforce();

  QXUserInfo* account_;
  std::int32_t enforceCount_ = 0;
  std::unique_ptr<QXVieSeatProxy> seat_;
  QXFunctionScope bus_;
};
