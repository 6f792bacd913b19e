#pragma once
// The create dialog ("componentCreateSociaty", skin "sociatyCreate"): the
// guild name (6 characters at most) and btn_ok, whose checks run in order
// and stop at the first that fails with its warning: the manor level of
// "guild_open_level" ("userLevel"), a blank anywhere ("spaceStr"), an empty
// name ("nullName"), a name the word filter masks ("filterChar"). Then the
// gold confirmation of "guild_establish_gold" and the create request with
// the name as typed. The guild manager closes the dialog on the reply; a
// refusal leaves it open with the typed name.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "features/social/WordFilter.h"
#include "ui/QXBaseComponent.h"

namespace runtime::display {
class TextBox;
}

class QXSociatyCreateComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "sociatyCreate";
  static constexpr int MAX_NAME_CHARS = 6;

  // The warning's local message for a typed name, or none (go on to the gold).
  static std::optional<std::string_view> refusalOf(std::string_view name, std::int32_t manorLevel,
                                                   std::int32_t requiredLevel, const WordFilter& filter);

  QXSociatyCreateComponent();
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void create();

  std::unique_ptr<WordFilter> wordFilter_;
  runtime::display::TextBox* txtName_ = nullptr;
};
