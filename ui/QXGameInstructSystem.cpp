/*
 * Slides a suggestion panel up at the right edge of the stage and carries out its action when its
 * button is pressed. showPanel builds the panel and starts the hide timer and the rise; a click
 * ends in onClick, which may call runFunction to open a screen or place a loot, and then removes
 * the panel. Panels are kept by type in a state shared through the current context, and handlers
 * look them up again by type. init must have set the stage, or showPanel does nothing.
 */
#include "ui/QXGameInstructSystem.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"
#include "runtime/assets/Symbol.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::TextBox;

namespace {

constexpr std::string_view kInstructWho = "[QXGameInstructSystem]";

// Owns the node together with its two subscriptions, so the motion handlers can use a bare node
// pointer. motion carries the rise first and the fall later.
struct Panel {
  std::shared_ptr<Group> node;
  int type = 0;
  Value data;
  runtime::Subscription click;
  runtime::Subscription motion;
};

struct InstructState {
  runtime::display::Stage* stage = nullptr;
  std::map<int, std::shared_ptr<Panel>> assetPanels;
  // Blocks a further suggestion while true; hidePanel clears it when a fall begins, before the
  // panel is gone.
  bool isShowPanel = false;
  std::optional<runtime::Loop::TimerId> timer;
};

InstructState& instructState() { return QXContext::current().slot<InstructState>(); }

void cancelTimer(InstructState& s) {
  if (!s.timer) return;
  if (auto* loop = QXUiContext::current().loop) loop->cancelTimer(*s.timer);
  s.timer.reset();
}

void removePanel(InstructState& s, int type) {
  const auto it = s.assetPanels.find(type);
  if (it == s.assetPanels.end()) return;
  // A second owner keeps the panel alive past the erase, which drops the map's own.
  auto panel = it->second;
  s.assetPanels.erase(it);
  panel->click.reset();
  panel->motion.reset();
  panel->data = Value::null();
  if (panel->node->parent() != nullptr) panel->node->parent()->removeChild(*panel->node);
  // A panel removed from its own click handler lives to the end of the event.
  if (auto* loop = QXUiContext::current().loop) loop->deferRelease(panel);
}

// Opens a screen by its class name; a class nobody registered opens nothing.
void openScreen(std::string_view id, std::string_view className, Value data = Value::null()) {
  const auto* make = QXComponentClasses::instance().find(className);
  if (make == nullptr) {
    runtime::trace(runtime::LogLevel::Warn, std::string(kInstructWho) + " no screen class " + std::string(className) +
                                                " for " + std::string(id));
    return;
  }
  QXCompomentManager::open(id, *make, std::move(data));
}

// The argument form for screens with tabs: tab(2) is the array [2]. The refine case below adds the
// loot itself, [2, data].
Value tab(int index) { return Value::array({Value(index)}); }

// The five altar slots with the loot put in the first free one, worked out
// on a copy: the player's records change only when the server answers. When
// every slot is taken there is nothing to send.
void enshrine(const Value& loot) {
  const auto& items = QXUiContext::current().playerItems;
  if (!items) {
    runtime::trace(runtime::LogLevel::Warn, std::string(kInstructWho) + " no player items to enshrine with");
    return;
  }
  IUiPlayerItems::AltarSlots slots;
  // A record whose position lies outside the slots is passed over. The test for a negative
  // position comes before the cast, which would turn -1 into a huge index.
  for (const auto& decorated : items->getDecoratedLoots())
    if (decorated.pos >= 0 && static_cast<std::size_t>(decorated.pos) < slots.size())
      slots[static_cast<std::size_t>(decorated.pos)] = decorated;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i]) continue;
    // With positions 0 and 2 taken, the loot goes to slot 1 and the whole layout is sent; the
    // return then keeps it from filling a second slot.
    slots[i] = QXAltarLoot{loot["lootId"].toInt(), static_cast<std::int32_t>(i)};
    items->decorateLoot(slots);
    return;
  }
  runtime::trace(runtime::LogLevel::Info, std::string(kInstructWho) + " every altar slot is taken; nothing sent");
}

// A type without a case does nothing, and onClick still takes the panel away.
void runFunction(int type, const Value& data) {
  using C = ComponentType;
  switch (type) {
    case QXGlobaldef::SYSTEM_INSTRUCT_DECO_LOOT: enshrine(data); break;
    case QXGlobaldef::SYSTEM_INSTRUCT_REFINE_LOOT:
      openScreen(C::COMPONENT_LOOT, "QXLootTabPanel", Value::array({Value(2), data}));
      QXCompomentManager::close(C::COMPONENT_WAREHOUSE);
      break;
    case QXGlobaldef::SYSTEM_INSTRUCT_UPGRADE_LOOT:
      openScreen(C::COMPONENT_LOOT, "QXLootTabPanel", tab(1));
      QXCompomentManager::close(C::COMPONENT_WAREHOUSE);
      break;
    case QXGlobaldef::SYSTEM_INSTRUCT_IMPOSE: openScreen(C::COMPONENT_IMPOSE, "QXImposeComponent"); break;
    case QXGlobaldef::SYSTEM_INSTRUCT_GROW_PACKAGE:
      openScreen(C::COMPONENT_GROW_AWARD, "QXGrowAwardComponent", Value::array({data}));
      break;
    case QXGlobaldef::SYSTEM_INSTRUCT_TRUTH_TREE: openScreen(C::COMPONENT_TRUTH_TREE, "QXTruthTreeComponent"); break;
    case QXGlobaldef::SYSTEM_INSTRUCT_RANDOM_RISK:
      openScreen(C::COMPONENT_ADVENTURE_MAIN_PANEL, "QXNewWorldMapComponent", tab(1));
      QXCompomentManager::close(C::COMPONENT_WAREHOUSE);
      break;
    case QXGlobaldef::SYSTEM_INSTRUCT_TEAM_RISK:
      openScreen(C::COMPONENT_CHANNEL_LIST, "QXChannelListComponent");
      QXCompomentManager::close(C::COMPONENT_LOOT);
      QXCompomentManager::close(C::COMPONENT_WAREHOUSE);
      break;
    case QXGlobaldef::WARRIOR_CARD: openScreen(C::COMPONENT_WAREHOUSE, "QXWarehouseTabPanel", tab(5)); break;
    case QXGlobaldef::BATTLE_WARRIOR: openScreen(C::COMPONENT_WARRIOR, "QXWarriorTabPanel", tab(0)); break;
    case QXGlobaldef::WARRIOR_UPGRADE: openScreen(C::COMPONENT_WARRIOR, "QXWarriorTabPanel", tab(1)); break;
    case QXGlobaldef::WARRIOR_CULTIVATE: break;
    case QXGlobaldef::GIFT_WARRIOR: openScreen(C::COMPONENT_WARRIOR_NEW, "WarriorComponent"); break;
    case QXGlobaldef::WARRIOR_EQUIP: openScreen(C::COMPONENT_WARRIOR, "QXWarriorTabPanel", tab(2)); break;
    case QXGlobaldef::EQUIP_UPGRADE: openScreen(C::COMPONENT_LOOT, "QXLootTabPanel", tab(0)); break;
    case QXGlobaldef::MERGE_SOUL: openScreen(C::COMPONENT_LOOT, "QXLootTabPanel", tab(3)); break;
    default: break;
  }
}

void setInstructText(Group& part, std::string_view child, const std::string& text) {
  if (auto* box = QXUiFunction::skinChild<TextBox>(part, child, kInstructWho)) box->setText(text);
}

// Gives null when the class is missing or its object is not a Group. A child missing inside the
// skin just leaves that part unfilled.
std::shared_ptr<Group> makePanel(const QXGameInstructSystem::Info& info) {
  const auto symbol = QXAssetClassLoader::getAppClass(QXGameInstructSystem::ASSET_CLASS);
  auto node = symbol ? std::dynamic_pointer_cast<Group>(symbol->create()) : nullptr;
  if (!node) return nullptr;
  runtime::display::stopClips(*node);
  setInstructText(*node, "txt_title", info.title);
  setInstructText(*node, "txt_description", info.description);
  if (auto* holder = QXUiFunction::skinChild<Group>(*node, "mc_loader", kInstructWho))
    QXUiFunction::showPicture(*holder, info.icon);
  if (auto* func = QXUiFunction::skinChild<Group>(*node, "mc_func", kInstructWho)) {
    if (auto* label = QXUiFunction::skinChild<TextBox>(*func, "txt_func", kInstructWho)) {
      label->setText(info.label);
      label->setMouseEnabled(false);  // a press on the label reaches the button
    }
    // Takes the holder and its children out of mouse handling, so they are not the target of a
    // press; onClick looks for a target named btn_func.
    func->setMouseChildren(false);
    func->setMouseEnabled(false);
  }
  return node;
}

// A press anywhere on the panel closes it; the action runs for btn_func alone.
void onClick(int type, Event& event) {
  InstructState& s = instructState();
  const auto it = s.assetPanels.find(type);
  if (it == s.assetPanels.end()) return;
  if (event.target() != nullptr && event.target()->name() == "btn_func") {
    // A copy, because the action could lead to removePanel, which sets the panel's data to null.
    const Value data = it->second->data;
    runFunction(type, data);
  }
  QXGameInstructSystem::hidePanel(type, true);
}

}  // namespace

void QXGameInstructSystem::init(runtime::display::Stage& stage) {
  instructState().stage = &stage;
  LOGGER_INFO("[QXGameInstructSystem.init]");
}

void QXGameInstructSystem::showPanel(const Info& info, Value data) {
  InstructState& s = instructState();
  // A suggestion refused here is dropped, not queued. The type test also covers a panel that is
  // still falling, when isShowPanel is already false.
  if (s.stage == nullptr || s.assetPanels.contains(info.type) || s.isShowPanel) return;
  // Made before any state changes, so a failure leaves the way free for the next suggestion.
  auto node = makePanel(info);
  if (!node) {
    runtime::trace(runtime::LogLevel::Warn, std::string(kInstructWho) + " the program's graphics have no class " +
                                                ASSET_CLASS + "; suggestion " + std::to_string(info.type) + " not shown");
    return;
  }
  s.isShowPanel = true;
  // An earlier panel's countdown may still run, since hidePanel does not stop it; it would hide
  // the new panel too early.
  cancelTimer(s);
  // With no loop there is no timeout, and the panel stays until it is clicked or hidden by a call.
  if (auto* loop = QXUiContext::current().loop) {
    s.timer = loop->addTimer(HIDE_DELAY, [] {
      // This timer has fired, so its id is dropped before hidePanels would cancel it.
      instructState().timer.reset();
      hidePanels();
    });
  }
  auto panel = std::make_shared<Panel>();
  panel->node = node;
  panel->type = info.type;
  panel->data = std::move(data);
  // Right-aligned with its top at the lower edge of the stage, so it starts just out of sight.
  node->setPosition(s.stage->stageWidth() - node->width(), s.stage->stageHeight());
  s.stage->addChild(node);
  s.assetPanels[info.type] = panel;
  const int type = info.type;
  panel->click = node->on(EventType::Click, [type](Event& e) { onClick(type, e); });
  Group* raw = node.get();
  panel->motion = node->on(EventType::EnterFrame, [raw, type](Event&) {
    InstructState& st = instructState();
    raw->setY(raw->y() - RISE_STEP);
    // With a stage 600 high and a panel 150 high, the rise ends once y is 450 or less.
    if (raw->y() <= st.stage->stageHeight() - raw->height()) {
      if (auto it = st.assetPanels.find(type); it != st.assetPanels.end()) it->second->motion.reset();
    }
  });
}

// The slow way leaves the panel in the map until it has dropped below the stage, and its type
// cannot be shown again before that.
void QXGameInstructSystem::hidePanel(int type, bool atOnce) {
  InstructState& s = instructState();
  s.isShowPanel = false;
  const auto it = s.assetPanels.find(type);
  if (it == s.assetPanels.end()) return;
  if (atOnce) {
    removePanel(s, type);
    return;
  }
  Panel& panel = *it->second;
  Group* raw = panel.node.get();
  // Takes the place of the rise and starts from the current height, so a panel still coming up
  // turns round where it is.
  panel.motion = raw->on(EventType::EnterFrame, [raw, type](Event&) {
    InstructState& st = instructState();
    raw->setY(raw->y() + FALL_STEP);
    if (raw->y() >= st.stage->stageHeight()) removePanel(st, type);
  });
}

void QXGameInstructSystem::hidePanels() {
  InstructState& s = instructState();
  cancelTimer(s);
  s.isShowPanel = false;
  std::vector<int> types;
  // Types are gathered first, since removePanel erases from the map and would invalidate the
  // iterator of a loop over it.
  for (const auto& [type, panel] : s.assetPanels) types.push_back(type);
  for (const int type : types) removePanel(s, type);
}

// False during a fall, while hasPanel stays true until the panel is removed.
bool QXGameInstructSystem::isShowPanel() { return instructState().isShowPanel; }
bool QXGameInstructSystem::hasPanel(int type) { return instructState().assetPanels.contains(type); }
