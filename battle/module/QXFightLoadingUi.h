#pragma once
// The game's screens with the real fight loading screen: every call but the
// four of the fight loading goes to the screens it wraps. addFightLoading
// opens one QXFightLoadingComponent as a modal pop-up on the screens in
// force (QXCoreServices::ui), which wrap this one (a second call while
// one is open does nothing); stopFightLoading runs its bar to 100 and then
// calls `done` (at once when none is open); disposeFightLoading removes it.
#include <memory>

#include "core/IGameUi.h"

namespace runtime {
class Loop;
}
class QXFightLoadingComponent;

class QXFightLoadingUi final : public IGameUi {
 public:
  QXFightLoadingUi(std::shared_ptr<IGameUi> inner, runtime::Loop& loop);

  void initMessageLayers() override { inner_->initMessageLayers(); }
  void initHintLayers() override { inner_->initHintLayers(); }
  void setUpStage() override { inner_->setUpStage(); }
  void scrollWarn(const std::string& text) override { inner_->scrollWarn(text); }
  void showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                     AlertAnswer answer) override {
    inner_->showGameAlert(kind, title, text, std::move(answer));
  }
  void openComponent(std::string_view componentId, std::string_view componentClass, const runtime::amf::Value& data,
                     bool modal, std::string_view popUpList) override {
    inner_->openComponent(componentId, componentClass, data, modal, popUpList);
  }
  void closeComponentList(const std::vector<std::string>& componentIds) override {
    inner_->closeComponentList(componentIds);
  }
  void hideToolTip() override { inner_->hideToolTip(); }
  void addPopUp(std::shared_ptr<runtime::display::Node> popUp, bool modal) override {
    inner_->addPopUp(std::move(popUp), modal);
  }
  void removePopUp(const runtime::display::Node& popUp) override { inner_->removePopUp(popUp); }

  void addFightLoading() override;
  void setFightLoadMsg(const std::string& text) override;
  void stopFightLoading(std::function<void()> done) override;
  void disposeFightLoading() override;

  QXFightLoadingComponent* fightLoading() const { return loading_.get(); }

 private:
  std::shared_ptr<IGameUi> inner_;
  runtime::Loop& loop_;
  std::shared_ptr<QXFightLoadingComponent> loading_;
};
