#pragma once
// The levy screen ("componentImpose", skin "Impose"), its least form: the
// player's levies left and the levy cool-down, btn_impose levies silver
// (SILVER_IMPOSE 20014 {"isRobbery": true}), btn_cool_down clears the
// cool-down (COLLECTION_COOL_DOWN 20040 {}); the answers set the account's
// levy fields (only those an answer carries) and the silver, whose change
// the player bar shows. The seat contest runs over the screen's txt_vieSeat,
// txt_curUserCount and lucky clips mc_vie7, mc_vie77, mc_vie777 from the
// view's building to the screen's closing.
#include <memory>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/account/QXVieSeatProxy.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXUserInfo;

class QXImposeComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "Impose";

  explicit QXImposeComponent(QXUserInfo* account);

  void onImposeComplete(const runtime::amf::Value& answer);
  void onCoolDownComplete(const runtime::amf::Value& answer);
  QXVieSeatProxy* seatProxy() const { return seat_.get(); }

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void takeLevyFields(const runtime::amf::Value& answer);
  void showLevies();

  QXUserInfo* account_;
  std::unique_ptr<QXVieSeatProxy> seat_;
  QXFunctionScope bus_;
};
