#pragma once
// The screens, layers and pop-ups the core drives. The UI framework implements
// it; until it lands the entry application installs a stand-in that writes to
// the trace. Screen data travels as a list of values.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/amf/Value.h"

namespace runtime::display {
class Node;
}

class IGameUi {
 public:
  using AlertAnswer = std::function<void(int answerCode)>;

  virtual ~IGameUi() = default;

  // Binds the scrolling-message and rising-text layers to the application's window manager.
  virtual void initMessageLayers() = 0;
  // Binds the tooltip and hint-panel layers to it.
  virtual void initHintLayers() = 0;
  // Once the application is on the stage: binds the centre-notice layer to
  // it, sets its quality to low and lets the session read its width.
  virtual void setUpStage() = 0;

  // One warning line rising over the stage; an empty text shows nothing.
  virtual void scrollWarn(const std::string& text) = 0;
  // A modal alert of a kind ("mc_systemAlert", "mc_systemDialog"); the answer
  // function gets YES (1) or NO (2).
  virtual void showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                             AlertAnswer answer) = 0;

  // Opens the screen of a class under its id, unless one is open.
  virtual void openComponent(std::string_view componentId, std::string_view componentClass,
                             const runtime::amf::Value& data, bool modal, std::string_view popUpList) = 0;
  // Closes each listed screen that is open.
  virtual void closeComponentList(const std::vector<std::string>& componentIds) = 0;
  virtual void hideToolTip() = 0;

  // Pop-ups over the application container, centred.
  virtual void addPopUp(std::shared_ptr<runtime::display::Node> popUp, bool modal) = 0;
  virtual void removePopUp(const runtime::display::Node& popUp) = 0;

  // The battle's fight-loading pop-up.
  virtual void addFightLoading() = 0;
  virtual void setFightLoadMsg(const std::string& text) = 0;
  // Runs its progress to the end, then calls `done`; the caller then removes it.
  virtual void stopFightLoading(std::function<void()> done) = 0;
  virtual void disposeFightLoading() = 0;
};
