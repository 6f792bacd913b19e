#pragma once
// The core's way to the screens, over the real scrolling messages, alerts,
// fading notices and screen registry. What belongs to later subsystems (the
// tooltip layer, the battle's fight loading) goes to `rest`.
#include <memory>

#include "core/IGameUi.h"

namespace runtime::display {
class Stage;
}

class QXGameUi final : public IGameUi {
 public:
  explicit QXGameUi(std::shared_ptr<IGameUi> rest);

  void initMessageLayers() override;
  void initHintLayers() override;
  void setUpStage() override;
  void scrollWarn(const std::string& text) override;
  void showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                     AlertAnswer answer) override;
  // A class name nobody registered opens nothing and is traced as an error.
  void openComponent(std::string_view componentId, std::string_view componentClass, const runtime::amf::Value& data,
                     bool modal, std::string_view popUpList) override;
  void closeComponentList(const std::vector<std::string>& componentIds) override;
  void hideToolTip() override;
  void addPopUp(std::shared_ptr<runtime::display::Node> popUp, bool modal) override;
  void removePopUp(const runtime::display::Node& popUp) override;
  void addFightLoading() override;
  void setFightLoadMsg(const std::string& text) override;
  void stopFightLoading(std::function<void()> done) override;
  void disposeFightLoading() override;

 private:
  std::shared_ptr<IGameUi> rest_;
};
