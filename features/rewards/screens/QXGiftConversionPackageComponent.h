#pragma once
// The gift-code popup of the VIP screen ("componentGiftConversion", skin
// "giftConversionPackage"): "btn_prizes" sends the typed code as it stands
// (20222 {"cdk"}), never when the field is empty; the award reply goes to the
// reward sync and closes the popup. A refused code leaves it open with the
// code typed. The code is never written to the log.
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

namespace runtime::display {
class TextBox;
}

class QXGiftConversionPackageComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "giftConversionPackage";
  static constexpr std::string_view SKIN_CLASS = "GiftConversionPackage.PrizesView";

  QXGiftConversionPackageComponent();

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void onReply(const runtime::amf::Value& reply);

  runtime::display::TextBox* code_ = nullptr;
  QXFunctionScope bus_;
};
