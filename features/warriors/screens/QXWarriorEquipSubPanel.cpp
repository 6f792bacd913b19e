/*
 * Dresses one warrior at a time from a list of free pieces, with the chosen set kept in slots_ and
 * sent whole. showWarrior fills slots_ from the worn pieces; putOn, takeOff and takeAllOff change
 * it, redraw and call send, so the picture runs ahead of the manager's notice. That notice runs
 * refresh, which redraws the free list and the values but leaves slots_ alone. The shown warrior
 * is held as an id, 0 for nobody, and shownWarrior looks up its record when one is needed.
 */
#include "features/warriors/screens/QXWarriorEquipSubPanel.h"

#include "battle/objects/QXEquipmentInfo.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/screens/EquipmentPictures.h"
#include "features/warriors/screens/WarriorCard.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorTemplate.h"
#include "ui/QXPageController.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXToolTipManager.h"
#include "ui/QXUiTexts.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using SkinParts::field;
using SkinParts::group;
using WarriorPtr = std::shared_ptr<QXWarriorInfo>;

namespace {

// Serves as a key by its address, together with the panel's; the value plays no part.
const char kEquipAnswer = 0;
constexpr std::string_view kSlotPrefix = "mc_equip_";

// A null piece gives empty level and name texts, so a reused row does not keep those of its last
// piece. A piece without baseData still shows its level but no name.
void drawFreePiece(Group& item, const QXEquipmentInfo* piece) {
  Group* picture = group(item, "mc_loader");
  SkinParts::quiet(picture);
  // Hidden on each draw: a click here puts the piece on at once, and no row stays marked.
  if (Node* selected = item.childByName("mc_selected")) selected->setVisible(false);
  if (picture) EquipmentPictures::showPiece(*picture, piece);
  SkinParts::quiet(item.childByName("txt_lvl"));
  SkinParts::quiet(item.childByName("txt_name"));
  SkinParts::setText(item, "txt_lvl", piece ? "Lv" + std::to_string(piece->lvl) : "");
  if (TextBox* name = field(item, "txt_name")) {
    const auto& row = piece ? piece->baseData : nullptr;
    name->setHtmlText(row ? "<font color='" + QXGlobalFunction::getEquipColor(row->quality) + "'>" +
                                QXGlobalFunction::escapeHtml(row->name.value_or("")) + "</font>"
                          : "");
  }
}

}  // namespace

// The position names the slot. Pieces 501 and 502 in slots 0 and 2 give a list that begins 501 0
// 502; without the 0, piece 502 would stand for slot 1.
std::vector<std::int32_t> QXWarriorEquipSubPanel::equipIds(const Slots& slots) {
  std::vector<std::int32_t> ids;
  for (const Piece& piece : slots) ids.push_back(piece ? piece->userEquipmentId : 0);
  return ids;
}

// equipType counts from 1 and the slots from 0, so type 1 is slot 0 and type SLOT_COUNT the last
// one. Any other type gives -1, which a caller must test before using it as an index.
int QXWarriorEquipSubPanel::slotOf(const QXEquipmentInfo& piece) {
  return piece.equipType >= 1 && piece.equipType <= SLOT_COUNT ? piece.equipType - 1 : -1;
}

QXWarriorEquipSubPanel::QXWarriorEquipSubPanel() = default;
QXWarriorEquipSubPanel::~QXWarriorEquipSubPanel() = default;

void QXWarriorEquipSubPanel::registerCallBacks() {
  // The callback captures this, so the scope has to be closed before the panel goes.
  bus_.registerFunction(std::string(QXGlobaldef::UPDATE_EQUIP_LIST_INFO), QXFunctionId{this, &kEquipAnswer},
                        [this](const QXFunctionArgs&) { refresh(); });
}

void QXWarriorEquipSubPanel::removeCallBacks() { bus_.close(); }

void QXWarriorEquipSubPanel::initializeView() {
  const ItemScreenServices& stores = ItemScreenServices::current();
  warriors_ = stores.warriors;
  equipments_ = stores.equipments;
  const auto& skin = mainClip();
  if (skin && warriors_ != nullptr) {
    warriorList_ = warriors_->getFullImpressionWarriors();
    if (Group* pager = group(*skin, "mc_warriorInfo")) warriorPage_ = WarriorCard::rosterPager(*pager, *warriors_, warriorList_);
    if (Group* pager = group(*skin, "mc_equip_list"))
      equipPage_ = std::make_unique<QXPageController>(
          std::static_pointer_cast<Group>(pager->shared_from_this()), [this](Node& item, const Value& entry) {
            // The entry is a piece id, looked up when the row is drawn, so the row shows the
            // manager's present record. Without a manager the row is drawn with no piece.
            if (auto* row = dynamic_cast<Group*>(&item))
              drawFreePiece(*row, equipments_ ? equipments_->getEquipInfo(entry.toInt()).get() : nullptr);
          });
    if (Group* figure = group(*skin, "mc_targetWarrior")) {
      SkinParts::quiet(figure);
      // Has to be measured before showWarrior below, which passes it on to showFigure.
      figureFoot_ = WarriorCard::footOf(*figure);
    }
    SkinParts::quiet(skin->childByName("mc_warrior_property"));
    if (!warriorList_.empty()) showWarrior(warriorList_.front());
    else clearView();
    // Neither showWarrior nor clearView fills the free list; this does, and it needs the pager
    // made above.
    refresh();
    if (Node* buy = skin->childByName("btn_buy_equip")) buy->setVisible(false);
    runtime::trace(runtime::LogLevel::Info, "[ui]warrior equipment ready " + std::to_string(warriorList_.size()));
  }
  QXSubPanel::initializeView();
}

WarriorPtr QXWarriorEquipSubPanel::shownWarrior() const {
  if (warriors_ == nullptr || userWarriorId_ == 0) return nullptr;
  // Asked of the manager on each call and not kept as a pointer, so values drawn after a notice
  // come from the record it holds then.
  return warriors_->getWarriorInfo(QXSession::localUserID().value_or(""), userWarriorId_);
}

void QXWarriorEquipSubPanel::showWarrior(const WarriorPtr& warrior) {
  const auto& skin = mainClip();
  // A repeated click on the shown warrior stops here; going on would refill slots_ from equipList
  // and lose a change the record does not have yet. A null warrior leaves the present one on show.
  if (!skin || !warrior || warrior->userWarriorID() == userWarriorId_) return;
  userWarriorId_ = warrior->userWarriorID();
  if (Group* figure = group(*skin, "mc_targetWarrior")) WarriorCard::showFigure(*figure, figureFoot_, *warrior);
  fillSlots(*warrior);
  drawValues(*warrior);
}

void QXWarriorEquipSubPanel::clearView() {
  // Reset ahead of the skin test, so that even without a skin no later click can send for the
  // warrior shown before.
  userWarriorId_ = 0;
  slots_ = {};
  const auto& skin = mainClip();
  if (!skin) return;
  if (Group* figure = group(*skin, "mc_targetWarrior")) WarriorCard::clearFigure(*figure);
  for (int slot = 0; slot < SLOT_COUNT; ++slot) drawSlot(slot);
  if (Group* values = group(*skin, "mc_warrior_property"))
    for (std::string_view name : {"txt_warrior_name", "txt_base_attack", "txt_add_attack", "txt_base_defence",
                                  "txt_add_defence", "txt_base_attackspeed", "txt_add_attackspeed", "txt_base_range",
                                  "txt_add_range", "txt_base_hp", "txt_add_hp", "txt_base_skill", "txt_add_skill"})
      SkinParts::setText(*values, name, "");
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior equipment cleared");
}

void QXWarriorEquipSubPanel::fillSlots(const QXWarriorInfo& warrior) {
  // Emptied first, or a type this warrior does not wear would keep the last warrior's piece and go
  // out with the next send. Of two worn pieces of one type the later one stays.
  slots_ = {};
  // Worn pieces go in as they are, level or not (see the header).
  for (const auto& piece : warrior.equipList())
    if (const int slot = piece ? slotOf(*piece) : -1; slot >= 0) slots_[static_cast<std::size_t>(slot)] = piece;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) drawSlot(slot);
  std::string shown;
  for (std::int32_t id : equipIds(slots_)) shown += " " + std::to_string(id);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior equipment slots " + std::to_string(warrior.userWarriorID()) + shown);
}

void QXWarriorEquipSubPanel::drawSlot(int slot) {
  const auto& skin = mainClip();
  Group* list = skin ? group(*skin, "mc_warriorEquiplList") : nullptr;
  // The clips are numbered from 0 like slots_, so slot 2 is "mc_equip_2".
  Group* clip = list ? group(*list, std::string(kSlotPrefix) + std::to_string(slot)) : nullptr;
  if (clip == nullptr) return;
  EquipmentPictures::drawSlot(*clip, slots_[static_cast<std::size_t>(slot)].get());
}

void QXWarriorEquipSubPanel::refresh() {
  if (!mainClip()) return;  // a notice before the skin: the opening draws it all
  if (equipPage_ && equipments_ != nullptr) {
    std::vector<Value> entries;
    for (const auto& piece : equipments_->getCanEquipList()) entries.emplace_back(piece->userEquipmentId);
    equipPage_->update(entries);
  }
  // Only the values follow the record here; slots_ keeps what showWarrior or the last click put
  // there.
  if (const WarriorPtr warrior = shownWarrior()) drawValues(*warrior);
}

void QXWarriorEquipSubPanel::drawValues(const QXWarriorInfo& warrior) {
  const auto& skin = mainClip();
  Group* values = skin ? group(*skin, "mc_warrior_property") : nullptr;
  const auto row = warrior.getTemplate();
  // Without a template row the method leaves before the first text, and the texts stay as they
  // were.
  if (values == nullptr || !row) return;
  // The warrior's own name comes first, then the template's, then an empty text.
  SkinParts::setText(*values, "txt_warrior_name", warrior.warriorName().value_or(row->name.value_or("")));
  // The sign is fixed text: 12 gives "+ 12" and 0 gives "+ 0".
  const auto plus = [](auto v) { return "+ " + std::to_string(v); };
  SkinParts::setText(*values, "txt_base_attack", std::to_string(warrior.growthAttack()));
  SkinParts::setText(*values, "txt_add_attack", plus(warrior.appBaseAttack()));
  SkinParts::setText(*values, "txt_base_defence", std::to_string(warrior.growthDefense()));
  SkinParts::setText(*values, "txt_add_defence", plus(warrior.appBaseDefense()));
  // Attack speed and range take their base from the template; attack, defence, hp and skill take
  // it from the warrior's growth values.
  SkinParts::setText(*values, "txt_base_attackspeed", std::to_string(row->attack_speed_intensity));
  // std::to_string would print a fraction with six decimals, 1.5 as 1.500000. The speed bonus is
  // cut to a whole number first, and the base range below goes through numberToText.
  SkinParts::setText(*values, "txt_add_attackspeed", plus(runtime::cutInt32(warrior.appBaseAttackSpeed())));
  SkinParts::setText(*values, "txt_base_range", runtime::numberToText(row->attack_range));
  SkinParts::setText(*values, "txt_add_range", plus(warrior.appBaseAttackRange()));
  SkinParts::setText(*values, "txt_base_hp", std::to_string(warrior.growthHP()));
  SkinParts::setText(*values, "txt_add_hp", plus(warrior.appBaseHp()));
  SkinParts::setText(*values, "txt_base_skill", std::to_string(warrior.growthSkill()));
  SkinParts::setText(*values, "txt_add_skill", plus(warrior.appBaseSkill()));
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior equipment values " + std::to_string(warrior.userWarriorID()) +
                                              " attack " + std::to_string(warrior.growthAttack()) + " + " +
                                              std::to_string(warrior.appBaseAttack()) + " defence " +
                                              std::to_string(warrior.growthDefense()) + " + " +
                                              std::to_string(warrior.appBaseDefense()));
}

void QXWarriorEquipSubPanel::putOn(const Piece& piece) {
  const WarriorPtr warrior = shownWarrior();
  const int slot = piece ? slotOf(*piece) : -1;
  if (!warrior || slot < 0) return;
  // An equal level is enough: a piece that needs 20 is refused at 19 and accepted at 20. The test
  // comes before slots_ is touched, so a refusal changes no slot and sends nothing.
  if (piece->equipPutLvl() > warrior->lvl()) {
    QXScrollMessage::warn(QXUiTexts::localMessage("warriorLvl"));
    runtime::trace(runtime::LogLevel::Info, "[ui]warrior equipment refused " + std::to_string(piece->userEquipmentId) +
                                                " needs level " + std::to_string(piece->equipPutLvl()));
    return;
  }
  // A piece already in the slot is simply replaced: its id is missing from the list sent next, and
  // no separate request takes it off.
  slots_[static_cast<std::size_t>(slot)] = piece;
  drawSlot(slot);
  send();
}

void QXWarriorEquipSubPanel::takeOff(int slot) {
  // The slot is not range-checked, so the caller must pass a valid index. An empty slot sends
  // nothing.
  if (userWarriorId_ == 0 || !slots_[static_cast<std::size_t>(slot)]) return;
  slots_[static_cast<std::size_t>(slot)].reset();
  drawSlot(slot);
  send();
}

void QXWarriorEquipSubPanel::takeAllOff() {
  // With nobody shown there is no warrior to undress.
  if (userWarriorId_ == 0) return;
  // One list of zeros undresses the warrior in a single request. It is sent even when the slots
  // were empty already.
  slots_ = {};
  for (int slot = 0; slot < SLOT_COUNT; ++slot) drawSlot(slot);
  send();
}

// Does not test for id 0 itself; putOn, takeOff and takeAllOff return before this when nobody is
// shown.
void QXWarriorEquipSubPanel::send() const {
  if (equipments_ == nullptr) return;
  const std::vector<std::int32_t> ids = equipIds(slots_);
  std::string shown;
  for (std::int32_t id : ids) shown += " " + std::to_string(id);
  runtime::trace(runtime::LogLevel::Info, "[ui]warrior equipment send " + std::to_string(userWarriorId_) + shown);
  equipments_->addEquipToWarrior(userWarriorId_, ids);
}

void QXWarriorEquipSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  Node* target = event.target();
  // The row that holds the pager's data is taken to be the parent of the clicked button.
  Node* item = target ? target->parent() : nullptr;
  if (name == "btn_warrior" && warriorPage_ && item != nullptr && warriors_ != nullptr) {
    // No test is needed on the result, as showWarrior ignores null and the warrior already shown.
    showWarrior(warriors_->getItemByUserWarriorId(warriorPage_->getItemData(*item).toInt()));
  } else if (name == "btn_equip" && equipPage_ && item != nullptr && equipments_ != nullptr) {
    putOn(equipments_->getEquipInfo(equipPage_->getItemData(*item).toInt()));
  } else if (name == "btn_warrior_equip") {
    if (const int slot = EquipmentPictures::indexOf(target, kSlotPrefix, SLOT_COUNT); slot >= 0) takeOff(slot);
  } else if (name == "btn_all_unload") {
    takeAllOff();
  }
}

void QXWarriorEquipSubPanel::onMouseOut(Event&) { QXToolTipManager::hide(); }

void QXWarriorEquipSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  if (mainClip())
    if (Group* figure = group(*mainClip(), "mc_targetWarrior")) WarriorCard::clearFigure(*figure);
  // Destroyed while the panel is still whole, since the free list's row callback captures this.
  if (warriorPage_) warriorPage_->destroy();
  if (equipPage_) equipPage_->destroy();
  warriorPage_.reset();
  equipPage_.reset();
  warriorList_.clear();
  slots_ = {};
  // Back to nobody: with the old id kept, showWarrior would take the same warrior for already
  // shown on a new opening and leave the slots unfilled.
  userWarriorId_ = 0;
}
