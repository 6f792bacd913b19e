#pragma once
// The GM console ("componentGmCommand", skin "GMPanel"): btn_ok sends the
// line typed in txt_order as GM_COMMAND_EXECUTE (20001) {"command"}; an empty
// line sends nothing and the field is kept. The answer's "message" replaces
// txt_content as plain text. Whether the player may run commands is the
// server's to decide: a refusal comes back as an error result.
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

namespace runtime::display {
class TextBox;
}

class QXGMOrderComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "GMPanel";

  QXGMOrderComponent();
  void onAnswer(const runtime::amf::Value& answer);
  void sendOrder();

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  runtime::display::TextBox* txtOrder_ = nullptr;
  runtime::display::TextBox* txtContent_ = nullptr;
  QXFunctionScope bus_;
};
