/*
 * Shows a run of small tollgates, lets the player pick one and starts the battle for it. The data
 * element passed at opening becomes info_, which decides the first selection, how each gate is
 * drawn and whether the quick battle is offered. The selection lives in curTollgateId_, which both
 * battle buttons use. Gates carry their own state: drawGates() stores an id and a frame on each
 * clip, and selectGate() reads both back, so the frame labels are part of the logic and not just
 * the look.
 */
#include "features/adventure/screens/QXTollgateInfoComponent.h"

#include <algorithm>
#include <string>

#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXSession.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/account/UILoader.h"
#include "features/adventure/screens/AdventureServices.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/BattleAwardTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXMapSourceTemplate.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
const char kNotApply = 0;
constexpr std::string_view kGatePrefix = "mc_small_gate_";
// Award slots are numbered from 0 in the skin, and awardSlots() returns no more than this many.
constexpr int kAwardSlots = 3;

// Accepts a null parent, so callers can pass a main clip that does not exist.
Node* findIn(const Group* parent, std::string_view name) { return parent ? parent->childByName(name) : nullptr; }

std::int32_t quickBattleLevel() { return QXFormulaUtil::runFormulaInt("limit_quickly_adventure"); }

std::int32_t manorLevel() {
  // Without an account the level counts as 0.
  const QXUserInfo* account = AdventureServices::current().account;
  return account ? account->manorLvl : 0;
}

void loadPicture(Group* holder, const std::string& address) {
  if (holder != nullptr) UILoader::load(*holder, address);
}
}  // namespace

QXTollgateInfoComponent::QXTollgateInfoComponent() {
  setAssetId(std::string(SKIN_ID));
  setAssetName(std::string(SKIN_CLASS));
}

// Picks the first tollgate not yet passed, or the last one when all are passed. With first id 101
// and 5 in total, 2 passed gives 103; 5 passed is lowered to 4 and gives 105.
std::int32_t QXTollgateInfoComponent::firstShownTollgate(const QXTollgateBaseInfo& info) {
  std::int32_t passed = info.passSubTollgateNum;
  if (passed == info.totalTollgateCount) --passed;
  return info.firstSubTollgateId + passed;
}

// Gold takes the first slot and the sundries follow. With gold 50 and sundries 11, 12 and 13, the
// slots are gold, 11 and 12; without gold they are 11, 12 and 13.
std::vector<QXTollgateInfoComponent::AwardSlot> QXTollgateInfoComponent::awardSlots(const BattleAwardTemplate& award) {
  std::vector<AwardSlot> slots;
  if (award.gold != 0) {
    slots.push_back({"×" + std::to_string(award.gold), std::string(QXGlobaldef::DEFAULT_ASSETS_ID), "gold"});
  }
  const std::pair<std::int32_t, std::int32_t> sundries[] = {
      {award.sundry_1, award.sundry_count_1}, {award.sundry_2, award.sundry_count_2}, {award.sundry_3, award.sundry_count_3}};
  // With gold shown, the third sundry has no slot.
  const std::size_t sundryCount = award.gold != 0 ? 2 : 3;
  for (std::size_t i = 0; i < sundryCount; ++i) {
    const auto [id, count] = sundries[i];
    // An unused sundry leaves no gap: the next one moves up into its slot.
    if (id == 0) continue;
    const auto row = tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, id);
    // If the item has no row, its id stands in for the picture number.
    slots.push_back({"×" + std::to_string(count), std::string(QXGlobaldef::ITEM_ASSETS_ID),
                     std::to_string(row ? row->assets_id : id)});
  }
  return slots;
}

// Takes the highest batch number, not the number of rows, because several monsters can share a
// wave. Rows with batches 1, 1, 2 and 3 give 3 waves; a tollgate without rows gives 0.
std::int32_t QXTollgateInfoComponent::waveCount(std::int32_t tollgateId) {
  std::int32_t waves = 0;
  for (const auto& row : tables::allRows(&QXTemplateDataManager::tollgateMonsterLoader))
    if (row->tollgate_id == tollgateId) waves = std::max(waves, row->batch_num);
  return waves;
}

void QXTollgateInfoComponent::registerCallBacks() {
  // The handler closes the component by type and captures nothing, so it does not depend on this
  // object's lifetime; the pointer only serves as part of the id.
  bus_.registerFunction(QXGlobaldef::FIGHT_AWARD_NOT_APPLY, QXFunctionId{this, &kNotApply},
                        [](const QXFunctionArgs&) { QXCompomentManager::close(ComponentType::COMPONENT_TOLLGATE_INFO); });
}

void QXTollgateInfoComponent::removeCallBacks() { bus_.close(); }

void QXTollgateInfoComponent::initializeView() {
  QXBaseComponent::initializeView();
  if (data().isArray() && data().size() > 0) setTollgateBaseInfo(QXTollgateBaseInfo::fromValue(data()[0]));
  // Depends on info_, so it must follow the data being read.
  curTollgateId_ = firstShownTollgate(info_);
  const QXUserInfo* account = AdventureServices::current().account;
  SkinParts::setText(mainClip().get(), "txt_myFightCapacity", std::to_string(account ? account->fightCapability() : 0));
  drawGates();
  showTollgate(curTollgateId_);
  // On opening, the offer needs every tollgate passed and a high enough manor level. selectGate()
  // later decides it for the chosen gate alone.
  setQuickBattle(info_.passSubTollgateNum == info_.totalTollgateCount && manorLevel() >= quickBattleLevel());
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]tollgate info " + std::to_string(curTollgateId_) + " passed " +
                                              std::to_string(info_.passSubTollgateNum) + "/" +
                                              std::to_string(info_.totalTollgateCount));
}

Group* QXTollgateInfoComponent::gateStrip() const {
  return mainClip() ? dynamic_cast<Group*>(mainClip()->childByName("mc_small_tollgates")) : nullptr;
}

void QXTollgateInfoComponent::drawGates() {
  Group* strip = gateStrip();
  if (strip == nullptr) return;
  const std::int32_t passed = info_.passSubTollgateNum;
  // The child count is only an upper bound for the gate numbers. Other children in the strip make
  // some numbers find no gate, and those are skipped.
  for (std::size_t k = 0; k < strip->numChildren(); ++k) {
    auto* gate = dynamic_cast<Clip*>(strip->childByName(std::string(kGatePrefix) + std::to_string(k)));
    if (gate == nullptr) continue;
    const auto index = static_cast<std::int32_t>(k);
    gate->setVisible(index < info_.totalTollgateCount);
    // selectGate() casts this value back to std::int32_t exactly, so a different integer type here
    // would make the gate ignore clicks.
    gate->setProperty("tollgateId", info_.firstSubTollgateId + index);
    const bool allPassed = passed == info_.totalTollgateCount;
    // With 2 of 5 passed, gates 0 and 1 are normal, gate 2 is able, and 3 and 4 are disabled. When
    // all are passed every shown gate is normal.
    gate->gotoAndStop(std::string_view(index < passed || allPassed ? "frame_normal"
                                       : index == passed           ? "frame_able"
                                                                   : "frame_disable"));
  }
}

void QXTollgateInfoComponent::showTollgate(std::int32_t tollgateId) {
  showMapAndWaves(tollgateId);
  showAwards(tollgateId);
}

// Writes each text and slot on every call, with zeros or blanks where a row is missing, so nothing
// of the previously selected tollgate remains.
void QXTollgateInfoComponent::showAwards(std::int32_t tollgateId) {
  const Group* skin = mainClip().get();
  const auto tollgate = tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgateId);
  const auto award = tollgate ? tables::lookup(&QXTemplateDataManager::battleAwardLoader, tollgate->battle_award_id)
                              : nullptr;
  SkinParts::setText(skin, "txt_uplevel_exp", std::to_string(award ? award->first_add_exp : 0));
  SkinParts::setText(skin, "txt_fragment_num", std::to_string(award ? award->equipment_fragment : 0));
  SkinParts::setText(skin, "txt_silverCoin", std::to_string(award ? award->silver : 0));
  const std::vector<AwardSlot> slots = award ? awardSlots(*award) : std::vector<AwardSlot>{};
  // Runs over all slots in the skin and not just the filled ones, because the unused ones have to
  // be blanked.
  for (int i = 0; i < kAwardSlots; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i);
    auto* holder = dynamic_cast<Group*>(findIn(skin, "mc_loader_" + n));
    if (index < slots.size()) {
      SkinParts::setText(skin, "txt_award_" + n, slots[index].text);
      loadPicture(holder, QXGlobalFunction::getDirectoryVersion(slots[index].directory, slots[index].picture,
                                                                QXGlobaldef::ASSET_TYPE_GIF));
    } else {
      SkinParts::setText(skin, "txt_award_" + n, "");
      loadPicture(holder, "");
    }
  }
}

void QXTollgateInfoComponent::showMapAndWaves(std::int32_t tollgateId) {
  auto* holder = dynamic_cast<Group*>(findIn(mainClip().get(), "mc_tollgateMapHolder"));
  // Both the picture and the wave number sit inside this holder, so without it there is nothing to
  // show.
  if (holder == nullptr) return;
  const auto tollgate = tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgateId);
  const auto map = tollgate ? tables::lookup(&QXTemplateDataManager::mapSourceLoader, tollgate->map_id.value_or("")) : nullptr;
  // The content ships each map picture as PNG only.
  const std::optional<std::string> address = map ? map->getPngUrl() : std::nullopt;
  loadPicture(dynamic_cast<Group*>(holder->childByName("uiloader")), address.value_or(""));
  SkinParts::setText(holder, "txt_monsterNum", std::to_string(waveCount(tollgateId)));
}

void QXTollgateInfoComponent::setQuickBattle(bool offered) {
  // Recorded before the clip is looked up, so the offer holds even if the skin has no
  // mc_auto_gate.
  quickOffered_ = offered;
  if (auto* gate = dynamic_cast<Clip*>(findIn(mainClip().get(), "mc_auto_gate")))
    gate->gotoAndStop(std::string_view(offered ? "frame_normal" : "frame_disabled"));
}

// Moves the selection to the clicked gate and refreshes the map, the awards and the quick battle
// offer. A node without a stored tollgate id is not a gate and is ignored.
void QXTollgateInfoComponent::selectGate(Node& gate) {
  const std::any* id = gate.property("tollgateId");
  if (id == nullptr || std::any_cast<std::int32_t>(id) == nullptr) return;
  const std::int32_t tollgateId = *std::any_cast<std::int32_t>(id);
  auto* clicked = dynamic_cast<Clip*>(&gate);
  // A locked gate takes no clicks.
  if (clicked == nullptr || clicked->currentLabel() == "frame_disable") return;
  if (Group* strip = gateStrip()) {
    // The gate selected before goes back to normal. Locked gates keep their frame, since that
    // label is what makes them refuse clicks.
    for (const auto& child : strip->children()) {
      auto* other = dynamic_cast<Clip*>(child.get());
      if (other == nullptr || other == clicked || other->currentLabel() == "frame_disable") continue;
      other->gotoAndStop(std::string_view("frame_normal"));
    }
  }
  clicked->gotoAndStop(std::string_view("frame_able"));
  // Withdrawn first, so that leaving early on a missing table row does not keep the offer of the
  // previous gate.
  setQuickBattle(false);
  const auto row = tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgateId);
  if (!row) return;
  curTollgateId_ = row->tollgate_id;
  showTollgate(curTollgateId_);
  // With first id 101 and 2 passed, the last cleared is 102, so 101 and 102 can offer the quick
  // battle and 103 cannot. With none passed no gate qualifies.
  const std::int32_t lastCleared = info_.firstSubTollgateId + info_.passSubTollgateNum - 1;
  if (info_.passSubTollgateNum > 0 && lastCleared >= curTollgateId_ && quickBattleLevel() <= manorLevel())
    setQuickBattle(true);
  runtime::trace(runtime::LogLevel::Info, "[ui]tollgate info selected " + std::to_string(curTollgateId_));
}

void QXTollgateInfoComponent::beginBattle() {
  QXPlayerWaitWin::open();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CHECK_POP_PANEL);
  // Stored before the request goes out, so code that runs during the send already finds this
  // tollgate in the session.
  QXSession::lastTollgateId() = curTollgateId_;
  QXSendFightKeyInfo request;
  request.tollgateId = curTollgateId_;
  request.isRandom = false;
  runtime::trace(runtime::LogLevel::Info, "[ui]tollgate info begin " + std::to_string(curTollgateId_));
  if (const auto& send = AdventureServices::current().sendFightKey) send(request);
}

void QXTollgateInfoComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  if (name == "btn_beginBattle") {
    beginBattle();
  } else if (name == "btn_tollgate") {
    // The gates' buttons share one name, so the button's parent clip tells which gate was clicked.
    if (Node* gate = event.target() ? event.target()->parent() : nullptr) selectGate(*gate);
  } else if (name == "btn_auto_gate") {
    // The frame of the clip does not block the click by itself; this test does.
    if (quickBattleOffered())
      QXCoreServices::ui().openComponent(ComponentType::COMPONENT_QUICK_BATTLE, "QXQuickBattleComponent",
                                         Value::array({curTollgateId_}), true, "parent");
  }
}

void QXTollgateInfoComponent::closeComponent() {
  // The pictures are unloaded while the skin can still be reached, ahead of the base class
  // closing.
  const Group* skin = mainClip().get();
  if (auto* holder = dynamic_cast<Group*>(findIn(skin, "mc_tollgateMapHolder")))
    loadPicture(dynamic_cast<Group*>(holder->childByName("uiloader")), "");
  for (int i = 0; i < kAwardSlots; ++i)
    loadPicture(dynamic_cast<Group*>(findIn(skin, "mc_loader_" + std::to_string(i))), "");
  // Opening again without data then starts from an empty record and not from the last group shown.
  info_ = {};
  QXBaseComponent::closeComponent();
}
