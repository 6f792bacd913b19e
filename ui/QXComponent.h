#pragma once
// The base of every pop-up screen: loads one skin movie, makes objects of the
// skin's classes by class name, routes the input of its main skin clip to the
// hooks below, and offers the screen registry its open and close steps.
//
// Screens are made through create<T>() (the registry does it), which runs
// registerCallBacks() once the object exists:
//   class QXMailPanel : public QXBaseComponent {
//    public:
//     QXMailPanel() { setAssetId("mailPanel"); setAssetName("mailPanel"); }
//    protected:
//     void onMouseClick(Event& e) override {
//       QXBaseComponent::onMouseClick(e);            // "btn_close" closes every screen
//       if (targetName(e) == "btn_send") ...
//     }
//   };
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "ui/UIComponent.h"

class QXComponent : public UIComponent {
 public:
  using Event = runtime::display::Event;
  using Node = runtime::display::Node;
  using ObjectCallback = std::function<void(const std::vector<runtime::amf::Value>& args)>;

  QXComponent() = default;
  ~QXComponent() override;

  // Makes a screen and runs its construction steps (registerCallBacks, the
  // removal listener).
  template <class T, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto screen = std::make_shared<T>(std::forward<Args>(args)...);
    screen->constructed();
    return screen;
  }

  // Starts loading the skin movie; the result arrives in a later event. The
  // argument is used only when the screen has neither an asset id nor a URL.
  void loadAsset(std::string_view id = {});
  // A new, stopped instance of a skin class, or null before the skin has
  // arrived or after the screen left the stage. The callback runs with the
  // arguments once an instance is made (the latest call's callback waits for
  // the arrival). A class the skin does not define throws std::invalid_argument.
  std::shared_ptr<Node> getObject(std::string_view className, ObjectCallback callback = {},
                                  std::vector<runtime::amf::Value> args = {});
  bool isLoadComplete() const { return loaded_; }
  bool loadAssetComplete() const { return loaded_; }

  virtual void showWaitingBar(bool modal = true);
  void hideWaitBar();

  // The close step the registry runs before it removes the screen.
  virtual void closeComponent();
  // The removed-from-stage steps without an event (and without the log line).
  void doRemovedFromStage();

  // Framework components go in as they are; any other object in a wrapper.
  void addChild(std::shared_ptr<Node> object);
  void removeChild(const Node& object);
  int getChildIndex(const Node& object) const;

  const runtime::amf::Value& data() const { return data_; }
  void setData(runtime::amf::Value data) { data_ = std::move(data); }
  const std::string& assetId() const { return assetId_; }
  void setAssetId(std::string id) { assetId_ = std::move(id); }
  const std::string& assetUrl() const { return assetUrl_; }
  void setAssetUrl(std::string url) { assetUrl_ = std::move(url); }
  bool loadingBarFlag() const { return loadingBarFlag_; }
  void setLoadingBarFlag(bool flag) { loadingBarFlag_ = flag; }

  const std::shared_ptr<runtime::display::Clip>& mainClip() const { return mainClip_; }

  // The instance name of an event's target ("" for none).
  static std::string_view targetName(const Event& event);

 protected:
  virtual void registerCallBacks() {}
  virtual void removeCallBacks() {}
  virtual void loadCompleteHandler() {}
  virtual void onMouseClick(Event& event);
  virtual void onMouseOver(Event& /*event*/) {}
  virtual void onMouseOut(Event& /*event*/) {}
  virtual void onKeyboard(Event& /*event*/) {}
  virtual void onRemovedFromStage(Event& event);
  // The skin movie could not be read: the waiting bar goes, the player is
  // told, and the screen closes so that no empty modal screen is left behind.
  virtual void loadErrorHandler();
  virtual void addMainClipByClsRef(std::string_view className);
  // Forgets the main clip (a closed tab panel keeps none).
  void dropMainClip() { mainClip_.reset(); }

  runtime::assets::ClassSpace* domain() const { return domain_; }
  const std::shared_ptr<Node>& loadContent() const { return loadContent_; }

 private:
  void constructed();
  void assetArrived(std::shared_ptr<Node> root, runtime::assets::ClassSpace* space);
  void detachMainClip();
  void removedSteps();
  std::shared_ptr<Node> makeObject(std::string_view className);

  std::string assetId_;
  std::string assetUrl_;
  std::string skinName_;  // the skin being loaded or loaded, for errors
  bool loadingBarFlag_ = false;
  runtime::amf::Value data_;
  runtime::assets::ClassSpace* domain_ = nullptr;
  std::shared_ptr<Node> loadContent_;
  std::shared_ptr<runtime::display::Clip> mainClip_;
  bool loaded_ = false;
  bool closed_ = false;
  bool holdsBar_ = false;
  ObjectCallback pending_;
  std::vector<runtime::amf::Value> pendingArgs_;
  runtime::Subscription removal_;
  std::vector<runtime::Subscription> mainClipHandlers_;
};
