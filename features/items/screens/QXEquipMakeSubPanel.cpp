/*
 * Runs the equipment strengthening page: choose a slot, choose a piece from its list, see its
 * costs and next level, and send the upgrade. currentEquipType_ selects the list kept in
 * equipList_, while userEquipmentId_ and curEquipID_ name the piece shown in detail. showDetail
 * sets those ids and the frame of mc_upgrade, and the upgrade click goes by both, so what is drawn
 * also decides what may be sent. The answer arrives in onUpgraded, which plays its animations and
 * redraws list and detail. Closing cancels the animations before the list is dropped.
 */
#include "features/items/screens/QXEquipMakeSubPanel.h"

#include <string>

#include "battle/objects/QXEquipmentInfo.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/screens/EnhanceSkin.h"
#include "features/items/screens/EquipStrengthenRules.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/items/screens/WarehouseEntries.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXEquipInfoTemp.h"
#include "templates/QXEquipMakeTemp.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXPageController.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::Node;
namespace skin = EnhanceSkin;

namespace {

// Serves by its address, which together with this identifies the handler.
const char kUpgraded = 0;

// A piece's speed and hit points are whole numbers; the lines read them as numbers too.
double speedOf(const QXEquipmentInfo& piece) { return piece.speed; }
double hpOf(const QXEquipmentInfo& piece) { return piece.hp; }

// One strength line: its message key, a reader for the current value and the matching field of the
// next level. The current value goes through a function because speed and hp have to be converted
// to double, which a member pointer cannot do.
struct StatLine {
  std::string_view label;
  double (*current)(const QXEquipmentInfo&);
  double QXEquipmentInfo::NextLevel::*next;
};

const StatLine kAttack{"attack", [](const QXEquipmentInfo& p) { return p.attack; }, &QXEquipmentInfo::NextLevel::attack};
const StatLine kSkill{"skill", [](const QXEquipmentInfo& p) { return p.skill; }, &QXEquipmentInfo::NextLevel::skill};
const StatLine kDefense{"defense", [](const QXEquipmentInfo& p) { return p.defense; }, &QXEquipmentInfo::NextLevel::defense};
const StatLine kHp{"hp", hpOf, &QXEquipmentInfo::NextLevel::hp};
const StatLine kSpeed{"speed", speedOf, &QXEquipmentInfo::NextLevel::speed};

// A slot's button and the strengths its pieces show; second is null where there is a single line.
struct Slot {
  std::string_view button;
  const StatLine* first;
  const StatLine* second;
};

// The index is the slot number less 1. Both onMouseClick and showDetail rely on this order, so an
// entry cannot be moved without changing which slot it stands for.
const Slot kSlots[6] = {{"btn_weapon", &kAttack, &kSkill}, {"btn_armet", &kDefense, &kHp}, {"btn_armour", &kDefense, nullptr},
                        {"btn_armguard", &kSkill, nullptr}, {"btn_belt", &kHp, nullptr},    {"btn_boot", &kSpeed, nullptr}};

QXUserInfo* account() { return ManorScreenServices::current().account; }

std::string number(double value) { return runtime::numberToText(value); }

// The text goes into the HTML as it is. The callers pass numbers; free text would have to be
// escaped first, as drawRow does.
std::string coloured(std::string_view colour, const std::string& text) {
  return "<font color='" + std::string(colour) + "'><b>" + text + "</b></font>";
}

}  // namespace

QXEquipMakeSubPanel::QXEquipMakeSubPanel() = default;
QXEquipMakeSubPanel::~QXEquipMakeSubPanel() = default;

void QXEquipMakeSubPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_EQUIP_UPGRADE_INFO, QXFunctionId{this, &kUpgraded},
                        [this](const QXFunctionArgs& args) {
                          // An answer that lacks the piece or the success flag is ignored.
                          if (args.holds<Piece>(0) && args.holds<bool>(1)) onUpgraded(args.get<Piece>(0), args.get<bool>(1));
                        });
}

void QXEquipMakeSubPanel::removeCallBacks() { bus_.close(); }

// Built from equipList_ on each call, so that list has to be renewed before the pager is updated.
std::vector<Value> QXEquipMakeSubPanel::entries() const {
  std::vector<Value> out;
  for (const Piece& piece : equipList_) out.push_back(WarehouseEntries::pieceEntry(*piece));
  return out;
}

void QXEquipMakeSubPanel::initializeView() {
  const auto& page = mainClip();
  const ItemScreenServices& stores = ItemScreenServices::current();
  if (page && stores.equipments) {
    equipList_ = stores.equipments->getEquipListByPos(currentEquipType_);
    for (std::string_view name : {"mc_equip_anim", "mc_upgrade_anim"}) {
      // Both animations stay hidden until onUpgraded plays them.
      if (auto* anim = skin::clip(*page, name)) {
        anim->stop();
        anim->setVisible(false);
      }
    }
    if (Group* list = SkinParts::group(*page, "mc_equipment_list")) {
      pager_ = std::make_unique<QXPageController>(std::static_pointer_cast<Group>(list->shared_from_this()),
                                                  [this](Node& item, const Value& entry) { drawRow(item, entry); });
      pager_->update(entries());
    }
    if (Group* cost = SkinParts::group(*page, "mc_cost")) {
      skin::text(*cost, "txt_upgrade_cost",
                 std::to_string(QXFormulaUtil::runFormulaInt("equipment_strengthen_success_gold")));
      SkinParts::quiet(cost->childByName("txt_upgrade_cost"));
    }
    // The detail's children get no mouse events of their own, so a click there has the group as
    // its target.
    if (Group* detail = SkinParts::group(*page, "mc_upgrade_equip")) detail->setMouseChildren(false);
    // Has to follow the loading of equipList_, since null picks the first piece of that list.
    showDetail(nullptr);
    setSlotMarks();
    skin::show(*page, "btn_change_equip", false);
    skin::show(*page, "btn_buy_equip", false);
  }
  QXSubPanel::initializeView();
}

void QXEquipMakeSubPanel::drawRow(Node& item, const Value& entry) const {
  auto* row = dynamic_cast<Group*>(&item);
  const Piece piece = WarehouseEntries::pieceOf(entry, ItemScreenServices::current());
  if (row == nullptr || !piece) return;
  row->setProperty("data", entry);
  std::string wearer;
  // An equipWarriorId of 0 means nobody wears the piece. If the store or the warrior's record is
  // missing, the name stays blank, but mc_equip_mark still shows because it goes by the id alone.
  if (QXWarriorInfoManager* warriors = ItemScreenServices::current().warriors)
    if (const auto warrior = piece->equipWarriorId != 0 ? warriors->getItemByUserWarriorId(piece->equipWarriorId) : nullptr) {
      const auto warriorRow = warrior->getTemplate();
      // A player's own name for a warrior goes into the HTML escaped.
      wearer = "<b>[" + QXGlobalFunction::escapeHtml(warrior->warriorName().value_or(
                            warriorRow ? warriorRow->name.value_or("") : "")) + "]</b>";
    }
  skin::html(*row, "txt_warrior_name", wearer);
  skin::show(*row, "mc_equip_mark", piece->equipWarriorId != 0);
  // baseData may be null: the row then uses the colour of quality 1, an empty name and asset id 0.
  const auto& base = piece->baseData;
  skin::html(*row, "txt_equip_name",
             "<font color='" + QXGlobalFunction::getEquipColor(base ? base->quality : 1) + "'><b>" +
                 QXGlobalFunction::escapeHtml(base ? base->name.value_or("") : "") + "</b></font>");
  skin::text(*row, "txt_lvl", "Lv" + std::to_string(piece->lvl));
  if (Group* picture = SkinParts::group(*row, "mc_loader"))
    UIAssetLoader::load(*picture, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::EQUIPMENT_ASSETS_ID,
                                                                        base ? base->assets_id : 0,
                                                                        QXGlobaldef::ASSET_TYPE_GIF));
}

void QXEquipMakeSubPanel::clearDetail() {
  const auto& page = mainClip();
  if (!page) return;
  // With userEquipmentId_ at 0, a click on btn_upgrade sends nothing, whatever frame the control
  // shows.
  userEquipmentId_ = 0;
  curEquipID_ = 0;
  if (Group* detail = SkinParts::group(*page, "mc_upgrade_equip")) {
    if (Group* picture = SkinParts::group(*detail, "mc_loader")) UIAssetLoader::load(*picture, "");
    for (std::string_view name : {"txt_name", "txt_name_property0", "txt_name_property1", "txt_cur_lvl_0",
                                  "txt_next_lvl_0", "txt_cur_lvl_1", "txt_next_lvl_1"})
      skin::text(*detail, name, "");
  }
  for (std::string_view name : {"txt_cost_piece", "txt_cost_silver", "txt_max_lvl", "txt_success_rate"})
    skin::text(*page, name, "");
  if (auto* control = skin::clip(*page, "mc_upgrade")) control->gotoAndStop(std::string_view("frame_disabled"));
  runtime::trace(runtime::LogLevel::Info, "[ui]strengthen slot " + std::to_string(currentEquipType_) + " empty");
}

// Shows PIECE, the first of the current list when it is null, or the empty state when the list is
// empty too. Without a page or an account the display stays as it is.
void QXEquipMakeSubPanel::showDetail(Piece piece) {
  const auto& page = mainClip();
  QXUserInfo* player = account();
  if (!page || player == nullptr) return;
  skin::text(*page, "txt_piece_num", std::to_string(player->equipmentFragment));
  auto* control = skin::clip(*page, "mc_upgrade");
  // Back to normal first, since an earlier piece may have left the control disabled; clearDetail
  // or the verdict below may disable it again.
  if (control) control->gotoAndStop(std::string_view("frame_normal"));
  if (!piece && !equipList_.empty()) piece = equipList_.front();
  if (!piece) {
    clearDetail();
    return;
  }
  userEquipmentId_ = piece->userEquipmentId;
  curEquipID_ = piece->equipmentId;
  // Equipment without a row here is shown with both costs at 0.
  const auto make = tables::lookup(&QXTemplateDataManager::equipmentMakeLoader, piece->equipmentId);
  const EquipStrengthenRules::Costs costs{make ? make->getNextLvlPieceCount(piece->lvl) : 0,
                                          make ? make->getNextLvlSilverCount(piece->lvl) : 0};
  // The verdict on level, costs and the player's means drives the control's frame, the message and
  // the colours of the two costs below.
  const auto verdict = EquipStrengthenRules::check(piece->lvl, costs,
                                                   {player->equipmentFragment, player->silver(), player->manorLvl});
  const auto& base = piece->baseData;
  std::string stats;
  if (Group* detail = SkinParts::group(*page, "mc_upgrade_equip")) {
    detail->setProperty("data", WarehouseEntries::pieceEntry(*piece));
    if (Group* picture = SkinParts::group(*detail, "mc_loader"))
      UIAssetLoader::load(*picture, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::EQUIPMENT_ASSETS_ID,
                                                                          base ? base->assets_id : 0,
                                                                          QXGlobaldef::ASSET_TYPE_GIF));
    skin::text(*detail, "txt_name", base ? base->name.value_or("") : "");
    // The last three digits of the id give the slot. An id of 12003 gives 3, the entry of
    // btn_armour: a defense line and a blank second one. A remainder of 0 or above 6 has no entry,
    // so both lines are blank.
    const std::int32_t slot = piece->equipmentId % 1000;
    const Slot* look = slot >= 1 && slot <= 6 ? &kSlots[slot - 1] : nullptr;
    const StatLine* lines[2] = {look ? look->first : nullptr, look ? look->second : nullptr};
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(i);
      const StatLine* line = lines[i];
      skin::text(*detail, "txt_name_property" + n, line ? QXCoreServices::localMessage(line->label) : "");
      skin::text(*detail, "txt_cur_lvl_" + n, line ? number(line->current(*piece)) : "");
      skin::text(*detail, "txt_next_lvl_" + n,
                 line && piece->nextLevel ? "→ " + number((*piece->nextLevel).*(line->next)) : "");
      // Gathers the same figures for the trace at the end of the method.
      if (line)
        stats += " " + std::string(line->label) + " " + number(line->current(*piece)) +
                 (piece->nextLevel ? "->" + number((*piece->nextLevel).*(line->next)) : std::string());
    }
  }
  // This frame does more than look disabled: onMouseClick sends only while the control's label is
  // frame_normal.
  if (control && !verdict.enabled) control->gotoAndStop(std::string_view("frame_disabled"));
  // verdict.message is a local-message key. It is looked up only when set, and an empty one wipes
  // the warning left by an earlier piece.
  skin::html(*page, "txt_max_lvl",
             "<font color='#ff0000'><b>" +
                 (verdict.message.empty() ? std::string() : QXCoreServices::localMessage(verdict.message)) + "</b></font>");
  skin::html(*page, "txt_cost_silver", coloured(verdict.silverRed ? "#ff0000" : "", std::to_string(costs.silver)));
  skin::html(*page, "txt_cost_piece", coloured(verdict.piecesRed ? "#ff0000" : "", std::to_string(costs.pieces)));
  // The rate is a fraction, so 0.25 is shown as 25%. A piece without baseData is computed with
  // quality 0.
  const double rate = QXFormulaUtil::runFormula("equipment_strengthen_success_rate",
                                                {{"qualiy", double(base ? base->quality : 0)}});
  skin::text(*page, "txt_success_rate", number(rate * 100) + "%");
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]strengthen shows piece " + std::to_string(piece->userEquipmentId) + " Lv" +
                     std::to_string(piece->lvl) + " costs " + std::to_string(costs.pieces) + "/" +
                     std::to_string(costs.silver) + " rate " + number(rate * 100) + "%" + stats + " " +
                     (verdict.enabled ? "can strengthen" : "refused " + std::string(verdict.message)));
}

void QXEquipMakeSubPanel::setSlotMarks() {
  const auto& page = mainClip();
  Group* marks = page ? SkinParts::group(*page, "mc_equip_type") : nullptr;
  if (marks == nullptr) return;
  // Counts clips alone: a child of another type does not use up a number, so the third clip is
  // slot 3 wherever it stands among the children. The chosen slot gets frame_disable and the
  // others frame_able.
  std::int32_t slot = 0;
  for (std::size_t i = 0; i < marks->numChildren(); ++i)
    if (auto* mark = dynamic_cast<runtime::display::Clip*>(marks->childAt(i)))
      mark->gotoAndStop(std::string_view(++slot == currentEquipType_ ? "frame_disable" : "frame_able"));
}

void QXEquipMakeSubPanel::chooseSlot(std::int32_t slot) {
  const ItemScreenServices& stores = ItemScreenServices::current();
  if (!stores.equipments) return;
  // The order matters. setSlotMarks reads currentEquipType_, while entries and showDetail read
  // equipList_, so each is set before its readers run. The detail then moves to the first piece of
  // the new slot.
  currentEquipType_ = slot;
  setSlotMarks();
  equipList_ = stores.equipments->getEquipListByPos(slot);
  if (pager_) pager_->update(entries());
  showDetail(nullptr);
}

void QXEquipMakeSubPanel::onUpgraded(const Piece& piece, bool success) {
  const auto& page = mainClip();
  if (!page || !piece) return;
  // Played for a success alone; the redraw further down follows a failure as well.
  if (auto* anim = success ? skin::clip(*page, "mc_upgrade_anim") : nullptr) {
    anim->setVisible(true);
    upgradeAnim_.play(*anim, "", [anim] {
      anim->stop();
      anim->setVisible(false);
    });
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]strengthen answer piece " + std::to_string(piece->userEquipmentId) +
                                              (success ? " success" : " failure") + " Lv" + std::to_string(piece->lvl));
  // An answer can carry another equipment id than the one shown, which is treated as a change of
  // grade. The new id is stored before the animation starts, so a further answer with the same id
  // does not start it again.
  if (piece->equipmentId != curEquipID_) {
    curEquipID_ = piece->equipmentId;
    if (auto* anim = skin::clip(*page, "mc_equip_anim")) {
      runtime::trace(runtime::LogLevel::Info, "[ui]strengthen grade change to " + std::to_string(curEquipID_));
      anim->setVisible(true);
      // The redraw waits for the end of the animation. piece is captured by value because the
      // reference passed in may be gone by then, and the use of this is why closeComponent has to
      // cancel gradeAnim_.
      gradeAnim_.play(*anim, "", [this, anim, piece] {
        anim->stop();
        anim->setVisible(false);
        redraw(piece);
      });
      // Leaves the old figures on screen while the animation runs. If the clip is missing, the
      // redraw below happens at once.
      return;
    }
  }
  redraw(piece);
}

void QXEquipMakeSubPanel::redraw(const Piece& piece) {
  const ItemScreenServices& stores = ItemScreenServices::current();
  if (stores.equipments) equipList_ = stores.equipments->getEquipListByPos(currentEquipType_);
  // Unlike chooseSlot, this hands the pager no new entries, and the detail stays on the answered
  // piece instead of going to the first of the list.
  if (pager_) pager_->refresh();
  showDetail(piece);
}

void QXEquipMakeSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  // Slot buttons come before the page and store checks because chooseSlot makes its own.
  for (std::int32_t slot = 1; slot <= 6; ++slot)
    if (name == kSlots[slot - 1].button) return chooseSlot(slot);
  const ItemScreenServices& stores = ItemScreenServices::current();
  const auto& page = mainClip();
  if (!page || !stores.equipments) return;
  if (name == "btn_selecet_equip") {
    // The button's parent is taken as the row, which is the item the pager knows. If the row, the
    // pager or the piece is missing, the click is ignored.
    Node* row = event.target() ? event.target()->parent() : nullptr;
    const Piece piece = row && pager_ ? WarehouseEntries::pieceOf(pager_->getItemData(*row), stores) : nullptr;
    if (!piece) return;
    // Offered just for a piece that nobody wears.
    skin::show(*page, "btn_change_equip", piece->equipWarriorId == 0);
    showDetail(piece);
  } else if (name == "btn_cost_gold") {
    // The choice lasts until the next click on the option and goes out with the upgrade request.
    isCostGoldUpgrade_ = !isCostGoldUpgrade_;
    if (Group* cost = SkinParts::group(*page, "mc_cost")) {
      if (auto* mark = dynamic_cast<runtime::display::Clip*>(cost))
        mark->gotoAndStop(std::string_view(isCostGoldUpgrade_ ? "frame_disabled" : "frame_normal"));
      // The price is written again when the option turns on; turning it off leaves the text alone.
      if (isCostGoldUpgrade_)
        skin::text(*cost, "txt_upgrade_cost",
                   std::to_string(QXFormulaUtil::runFormulaInt("equipment_strengthen_success_gold")));
    }
    runtime::trace(runtime::LogLevel::Info, std::string("[ui]strengthen gold option ") + (isCostGoldUpgrade_ ? "on" : "off"));
  } else if (name == "btn_upgrade") {
    const auto* control = skin::clip(*page, "mc_upgrade");
    // Two things hold the send back: no piece in the detail, or a control on a frame other than
    // frame_normal. On a page without that control, the id alone decides.
    if (userEquipmentId_ == 0 || (control && control->currentLabel() != "frame_normal")) return;
    stores.equipments->sendUpGradeInfoToService(userEquipmentId_, isCostGoldUpgrade_);
  } else if (name == "btn_change_equip") {
    HudMenu::openScreen("componentWarrior", "QXWarriorTabPanel", Value::array({Value(2)}));
  }
}

void QXEquipMakeSubPanel::closeComponent() {
  // Cancelled before anything is dropped, since the callback of gradeAnim_ would otherwise redraw
  // a page that is closing.
  upgradeAnim_.cancel();
  gradeAnim_.cancel();
  QXSubPanel::closeComponent();
  // Destroyed before the pointer is reset; chooseSlot, redraw and the row click test pager_ and
  // skip it once it is null.
  if (pager_) pager_->destroy();
  pager_.reset();
  equipList_.clear();
}
