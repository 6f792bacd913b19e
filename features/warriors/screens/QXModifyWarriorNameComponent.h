#pragma once
// The rename popup ("componentWarriorRename", skin "ModifyWarriorName"): the
// player types a name for one of their warriors (data [user warrior id]) in
// txt_name (12 characters at most) and confirms with btn_sure or Enter. An
// empty name warns "nullName"; a name the word filter masks warns
// "filterChar"; otherwise the gold confirmation asks for "rename_gold" and
// then the warrior proxy sends UPDATE_WARRIOR_NAME 20176 with the name as
// typed. The proxy applies the answer whenever it comes, also after the
// popup has closed (the gold charged and the name in force are never lost),
// and closes the popup.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "features/social/WordFilter.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

namespace runtime::display {
class TextBox;
}

class QXModifyWarriorNameComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "ModifyWarriorName";
  static constexpr int MAX_NAME_CHARS = 12;

  // What a typed name leads to: the warning's local message, or none (send).
  static std::optional<std::string_view> refusalOf(std::string_view name, const WordFilter& filter);

  QXModifyWarriorNameComponent();
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onKeyboard(Event& event) override;

 private:
  void confirmWarriorName();

  std::unique_ptr<WordFilter> wordFilter_;
  runtime::display::TextBox* txtName_ = nullptr;
};
