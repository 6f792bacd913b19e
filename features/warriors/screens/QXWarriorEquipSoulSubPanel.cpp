/*
 * Edits the soul holes of one worn piece through a working copy. showWarrior leads to a selected
 * piece, drawHolesFromPiece copies that piece's souls into holes_, and setSoul or takeOut changes
 * holes_ and hands it whole to the equipment manager through send. The piece's own record is not
 * written here; onAnswer copies it into holes_ again, over whatever the clicks left there. The
 * selection depends on the warrior and holes_ depends on the selection, so a change to one has to
 * be followed by a redraw of what hangs on it.
 */
#include "features/warriors/screens/QXWarriorEquipSoulSubPanel.h"

#include <algorithm>

#include "battle/objects/QXEquipmentInfo.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/QXItemInfo.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/screens/EquipmentPictures.h"
#include "features/warriors/screens/WarriorCard.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "ui/QXPageController.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTipManager.h"
#include "ui/QXUiTexts.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;
using WarriorPtr = std::shared_ptr<QXWarriorInfo>;
using PiecePtr = std::shared_ptr<QXEquipmentInfo>;

namespace {

// Only the address counts: paired with the panel's own in QXFunctionId it identifies the
// registration.
const char kAnswer = 0;
constexpr std::string_view kClipPrefix = "mc_soul_";
constexpr std::string_view kSlotList = "mc_warriorEquipList";
constexpr std::string_view kHoleList = "mc_equip_soul_list";

// The numbered clip of LIST that NODE lies in, or -1 (slots and holes share their clip names).
int clipIndexIn(const Node* node, std::string_view list, int count) {
  // Climbs until the parent is LIST, so a click on a part deep inside a numbered clip still finds
  // that clip. Running out of parents means the node lies elsewhere.
  for (; node != nullptr; node = node->parent()) {
    const Node* parent = node->parent();
    if (parent != nullptr && parent->name() == list) return EquipmentPictures::indexOf(node, kClipPrefix, count);
  }
  return -1;
}

Group* numbered(const Group& skin, std::string_view list, int index) {
  Group* holder = group(skin, list);
  return holder ? group(*holder, std::string(kClipPrefix) + std::to_string(index)) : nullptr;
}

}  // namespace

// Full is tested first, so six filled holes give Full even when one of them holds the same type.
// With types 2, none and 5 in the first three holes and the rest empty, soulType 5 gives SameType
// although hole 1 is free, and soulType 7 gives hole 1.
QXWarriorEquipSoulSubPanel::Place QXWarriorEquipSoulSubPanel::placeSoul(const Holes& holes, std::int32_t soulType) {
  const auto empty = std::find(holes.begin(), holes.end(), nullptr);
  if (empty == holes.end()) return {Placement::Full};
  for (const Soul& soul : holes)
    if (soul && soul->type == soulType) return {Placement::SameType};
  return {Placement::Hole, static_cast<int>(empty - holes.begin())};
}

// The position in the list is the hole number. Souls 11 and 13 in holes 0 and 2 give 11 0 13 0 0
// 0; leaving out the empty hole would move 13 into hole 1.
std::vector<std::int32_t> QXWarriorEquipSoulSubPanel::equipSoulIdList(const Holes& holes) {
  std::vector<std::int32_t> ids;
  for (const Soul& soul : holes) ids.push_back(soul ? soul->id : 0);
  return ids;
}

QXWarriorEquipSoulSubPanel::QXWarriorEquipSoulSubPanel() = default;
QXWarriorEquipSoulSubPanel::~QXWarriorEquipSoulSubPanel() = default;

void QXWarriorEquipSoulSubPanel::registerCallBacks() {
  // The callback captures this, so the registration must not outlive the panel; removeCallBacks
  // ends it by closing the scope.
  bus_.registerFunction(std::string(QXGlobaldef::UPDATE_EQUIP_SOULS), QXFunctionId{this, &kAnswer},
                        [this](const QXFunctionArgs&) { onAnswer(); });
}

void QXWarriorEquipSoulSubPanel::removeCallBacks() { bus_.close(); }

void QXWarriorEquipSoulSubPanel::initializeView() {
  const ItemScreenServices& stores = ItemScreenServices::current();
  warriors_ = stores.warriors;
  equipments_ = stores.equipments;
  items_ = stores.items;
  const auto& skin = mainClip();
  if (skin && warriors_ != nullptr) {
    if (Group* figure = group(*skin, "mc_targetWarrior")) {
      SkinParts::quiet(figure);
      // Measured before showWarrior runs below, because that hands this point to showFigure.
      figureFoot_ = WarriorCard::footOf(*figure);
    }
    warriorList_ = warriors_->getFullImpressionWarriors();
    if (Group* pager = group(*skin, "mc_warriorInfo")) warriorPageController_ = WarriorCard::rosterPager(*pager, *warriors_, warriorList_);
    if (Group* pager = group(*skin, "mc_soul"))
      soulPageController_ = std::make_unique<QXPageController>(
          std::static_pointer_cast<Group>(pager->shared_from_this()), [this](Node& item, const Value& entry) {
            auto* row = dynamic_cast<Group*>(&item);
            if (row == nullptr) return;
            // A row carries only a template id; its stack is looked up in soulListCopy_ when the
            // row is drawn. An id with no stack there gets an empty count and an empty name.
            const auto stack = std::find_if(soulListCopy_.begin(), soulListCopy_.end(),
                                            [&](const auto& s) { return s->templateID == entry.toInt(); });
            const auto soul = stack != soulListCopy_.end() ? (*stack)->soulRow() : nullptr;
            if (Group* picture = group(*row, "mc_loader")) {
              SkinParts::quiet(picture);
              EquipmentPictures::showSoul(*picture, soul.get());
            }
            SkinParts::quiet(row->childByName("txt_num"));
            if (TextBox* count = field(*row, "txt_num"))
              count->setText(stack != soulListCopy_.end() ? "x" + std::to_string((*stack)->num) : "");
            if (TextBox* name = field(*row, "txt_name")) {
              SkinParts::quiet(name);
              // The name is set as HTML, so it is escaped: a raw < or & in it would be read as
              // markup. A quality without a colour falls back to white.
              name->setHtmlText(soul ? "<b><font color = '" + QXGlobalFunction::SoulTextFormatColor(soul->quality).value_or("#ffffff") +
                                           "'>" + QXGlobalFunction::escapeHtml(soul->name.value_or("")) + "</font></b>"
                                     : "");
            }
            if (Node* selected = row->childByName("mc_selected")) selected->setVisible(entry.toInt() == markedStack_);
          });
    for (int hole = 0; hole < HOLE_COUNT; ++hole)
      if (Group* clip = numbered(*skin, kHoleList, hole)) {
        SkinParts::quiet(clip->childByName("mc_loader"));
        SkinParts::quiet(clip->childByName("txt_name"));
        SkinParts::quiet(clip->childByName("txt_embed"));
      }
    // An empty roster goes through showWarrior too, so the slots and holes are drawn empty and not
    // left as the skin has them.
    if (!warriorList_.empty()) showWarrior(warriorList_.front());
    else showWarrior(nullptr);
    fillSouls();
    runtime::trace(runtime::LogLevel::Info, "[ui]warrior souls ready " + std::to_string(warriorList_.size()));
  }
  QXSubPanel::initializeView();
}

void QXWarriorEquipSoulSubPanel::showWarrior(const WarriorPtr& warrior) {
  const auto& skin = mainClip();
  if (!skin) return;
  currentSelectWarrior_ = warrior;
  if (Group* figure = group(*skin, "mc_targetWarrior")) {
    if (warrior) WarriorCard::showFigure(*figure, figureFoot_, *warrior);
    else WarriorCard::clearFigure(*figure);
  }
  // The order matters: drawSlots picks the piece, drawHolesFromPiece reads its souls and
  // frameSlots compares the slots with it. With drawSlots later, holes and frame would still
  // belong to the warrior shown before.
  drawSlots();
  drawHolesFromPiece();
  frameSlots();
}

void QXWarriorEquipSoulSubPanel::drawSlots() {
  slots_ = {};
  currentSelectEquip_.reset();
  if (currentSelectWarrior_) {
    const auto& worn = currentSelectWarrior_->equipList();
    // The first worn piece becomes the selection, so a new warrior opens with its holes showing.
    // With nothing worn the selection stays null and the holes come out empty.
    if (!worn.empty()) currentSelectEquip_ = worn.front();
    // equipType counts from 1 and the slots from 0, so type 3 lands in slots_[2]. A type outside 1
    // to 6 gets no slot, and a later piece of a type replaces an earlier one.
    for (const auto& piece : worn)
      if (piece && piece->equipType >= 1 && piece->equipType <= SLOT_COUNT)
        slots_[static_cast<std::size_t>(piece->equipType - 1)] = piece;
  }
  const auto& skin = mainClip();
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    if (Group* clip = skin ? numbered(*skin, kSlotList, slot) : nullptr)
      EquipmentPictures::drawSlot(*clip, slots_[static_cast<std::size_t>(slot)].get());
}

void QXWarriorEquipSoulSubPanel::frameSlots() {
  const auto& skin = mainClip();
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    if (auto* clip = dynamic_cast<Clip*>(skin ? numbered(*skin, kSlotList, slot) : nullptr)) {
      // Without the first test a null selection would equal each empty slot, and those slots would
      // be framed as selected.
      const bool selected = currentSelectEquip_ && slots_[static_cast<std::size_t>(slot)] == currentSelectEquip_;
      clip->gotoAndStop(std::string_view(selected ? "frame_selected" : "frame_normal"));
    }
}

void QXWarriorEquipSoulSubPanel::selectPiece(const PiecePtr& piece) {
  // An empty slot passes null and changes nothing. A second click on the selected piece stops here
  // too, so a hole change still waiting for its answer is not overwritten from the record.
  if (!piece || piece == currentSelectEquip_) return;
  currentSelectEquip_ = piece;
  drawHolesFromPiece();
  frameSlots();
}

void QXWarriorEquipSoulSubPanel::drawHolesFromPiece() {
  // Cleared first: a piece with two souls fills only holes 0 and 1, and the others would keep the
  // souls of the piece before. Souls past the sixth are left out.
  holes_ = {};
  if (currentSelectEquip_) {
    const auto& souls = currentSelectEquip_->soulList;
    for (std::size_t i = 0; i < souls.size() && i < holes_.size(); ++i) holes_[i] = souls[i];
  }
  for (int hole = 0; hole < HOLE_COUNT; ++hole) drawHole(hole);
  std::string shown;
  for (std::int32_t id : equipSoulIdList(holes_)) shown += " " + std::to_string(id);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior soul holes " +
                                              std::to_string(currentSelectEquip_ ? currentSelectEquip_->userEquipmentId : 0) + shown);
}

void QXWarriorEquipSoulSubPanel::drawHole(int hole) {
  const auto& skin = mainClip();
  Group* clip = skin ? numbered(*skin, kHoleList, hole) : nullptr;
  if (clip == nullptr) return;
  const Soul& soul = holes_[static_cast<std::size_t>(hole)];
  if (Group* holder = group(*clip, "mc_loader")) {
    holder->setVisible(soul != nullptr);
    EquipmentPictures::showSoul(*holder, soul.get());
  }
  if (TextBox* name = field(*clip, "txt_name")) name->setText(soul ? soul->warrior_description.value_or("") : "");
  if (Node* empty = clip->childByName("txt_embed")) empty->setVisible(!soul);
}

void QXWarriorEquipSoulSubPanel::fillSouls() {
  // Replaced before the pager is updated, since the row callback looks up its stacks in this list.
  // No manager or no list counts as no stacks.
  soulListCopy_ = items_ ? items_->getSoulList().value_or(std::vector<std::shared_ptr<QXItemInfo>>{}) : std::vector<std::shared_ptr<QXItemInfo>>{};
  if (!soulPageController_) return;
  std::vector<Value> entries;
  for (const auto& stack : soulListCopy_) entries.emplace_back(stack->templateID);
  soulPageController_->update(entries);
  std::string shown;
  for (const auto& stack : soulListCopy_) shown += " " + std::to_string(stack->templateID) + "x" + std::to_string(stack->num);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior soul stacks" + shown);
}

// The notice's arguments are ignored: whichever piece it concerns, the selected piece is read
// again, and the shown warrior and the selection stay.
void QXWarriorEquipSoulSubPanel::onAnswer() {
  if (!mainClip()) return;  // a notice before the skin: the opening draws it all
  fillSouls();
  drawHolesFromPiece();
}

void QXWarriorEquipSoulSubPanel::setSoul(const std::shared_ptr<QXItemInfo>& stack) {
  const Soul soul = stack ? stack->soulRow() : nullptr;
  if (!soul) return;
  // Set before refresh, so redrawn rows compare with the new id, and before the checks below, so a
  // stack that is then refused with a message is marked all the same.
  markedStack_ = stack->templateID;
  if (soulPageController_) soulPageController_->refresh();
  if (!currentSelectEquip_) {
    QXScrollMessage::warn(QXUiTexts::localMessage("addEquip"));
    return;
  }
  const Place place = placeSoul(holes_, soul->type);
  if (place.placement == Placement::SameType) {
    QXScrollMessage::warn(QXUiTexts::localMessage("equipSoulHasAdded"));
    return;
  }
  if (place.placement == Placement::Full) {
    QXScrollMessage::warn(QXUiTexts::localMessage("equipSoulFull"));
    return;
  }
  // Filled before send, which reads holes_. With 11 0 13 0 0 0 and soul 12, hole 1 is chosen and
  // 11 12 13 0 0 0 goes out.
  holes_[static_cast<std::size_t>(place.hole)] = soul;
  // The icon shows at once; the hole's texts follow the answer.
  const auto& skin = mainClip();
  if (Group* clip = skin ? numbered(*skin, kHoleList, place.hole) : nullptr)
    if (Group* holder = group(*clip, "mc_loader")) {
      holder->setVisible(true);
      EquipmentPictures::showSoul(*holder, soul.get());
    }
  send();
}

void QXWarriorEquipSoulSubPanel::takeOut(int hole) {
  // The index is not range-checked, so a caller must pass 0 to HOLE_COUNT - 1. A hole that is
  // already empty ends here and sends nothing.
  if (!currentSelectEquip_ || !holes_[static_cast<std::size_t>(hole)]) return;
  // The souls behind are not moved up: 11 12 13 0 0 0 without hole 1 becomes 11 0 13 0 0 0, and
  // the next setSoul fills that gap.
  holes_[static_cast<std::size_t>(hole)].reset();
  const auto& skin = mainClip();
  if (Group* clip = skin ? numbered(*skin, kHoleList, hole) : nullptr)
    if (Group* holder = group(*clip, "mc_loader")) EquipmentPictures::showSoul(*holder, nullptr);
  send();
}

void QXWarriorEquipSoulSubPanel::send() const {
  if (equipments_ == nullptr || !currentSelectEquip_) return;
  const std::vector<std::int32_t> ids = equipSoulIdList(holes_);
  std::string shown;
  for (std::int32_t id : ids) shown += " " + std::to_string(id);
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]warrior soul send " + std::to_string(currentSelectEquip_->userEquipmentId) + shown);
  equipments_->addSoulToEquip(currentSelectEquip_->userEquipmentId, ids);
}

void QXWarriorEquipSoulSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  Node* target = event.target();
  // The pagers look up their data by row, and the row is taken to be the parent of the clicked
  // button.
  Node* item = target ? target->parent() : nullptr;
  if (name == "btn_warrior" && warriorPageController_ && item != nullptr && warriors_ != nullptr) {
    const WarriorPtr warrior = warriors_->getItemByUserWarriorId(warriorPageController_->getItemData(*item).toInt());
    // The shown warrior is skipped, because showWarrior would put the selection back on the first
    // worn piece.
    if (warrior && warrior != currentSelectWarrior_) showWarrior(warrior);
  } else if (name == "btn_equip_warrior") {
    if (const int slot = clipIndexIn(target, kSlotList, SLOT_COUNT); slot >= 0) selectPiece(slots_[static_cast<std::size_t>(slot)]);
  } else if (name == "btn_soul" && soulPageController_ && item != nullptr) {
    const std::int32_t templateId = soulPageController_->getItemData(*item).toInt();
    const auto stack = std::find_if(soulListCopy_.begin(), soulListCopy_.end(),
                                    [&](const auto& s) { return s->templateID == templateId; });
    if (stack != soulListCopy_.end()) setSoul(*stack);
  } else if (const int hole = clipIndexIn(target, kHoleList, HOLE_COUNT); hole >= 0) {
    // Found by the list the click landed in and not by the target's name, so a click on any other
    // part of a hole counts.
    takeOut(hole);
  }
}

void QXWarriorEquipSoulSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

void QXWarriorEquipSoulSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The base class has closed by now, so the skin is asked for again before the figure is cleared.
  if (mainClip())
    if (Group* figure = group(*mainClip(), "mc_targetWarrior")) WarriorCard::clearFigure(*figure);
  // The pagers go before the lists, as the soul pager's row callback captures this and searches
  // soulListCopy_.
  if (warriorPageController_) warriorPageController_->destroy();
  if (soulPageController_) soulPageController_->destroy();
  warriorPageController_.reset();
  soulPageController_.reset();
  warriorList_.clear();
  currentSelectWarrior_.reset();
  currentSelectEquip_.reset();
  soulListCopy_.clear();
  holes_ = {};
  slots_ = {};
}
