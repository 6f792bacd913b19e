#pragma once
// Screens until the UI framework lands: what would be shown goes to the
// trace; an alert is never answered and a fight loading stops at once.
#include "core/IGameUi.h"

class QXTraceGameUi final : public IGameUi {
 public:
  void initMessageLayers() override {}
  void initHintLayers() override {}
  void setUpStage() override {}
  void scrollWarn(const std::string& text) override;
  void showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                     AlertAnswer answer) override;
  void openComponent(std::string_view componentId, std::string_view componentClass, const runtime::amf::Value& data,
                     bool modal, std::string_view popUpList) override;
  void closeComponentList(const std::vector<std::string>& componentIds) override;
  void hideToolTip() override {}
  void addPopUp(std::shared_ptr<runtime::display::Node> popUp, bool modal) override;
  void removePopUp(const runtime::display::Node& popUp) override;
  void addFightLoading() override;
  void setFightLoadMsg(const std::string& text) override;
  void stopFightLoading(std::function<void()> done) override;
  void disposeFightLoading() override {}
};
