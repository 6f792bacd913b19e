/*
 * Keeps a registry of open screens by id in the current QXContext and matches it with the stage's
 * pop-up manager. open() adds the pop-up first, then loads, positions and registers it; close()
 * goes the other way, running the screen's own close steps before the pop-up is removed and the id
 * is freed. The other calls look screens up in that registry or work on position and stacking
 * order.
 */
#include "ui/QXCompomentManager.h"

#include <map>

#include "core/QXContext.h"
#include "enum/ComponentType.h"
#include "runtime/Loop.h"
#include "runtime/display/Stage.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiContext.h"

using runtime::display::PopUpChildList;
using runtime::display::Stage;

namespace {

struct OpenScreens {
  // std::less<> allows lookups by string_view without building a string; the shared_ptr keeps an
  // open screen alive.
  std::map<std::string, std::shared_ptr<QXComponent>, std::less<>> byId;
};

OpenScreens& screens() { return QXContext::current().slot<OpenScreens>(); }

bool containerOnStage(Stage& stage) { return stage.application().stage() != nullptr; }

// A screen may be closed from its own click handler: it goes at the end of the event.
void release(std::shared_ptr<QXComponent> screen) {
  if (auto* loop = QXUiContext::current().loop) loop->deferRelease(std::move(screen));
}

}  // namespace

// An open id returns its existing screen before make() is called. Any layer other than "popup"
// counts as the parent layer. The id is registered only after loadAsset() returns, so
// hasComponent() is still false for code that runs during that call.
std::shared_ptr<QXComponent> QXCompomentManager::open(std::string_view id, const Factory& make,
                                                      runtime::amf::Value data, bool modal, std::string_view layer,
                                                      bool loadingBar) {
  if (id == ComponentType::COMPONENT_RECHARGE) {
    QXScrollMessage::normal(std::string(RECHARGE_CLOSED_MESSAGE));
    return nullptr;
  }
  auto& open = screens().byId;
  if (auto it = open.find(id); it != open.end()) {
    OpenToFront(*it->second);
    return it->second;
  }
  Stage& stage = QXUiContext::stageOf();
  std::shared_ptr<QXComponent> screen = make();
  if (!screen) return nullptr;
  stage.popUpManager().addPopUp(screen, modal, layer == LAYER_POPUP ? PopUpChildList::PopUp : PopUpChildList::Parent);
  screen->setLoadingBarFlag(loadingBar);
  screen->setData(std::move(data));
  try {
    screen->loadAsset();
  } catch (...) {
    // Neither positioned nor registered: the pop-up goes again.
    stage.popUpManager().removePopUp(*screen);
    throw;
  }
  adjustComponentPosition(*screen);
  screens().byId[std::string(id)] = screen;
  return screen;
}

void QXCompomentManager::close(std::string_view id) {
  auto& open = screens().byId;
  auto it = open.find(id);
  if (it == open.end()) return;
  std::shared_ptr<QXComponent> screen = it->second;
  screen->closeComponent();
  // Its removal runs "checkPopPanel" while the id is still registered.
  QXUiContext::stageOf().popUpManager().removePopUp(*screen);
  // Looked up afresh because code run by the removal may have changed the registry: the old
  // iterator could be stale, or the id could already hold another screen, which must stay.
  auto& after = screens().byId;
  if (auto again = after.find(id); again != after.end() && again->second == screen) after.erase(again);
  release(std::move(screen));
}

void QXCompomentManager::clear(const QXComponent& screen) {
  const std::string id = exist(screen);
  if (!id.empty()) close(id);
}

// Ids are copied first, since close() erases from the map that would otherwise be iterated.
void QXCompomentManager::closeAll() {
  std::vector<std::string> ids;
  for (const auto& [id, screen] : screens().byId) ids.push_back(id);
  closeComponentList(ids);
}

void QXCompomentManager::closeComponentList(const std::vector<std::string>& ids) {
  for (const auto& id : ids) close(id);
}

bool QXCompomentManager::hasComponent(std::string_view id) { return screens().byId.count(id) != 0; }

std::shared_ptr<QXComponent> QXCompomentManager::getComponentById(std::string_view id) {
  auto& open = screens().byId;
  auto it = open.find(id);
  return it == open.end() ? nullptr : it->second;
}

// Compares addresses, so a second screen of the same class is not mistaken for this one.
std::string QXCompomentManager::exist(const QXComponent& screen) {
  for (const auto& [id, held] : screens().byId) {
    if (held.get() == &screen) return id;
  }
  return {};
}

void QXCompomentManager::OpenToFront(const QXComponent& screen) {
  QXUiContext::stageOf().popUpManager().bringToFront(screen);
}

// Centres by the current size: on the 800 x 480 stage a 600 x 400 screen lands at (100, 40), and
// one larger than the stage gets negative coordinates.
void QXCompomentManager::adjustComponentPosition(QXComponent& screen) {
  Stage& stage = QXUiContext::stageOf();
  if (containerOnStage(stage)) {
    screen.setPosition((runtime::display::kAppWidth - screen.width()) / 2,
                       (runtime::display::kAppHeight - screen.height()) / 2);
  } else {
    stage.popUpManager().centerPopUp(screen);
  }
}

void QXCompomentManager::adjustCustomPosition(QXComponent& screen, runtime::display::Point point) {
  if (containerOnStage(QXUiContext::stageOf())) screen.setPosition(point.x, point.y);
}

void QXCompomentManager::adjustComponentPositionByID(std::string_view id) {
  if (auto screen = getComponentById(id)) adjustComponentPosition(*screen);
}

// Returns false and changes nothing unless both ids are open.
bool QXCompomentManager::swapComponents(std::string_view idA, std::string_view idB) {
  auto a = getComponentById(idA);
  auto b = getComponentById(idB);
  if (!a || !b) return false;
  return QXUiContext::stageOf().popUpManager().swapPopUps(*a, *b);
}
