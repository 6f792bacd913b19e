/*
 * Lets the player fill the altar by touching a listed loot or empty a slot by dragging its loot
 * out, and sends the whole rack after each change. The slots change on screen first and the server
 * is told afterwards: its acceptance refreshes just the list, its refusal reloads slots and list
 * from the store. slots_ is the working copy that send reads, so it must hold the new state before
 * send runs. One drag at most exists at a time, held in drag_ with its stage listeners, and
 * endDrag takes both down.
 */
#include "features/items/screens/LootDecorateComponent.h"

#include <string>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/items/screens/DecoLootItem.h"
#include "features/items/screens/DragItem.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/QXMainList.h"
#include "features/items/screens/WarehouseEntries.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Stage.h"
#include "templates/QXLootTemplate.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiContext.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Point;

namespace {

const char kDecorated = 0, kDecorateRefused = 0;

// For the log, with -1 for an empty slot: loots 12 and 7 in slots 0 and 2 give "12,-1,7,-1,-1".
std::string rackText(const std::vector<std::unique_ptr<DecoLootItem>>& slots) {
  std::string out;
  for (const auto& slot : slots) out += (out.empty() ? "" : ",") + std::to_string(slot->info() ? slot->info()->lootId : -1);
  return out;
}

}  // namespace

std::array<std::optional<QXLootInfo>, LootDecorateComponent::SLOTS> LootDecorateComponent::slotsOf(
    const std::vector<QXLootInfo>& decorated) {
  std::array<std::optional<QXLootInfo>, SLOTS> out;
  // Records of types 2, 0 and 2 fill slots 0 and 2, and slot 2 keeps the third record. The limit
  // counts records, not filled slots, so a sixth record is ignored even if a slot is still free.
  for (std::size_t i = 0; i < decorated.size() && i < SLOTS; ++i) {
    const std::int32_t type = decorated[i].templateType();
    if (decorated[i].getTemplate() && type >= 0 && static_cast<std::size_t>(type) < SLOTS)
      out[static_cast<std::size_t>(type)] = decorated[i];
  }
  return out;
}

LootDecorateComponent::LootDecorateComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

LootDecorateComponent::~LootDecorateComponent() = default;

void LootDecorateComponent::registerCallBacks() {
  // The slots already show what was sent, so an accepted change needs only a new list.
  bus_.registerFunction(QXLootInfoProxy::LOOT_DECORATE_COMPLETE, QXFunctionId{this, &kDecorated},
                        [this](const QXFunctionArgs&) { fillList(); });
  // Shown slots the server did not take would stay wrong: read them back.
  bus_.registerFunction(QXGlobaldef::REPLY_REFUSED, QXFunctionId{this, &kDecorateRefused}, [this](const QXFunctionArgs& args) {
    if (args.holds<std::int32_t>(0) && args.get<std::int32_t>(0) == QXUpwardProtocol::DECORATE_LOOT) {
      fillSlots();
      fillList();
    }
  });
}

void LootDecorateComponent::removeCallBacks() { bus_.close(); }

void LootDecorateComponent::initializeView() {
  QXBaseComponent::initializeView();
  const auto& skin = mainClip();
  if (skin) {
    Group* window = SkinParts::group(*skin, "mc_decorate_window");
    for (std::size_t i = 0; i < SLOTS; ++i) {
      auto* clip = window ? dynamic_cast<runtime::display::Clip*>(window->childByName("mc_deco_item_" + std::to_string(i)))
                          : nullptr;
      // A missing clip still gets its slot object. Skipping it would shift the later ones, and an
      // index in slots_ has to equal the loot type.
      slots_.push_back(std::make_unique<DecoLootItem>(
          clip ? std::static_pointer_cast<runtime::display::Clip>(clip->shared_from_this()) : nullptr,
          static_cast<std::int32_t>(i), [this](DecoLootItem& slot, const QXLootInfo& loot) { startDrag(slot, loot); }));
    }
    if (Group* listClip = SkinParts::group(*skin, "mc_deco_list"))
      list_ = std::make_unique<QXMainList>(std::static_pointer_cast<Group>(listClip->shared_from_this()),
                                           ItemScreenServices::current(), [this](const Value& entry) { enshrine(entry); });
    fillSlots();
    fillList();
  }
  QXCompomentManager::adjustComponentPosition(*this);
}

void LootDecorateComponent::fillSlots() {
  QXLootInfoManager* loots = ItemScreenServices::current().loots;
  if (loots == nullptr) return;
  const auto filled = slotsOf(loots->getDecoratedLoots());
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i]->setInfo(filled[i]);
  runtime::trace(runtime::LogLevel::Info, "[ui]altar slots " + rackText(slots_));
}

void LootDecorateComponent::fillList() {
  QXLootInfoManager* loots = ItemScreenServices::current().loots;
  // closeComponent resets list_, so a call after closing does nothing.
  if (loots == nullptr || !list_) return;
  auto entries = std::make_shared<QXTileList::Entries>();
  std::string ids;
  for (const QXLootInfo& loot : loots->getUndecoratedLoots()) {
    entries->push_back(WarehouseEntries::lootEntry(loot));
    ids += (ids.empty() ? "" : ",") + std::to_string(loot.lootId);
  }
  list_->setData(entries);
  runtime::trace(runtime::LogLevel::Info, "[ui]altar free loots [" + ids + "]");
}

void LootDecorateComponent::enshrine(const Value& entry) {
  // An entry that gives no loot, or a loot without a template row, ends the call with no warning.
  const auto loot = WarehouseEntries::lootOf(entry, ItemScreenServices::current());
  const auto row = loot ? loot->getTemplate() : nullptr;
  const QXUserInfo* account = ManorScreenServices::current().account;
  if (!row || account == nullptr) return;
  // A loot with open_lvl 10 is accepted at manor level 10 and refused at 9.
  if (row->open_lvl > account->manorLvl) {
    runtime::trace(runtime::LogLevel::Info, "[ui]altar refused loot " + std::to_string(loot->lootId) + ": level");
    QXScrollMessage::warn(std::string(LEVEL_TOO_LOW));
    return;
  }
  if (row->type < 0 || static_cast<std::size_t>(row->type) >= slots_.size()) {
    runtime::trace(runtime::LogLevel::Info, "[ui]altar refused loot " + std::to_string(loot->lootId) + ": no slot");
    QXScrollMessage::warn(std::string(NO_FREE_SLOT));
    return;
  }
  // The slot must change before send, which reads it. The list stays as it is until the answer
  // arrives.
  slots_[static_cast<std::size_t>(row->type)]->setInfo(*loot);
  send();
}

void LootDecorateComponent::send() const {
  // The full rack goes out, not the change alone; an empty slot leaves its entry at the default.
  IUiPlayerItems::AltarSlots rack;
  for (std::size_t i = 0; i < slots_.size() && i < rack.size(); ++i)
    if (const auto& held = slots_[i]->info()) rack[i] = QXAltarLoot{held->lootId, static_cast<std::int32_t>(i)};
  runtime::trace(runtime::LogLevel::Info, "[ui]altar sends [" + rackText(slots_) + "]");
  if (QXLootInfoProxy* proxy = QXLootInfoProxy::current()) proxy->decorateLoot(rack);
}

void LootDecorateComponent::startDrag(DecoLootItem& slot, const QXLootInfo& loot) {
  // Ends any earlier drag first, or its picture and listeners would stay beside the new one.
  endDrag();
  runtime::display::Stage& stage = QXUiContext::stageOf();
  drag_ = DragItem::create(loot, slot.pos);
  const Point at = stage.pointer();
  drag_->setPosition(at.x - DragItem::HALF, at.y - DragItem::HALF);
  stage.addChild(drag_);
  dragListeners_.push_back(stage.on(EventType::MouseMove, [this](runtime::display::Event& e) { dragMove(e.stagePoint()); }));
  dragListeners_.push_back(stage.on(EventType::MouseUp, [this](runtime::display::Event&) { dragRelease(); }));
}

void LootDecorateComponent::dragMove(Point stagePoint) {
  if (!drag_) return;
  drag_->setPosition(stagePoint.x - DragItem::HALF, stagePoint.y - DragItem::HALF);
  // The picture's corner is tested, not the pointer, after conversion to the application's own
  // coordinates.
  const Point corner = QXUiContext::stageOf().application().globalToLocal({drag_->x(), drag_->y()});
  if (AREA.contains(corner)) return;
  runtime::trace(runtime::LogLevel::Info, "[ui]altar drag left the area with loot " + std::to_string(drag_->data.lootId));
  // endDrag resets drag_, so the trace has to read the loot before it. Unlike dragRelease, this
  // path does not put the loot back, so the rack goes out without it.
  endDrag();
  send();
}

void LootDecorateComponent::dragRelease() {
  if (!drag_) return;
  // Inside the area, or outside without any move: the loot goes back.
  const std::size_t from = static_cast<std::size_t>(drag_->pos);
  // Has to come before endDrag, which lets go of the loot's data together with drag_.
  if (from < slots_.size()) slots_[from]->setInfo(drag_->data);
  runtime::trace(runtime::LogLevel::Info, "[ui]altar drag put back loot " + std::to_string(drag_->data.lootId));
  endDrag();
}

// May be called with no drag running, as startDrag and closeComponent do.
void LootDecorateComponent::endDrag() {
  dragListeners_.clear();
  if (drag_ && drag_->parent()) drag_->parent()->removeChild(*drag_);
  drag_.reset();
}

void LootDecorateComponent::closeComponent() {
  // The drag goes first: its listeners use this, and its picture hangs on the stage rather than in
  // this component.
  endDrag();
  QXBaseComponent::closeComponent();
  list_.reset();
  slots_.clear();
}
