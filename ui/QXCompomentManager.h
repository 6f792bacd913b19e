#pragma once
// The one place where screens are opened and closed, by screen id. At most
// one screen is open per id; each is a pop-up over the application,
// positioned on the 800 x 480 stage, and closed through its close steps.
//
//   auto mail = QXCompomentManager::open<QXMailPanel>(ComponentType::COMPONENT_MAIL, data);
//   QXCompomentManager::close(ComponentType::COMPONENT_MAIL);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/amf/Value.h"
#include "runtime/display/Geometry.h"
#include "ui/QXComponent.h"

class QXCompomentManager {
 public:
  using Factory = std::function<std::shared_ptr<QXComponent>()>;

  static constexpr std::string_view LAYER_PARENT = "parent";
  static constexpr std::string_view LAYER_POPUP = "popup";
  static constexpr std::string_view RECHARGE_CLOSED_MESSAGE = "本次测试，充值暂未开放！";

  // The screen under the id: the open one (brought to front, the arguments
  // ignored) or a new one. Null for the recharge id, which only shows its message.
  static std::shared_ptr<QXComponent> open(std::string_view id, const Factory& make,
                                           runtime::amf::Value data = runtime::amf::Value::null(), bool modal = true,
                                           std::string_view layer = LAYER_PARENT, bool loadingBar = true);
  template <class T>
  static std::shared_ptr<T> open(std::string_view id, runtime::amf::Value data = runtime::amf::Value::null(),
                                 bool modal = true, std::string_view layer = LAYER_PARENT, bool loadingBar = true) {
    return std::dynamic_pointer_cast<T>(
        open(id, [] { return QXComponent::create<T>(); }, std::move(data), modal, layer, loadingBar));
  }

  static void close(std::string_view id);
  static void clear(const QXComponent& screen);
  static void closeAll();
  static void closeComponentList(const std::vector<std::string>& ids);
  static bool hasComponent(std::string_view id);
  static std::shared_ptr<QXComponent> getComponentById(std::string_view id);
  // The id the screen is open under, or empty.
  static std::string exist(const QXComponent& screen);
  static void OpenToFront(const QXComponent& screen);
  static void adjustComponentPosition(QXComponent& screen);
  static void adjustCustomPosition(QXComponent& screen, runtime::display::Point point);
  static void adjustComponentPositionByID(std::string_view id);
  // Exchanges the stacking places of two open screens of one layer.
  static bool swapComponents(std::string_view idA, std::string_view idB);
};
