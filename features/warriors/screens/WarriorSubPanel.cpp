/*
 * Drives the page behind each meeting tab: the warrior list, the stats of the chosen entry and the
 * gift controls. A tab change calls update, which builds the entries, hands them to the list and
 * picks one; choose then makes it current and fills the page. The page keeps the entry and not the
 * record, so gift actions look the record up afresh through currentRecord. Gift answers arrive
 * over the bus and redraw what they touch. The list must exist before the base initialisation,
 * since that runs the first update.
 */
#include "features/warriors/screens/WarriorSubPanel.h"

#include "core/QXGlobalFunction.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/screens/ManorScreenServices.h"
#include "features/items/screens/ItemScreenServices.h"
#include "features/warriors/QXWarriorInfo.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/QXWarriorInfoProxy.h"
#include "features/warriors/screens/WarriorKeys.h"
#include "features/warriors/screens/WarriorList.h"
#include "features/warriors/screens/WarriorSendGiftComponent.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXTabPanel.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using SkinParts::field;
using SkinParts::group;
namespace rules = WarriorMeetingRules;

namespace {

// Only the address of this constant is used, as the owner part of the bus registration; its value
// is never read.
const char kSubPanelGift = 0;
// The fields clearPage empties together. A new stat field written by choose belongs here too, or
// it would keep its text when a tab has no entries.
constexpr std::string_view kSubPanelTexts[] = {"txt_attack", "txt_defense", "txt_speed", "txt_skill",
                                       "txt_hp",     "txt_range",   "txt_skill_desc"};

// The text is set as HTML, so free text such as a skill description must be escaped by the caller.
// Empty text is written without the bold tags.
void boldIn(Group& skin, std::string_view name, const std::string& text) {
  if (auto* box = field(skin, name)) box->setHtmlText(text.empty() ? std::string() : "<b>" + text + "</b>");
}

void enable(Group& skin, std::string_view name, bool enabled) {
  auto* control = dynamic_cast<Clip*>(skin.childByName(name));
  if (control == nullptr) return;
  control->gotoAndStop(std::string_view(enabled ? "frame_normal" : "frame_disabled"));
  control->setMouseEnabled(enabled);
  // Children are switched off as well, because a button nested in the control could otherwise
  // still take clicks.
  control->setMouseChildren(enabled);
}

std::string skillText(std::int32_t skillId) {
  const auto skill = tables::lookup(&QXTemplateDataManager::warriorSkillLoader, skillId);
  return QXGlobalFunction::escapeHtml(skill ? skill->description.value_or("") : "");
}

}  // namespace

// Constructor and destructor are defined here, where WarriorList is a complete type, which
// deleting the owned list may need.
WarriorSubPanel::WarriorSubPanel() = default;
WarriorSubPanel::~WarriorSubPanel() = default;

void WarriorSubPanel::registerCallBacks() {
  WarriorKeys::listen(bus_, QXWarriorInfoProxy::SEND_GIFT_COMPLETE, this, &kSubPanelGift, &WarriorSubPanel::onGift);
}

void WarriorSubPanel::removeCallBacks() { bus_.close(); }

const rules::Warriors& WarriorSubPanel::metWarriors() const {
  // The result is a reference, so an empty list with static lifetime stands in when there is no
  // manager or no list for the user.
  static const rules::Warriors none;
  const auto* list = warriors_ ? warriors_->getWarriorInfoList(QXSession::localUserID().value_or("")) : nullptr;
  return list ? *list : none;
}

void WarriorSubPanel::initializeView() {
  const ManorScreenServices& services = ManorScreenServices::current();
  warriors_ = services.warriors;
  account_ = services.account;
  items_ = ItemScreenServices::current().items;
  const auto& skin = mainClip();
  if (skin) {
    if (Group* all = group(*skin, "mc_all_list")) {
      // The list is owned by this page and its callbacks capture the page itself, so the list must
      // not outlive it; closeComponent resets it.
      list_ = std::make_unique<WarriorList>(
          std::static_pointer_cast<Group>(all->shared_from_this()), warriors_,
          [this](const Value& entry) { choose(entry); },
          [this] {
            // While the list is being constructed list_ is still null, so a page callback during
            // that time does nothing.
            if (list_) choose(list_->getItemData(0));
          });
    }
    // Both gifts start disabled and stay so until an entry has been chosen.
    enable(*skin, "mc_silver_gift", false);
    enable(*skin, "mc_gold_gift", false);
    // The rows are read once here and reused by each update, so they have to be in place before
    // the base call below.
    rows_ = tables::allRows(&QXTemplateDataManager::warriorLoader);
    for (std::string_view name : kSubPanelTexts) SkinParts::quiet(field(*skin, name));
  }
  // The base runs the tab's update once the page is in.
  QXSubPanel::initializeView();
}

void WarriorSubPanel::update(int index) {
  if (!list_) return;
  auto entries = std::make_shared<QXTileList::Entries>(rules::entriesFor(index, rows_, metWarriors()));
  list_->setData(entries);
  // Cleared after setData, so an entry chosen by a callback during that call does not remain
  // current.
  current_ = Value::null();
  if (entries->empty()) {
    clearPage();
  } else {
    std::optional<Value> chosen;
    const Value& asked = data();
    if (asked.isNumber()) {
      // The number asked for is a template's warrior id, not a user warrior id. The loop runs to
      // the end, so if two met records share that kind, the later one in sort order is chosen.
      for (const Value& e : *entries)
        if (rules::warriorIdOf(e) == asked.toInt()) chosen = e;
    } else {
      chosen = entries->front();
    }
    if (chosen) {
      // The page is turned first, so that choose marks the entry with its page already showing and
      // has the last word over a choice made by the page callback.
      list_->gotoPage(list_->pageOfData(*chosen));
      choose(*chosen);
    } else {
      // The warrior asked for is not in this tab: nothing becomes current and the gift controls
      // are switched off.
      showControls(rules::forNothing());
    }
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]meeting tab " + std::to_string(index) + " lists " +
                                              std::to_string(entries->size()) + ", current " +
                                              std::to_string(rules::warriorIdOf(current_)));
}

// Gives null for an unmet entry, for no entry and when the manager is absent, so callers need just
// one test before a gift action.
std::shared_ptr<QXWarriorInfo> WarriorSubPanel::currentRecord() const {
  if (!rules::isMet(current_) || warriors_ == nullptr) return nullptr;
  return warriors_->getItemByUserWarriorId(rules::userWarriorIdOf(current_));
}

void WarriorSubPanel::choose(const Value& entry) {
  const auto& skin = mainClip();
  const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, rules::warriorIdOf(entry));
  // An entry whose warrior id has no template row is ignored, and the current entry stays as it
  // was.
  if (!skin || !list_ || !row) return;
  // Must be set before currentRecord is called below, because that reads current_ and not the
  // argument.
  current_ = entry;
  list_->downItem(entry);
  if (const auto warrior = currentRecord()) {
    boldIn(*skin, "txt_attack", std::to_string(warrior->appAttack()));
    boldIn(*skin, "txt_defense", std::to_string(warrior->appDefense()));
    boldIn(*skin, "txt_speed", runtime::numberToText(warrior->appAttackSpeed()));
    boldIn(*skin, "txt_skill", std::to_string(warrior->appSkill()));
    boldIn(*skin, "txt_hp", std::to_string(warrior->appHp()));
    boldIn(*skin, "txt_range", std::to_string(warrior->appAttackRange()));
    const auto skill = warrior->skillTemplate();
    boldIn(*skin, "txt_skill_desc", QXGlobalFunction::escapeHtml(skill ? skill->description.value_or("") : ""));
    showControls(rules::forMet(*warrior, rules::cardsHeld(*warrior, items_), account_ ? account_->gold() : 0));
  } else if (rules::isMet(entry)) {
    showControls(rules::forNothing());
  } else {
    // An unmet warrior has no record, so the stats come straight from the template row, and
    // forUnmet leaves both gifts disabled.
    boldIn(*skin, "txt_attack", runtime::numberToText(static_cast<double>(row->attack_value)));
    boldIn(*skin, "txt_defense", std::to_string(row->defence_value));
    boldIn(*skin, "txt_speed", std::to_string(row->attack_speed_intensity));
    boldIn(*skin, "txt_skill", std::to_string(row->skill_value));
    boldIn(*skin, "txt_hp", std::to_string(row->hit_point));
    boldIn(*skin, "txt_range", runtime::numberToText(static_cast<double>(row->attack_range)));
    boldIn(*skin, "txt_skill_desc", skillText(row->skill_id));
    showControls(rules::forUnmet(*row));
  }
}

void WarriorSubPanel::clearPage() {
  const auto& skin = mainClip();
  if (!skin) return;
  for (std::string_view name : kSubPanelTexts) boldIn(*skin, name, "");
  // showControls writes a cost and a gold tip even for empty controls, so those two fields are
  // emptied after it and not before.
  showControls(rules::forNothing());
  boldIn(*skin, "txt_gold_tip", "");
  boldIn(*skin, "txt_gold_cost", "");
}

void WarriorSubPanel::showControls(const rules::GiftControls& controls) {
  // The state is stored before the skin check, so controls_ is current even when there is nothing
  // to draw on.
  controls_ = controls;
  const auto& skin = mainClip();
  if (!skin) return;
  enable(*skin, "mc_silver_gift", controls.silverEnabled);
  enable(*skin, "mc_gold_gift", controls.goldEnabled);
  boldIn(*skin, "txt_silver_tip", controls.silverTip);
  boldIn(*skin, "txt_gift_tip", controls.giftTip);
  boldIn(*skin, "txt_gold_cost", std::to_string(controls.goldCost));
  const std::int32_t added = QXFormulaUtil::runFormulaInt("warrior_impression_add", {{"type", 2}});
  // A formula result of 10 gives "增加10点好感度".
  boldIn(*skin, "txt_gold_tip", "增加" + std::to_string(added) + "点好感度");
}

void WarriorSubPanel::giveGold() {
  const auto warrior = currentRecord();
  const auto row = warrior ? warrior->getTemplate() : nullptr;
  if (!row) return;
  // The cost is worked out from the record at the moment of the click and not taken from the text
  // on the page.
  const std::int32_t cost = QXFormulaUtil::runFormulaInt(
      "warrior_gift_money",
      {{"type", 2}, {"num", warrior->goldGiftCount}, {"quality", static_cast<std::int32_t>(row->quality)}});
  const std::int32_t id = warrior->userWarriorID();
  // The callback captures only the id, so it does not depend on this page or the record still
  // existing when it runs. The true flag marks a gold gift, which is sent with a count of 0.
  QXGoldCommonUtil::consumeGold(cost, QXGlobalFunction::goldConsumTips(GoldConsumptionType::WARRIOR_GOLD_GIFT), [id] {
    if (QXWarriorInfoProxy* proxy = QXWarriorInfoProxy::current()) proxy->sendGiftToWarrior(id, true, 0);
  });
}

void WarriorSubPanel::onMouseClick(Event& event) {
  QXSubPanel::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_fight") {
    HudMenu::openScreen(ComponentType::COMPONENT_WARRIOR, "QXWarriorTabPanel", Value::array({Value(0)}));
  } else if (name == "btn_buy_warrior") {
    HudMenu::openScreen(ComponentType::COMPONENT_OLYMPIC_SHOP, "ShopComponent", Value::array({Value(3)}));
  } else if (name == "btn_gold_gift") {
    giveGold();
  } else if (name == "btn_silver_gift") {
    // The popup opens only for a met warrior whose record is found; it reads the id from the first
    // element of the array.
    if (const auto warrior = currentRecord())
      QXCompomentManager::open<WarriorSendGiftComponent>(WarriorSendGiftComponent::ID,
                                                         Value::array({Value(warrior->userWarriorID()), Value(false)}));
  }
}

void WarriorSubPanel::onGift(const std::shared_ptr<QXWarriorInfo>& warrior) {
  // After closeComponent the list is gone, and before the first update it may have no data; in
  // both cases the answer is dropped.
  if (!warrior || !list_ || !list_->data()) return;
  runtime::trace(runtime::LogLevel::Info, "[ui]meeting gift answer " + std::to_string(warrior->userWarriorID()) +
                                              " impression " + std::to_string(warrior->impression()));
  // Only tiles on the visible page are redrawn. The same entry can be passed again, because it
  // holds just ids and the tile reads the new impression from the manager's record.
  for (const Value& e : list_->curPageData())
    if (rules::isMet(e) && rules::userWarriorIdOf(e) == warrior->userWarriorID()) list_->updateItem(e);
  // The controls are worked out again only if the gift went to the current warrior. If it filled
  // the impression, both buttons turn off here.
  if (rules::isMet(current_) && rules::userWarriorIdOf(current_) == warrior->userWarriorID() && mainClip())
    showControls(rules::forMet(*warrior, rules::cardsHeld(*warrior, items_), account_ ? account_->gold() : 0));
}

void WarriorSubPanel::closeComponent() {
  QXSubPanel::closeComponent();
  // The bus is closed before the list is dropped, so no gift answer reaches a page that is being
  // taken apart.
  bus_.close();
  if (list_) list_->clearList();
  list_.reset();
  current_ = Value::null();
}
