/*
 * Runs a boss-fight screen from one request made at the end of its setup and three bus events. The
 * setup draws the activity row's texts and placeholder values, disables the controls and asks for
 * the fight's state. The handlers ignore the event arguments and read the shared boss manager's
 * timer and fightInfo instead, so the manager must be up to date before it announces a change.
 * Taps send requests or open popups and change no fight state here; new values come back through
 * the same events.
 */
#include "features/adventure/screens/QXDailyBeatBossComponent.h"

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/BattleSession.h"
#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXGlobaldef.h"
#include "data/QXFormulaUtil.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/adventure/BeatBossInfoManager.h"
#include "network/ProtocolErrorCode.h"
#include "network/QXProtocolErrorTable.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXDailyActivityTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXMonsterTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::TextBox;

namespace {

// The addresses of these constants, not their equal values, tell the registrations of one screen
// apart, so each handler needs a constant of its own.
const char kInfo = 0;
const char kBossCd = 0;
const char kInspire = 0;

// The price depends on how many were bought before: the first is priced with num = 0, the fourth
// with num = 3.
std::int32_t inspireCost(std::int32_t bought) {
  return QXFormulaUtil::runFormulaInt("inspire_cost", {{"num", bought}});
}

std::int32_t clearCost() { return QXFormulaUtil::runFormulaInt("boss_battle_cooldown_gold"); }

// The const_cast is there because childIn takes a mutable Group while the callers hold a const
// skin. A child of another type gives null.
Clip* clipNamed(const Group* skin, std::string_view name) {
  return dynamic_cast<Clip*>(QXUiFunction::childIn(const_cast<Group*>(skin), name));
}

// Requests without keys carry an empty object: the protection puts its digest in the body.
void send(std::int32_t id) { BattlePanelRequests::send(id, Value::object()); }

}  // namespace

QXDailyBeatBossComponent::QXDailyBeatBossComponent(BossScreenServices services) : services_(services) {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// The bonus adds up and does not compound: 3 inspires give 3 * 10, shown as "+30%".
std::string QXDailyBeatBossComponent::tipsText(std::int32_t inspires) {
  return "勇士伤害+" + std::to_string(inspires * ENCOURAGE_ADD_RATE) + "%";
}

void QXDailyBeatBossComponent::registerCallBacks() {
  using M = BeatBossInfoManager;
  bus_.registerFunction(M::BOSS_BATTLE_INFO_COMPLETE, QXFunctionId{this, &kInfo}, [this](const QXFunctionArgs&) { onInfo(); });
  bus_.registerFunction(M::BOSS_FIGHT_CD_CHANGED, QXFunctionId{this, &kBossCd}, [this](const QXFunctionArgs&) { onCdChanged(); });
  bus_.registerFunction(M::BOSS_FIGHT_ENCOURAED_CHANGED, QXFunctionId{this, &kInspire},
                        [this](const QXFunctionArgs&) { onInspires(); });
}

void QXDailyBeatBossComponent::removeCallBacks() {
  // The registered lambdas hold this, so they have to go when the screen does. The timer belongs
  // to the boss manager and outlives the screen, which is why its text box is detached separately.
  bus_.close();
  // The count-down goes on unseen.
  if (services_.boss != nullptr) services_.boss->cdTimer()->setShowObject(nullptr);
}

void QXDailyBeatBossComponent::initializeView() {
  QXBaseComponent::initializeView();
  // The row is kept in a member because windowOpen() asks it again at a later tap.
  row_ = tables::lookup(&QXTemplateDataManager::dailyActivityLoader, data()[0].toInt());
  const Group* skin = mainClip().get();
  // Without a row the setup ends before the information request, and windowOpen() stays false, so
  // neither start nor clearing can send anything.
  if (skin == nullptr || !row_) {
    runtime::trace(runtime::LogLevel::Warn, "[ui]boss screen without its activity row " + data()[0].toText());
    return;
  }
  // The start request carries no keys, so the tollgate to be fought is recorded in the battle
  // session, before any start can be tapped.
  BattleSession::currentTollgate() = row_->value_b;
  SkinParts::setText(skin, "txt_title", row_->name.value_or(""));
  SkinParts::setText(skin, "txt_description", row_->description.value_or(""));
  // value_a is the monster's id, while value_b above is the tollgate's. If the monster is not
  // found, no picture is loaded and the name is emptied; the rest of the screen is still drawn.
  const auto monster = tables::lookup(&QXTemplateDataManager::monsterLoader, row_->value_a);
  if (auto* holder = dynamic_cast<Group*>(QXUiFunction::childIn(const_cast<Group*>(skin), "mc_head_container")); holder && monster)
    QXUiFunction::showPicture(*holder, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::MONSTER_ASSETS_ID,
                                                                             std::to_string(monster->assets_id),
                                                                             QXGlobaldef::ASSET_TYPE_GIF));
  SkinParts::setText(skin, "txt_boss_name", monster ? monster->name.value_or("") : "");
  // Priced as if nothing had been bought; onInspires() replaces this once the real count is known.
  SkinParts::setText(skin, "txt_courage_cost", std::to_string(inspireCost(0)));
  SkinParts::setText(skin, "txt_acce_cost", std::to_string(clearCost()));
  // The clearing control is a clip tapped as a whole: its label takes no input.
  if (Clip* accelerate = clipNamed(skin, "btn_accelerate"))
    for (const auto& child : accelerate->children()) SkinParts::quiet(child.get());
  for (const char* control : {"mc_courage", "btn_accelerate", "mc_start"})
    QXGlobalFunction::enableMCButton(clipNamed(skin, control), false);
  SkinParts::setText(skin, "txt_cd", "00:00:00");
  SkinParts::setText(skin, "txt_tips", tipsText(0));
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]boss screen of activity " + std::to_string(row_->id) + ", tollgate " +
                                              std::to_string(row_->value_b));
  // Sent last, so that the placeholders above cannot overwrite values brought by the reply.
  send(QXUpwardProtocol::BOSS_BATTLE_INFO);
}

// Turns the timer's remaining interval into two opposite states: with 90 left only the clearing
// control is enabled, with 0 left only the start control.
void QXDailyBeatBossComponent::enableCdControls() {
  const Group* skin = mainClip().get();
  if (skin == nullptr || services_.boss == nullptr) return;
  const int left = services_.boss->cdTimer()->interval();
  QXGlobalFunction::enableMCButton(clipNamed(skin, "btn_accelerate"), left > 0);
  // The activity window plays no part here, so start can be enabled while the window is closed;
  // onMouseClick() makes that test.
  QXGlobalFunction::enableMCButton(clipNamed(skin, "mc_start"), left <= 0);
}

void QXDailyBeatBossComponent::onInfo() {
  const Group* skin = mainClip().get();
  if (skin == nullptr || services_.boss == nullptr) return;
  // The timer wants a shared pointer, and shared_from_this() gives one that joins the skin's
  // ownership of the text box instead of starting a second one.
  if (auto* cd = dynamic_cast<TextBox*>(QXUiFunction::childIn(const_cast<Group*>(skin), "txt_cd")))
    services_.boss->cdTimer()->setShowObject(std::static_pointer_cast<TextBox>(cd->shared_from_this()));
  enableCdControls();
  onInspires();
}

// The event tells only that the cool-down changed; which control becomes usable is read again from
// the timer.
void QXDailyBeatBossComponent::onCdChanged() {
  const Group* skin = mainClip().get();
  if (skin == nullptr) return;
  SkinParts::setText(skin, "txt_cd", "00:00:00");
  enableCdControls();
}

void QXDailyBeatBossComponent::onInspires() {
  const Group* skin = mainClip().get();
  if (skin == nullptr || services_.boss == nullptr) return;
  // The same count feeds the button, the bonus and the next price: at 9 one more can be bought and
  // the text says "+90%", at 10 the button is disabled.
  const std::int32_t inspires = services_.boss->fightInfo.inspireCount;
  QXGlobalFunction::enableMCButton(clipNamed(skin, "mc_courage"), inspires < INSPIRE_MAX);
  SkinParts::setText(skin, "txt_tips", tipsText(inspires));
  SkinParts::setText(skin, "txt_courage_cost", std::to_string(inspireCost(inspires)));
}

// A start time of 0 or less counts as closed, and so does a missing row. The row is asked anew on
// each call, so the answer can change while the screen stays open.
bool QXDailyBeatBossComponent::windowOpen() const { return row_ && row_->getActStartTime() > 0; }

void QXDailyBeatBossComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  // The tap is matched by the name btn_start, although enabling works on mc_start; btn_courage and
  // mc_courage are split in the same way.
  if (name == "btn_start") {
    if (!windowOpen()) {
      const QXProtocolErrorEntry* entry = findProtocolErrorEntry(ProtocolErrorCode::BOSS_BATTLE_NOT_BEGIN);
      // If the error table has no entry for the code, the warning is shown with an empty text
      // rather than reading through a null pointer.
      QXCoreServices::ui().scrollWarn(entry ? std::string(entry->text) : std::string());
      runtime::trace(runtime::LogLevel::Info, "[ui]boss start refused: the window is not open");
      return;
    }
    send(QXUpwardProtocol::BOSS_BATTLE_START);
  } else if (name == "btn_courage") {
    // Read at the tap, so the price follows the latest count; without a boss manager it is the
    // price of the first inspire.
    const std::int32_t bought = services_.boss ? services_.boss->fightInfo.inspireCount : 0;
    // The request is handed over as a callback for consumeGold() to run. It captures nothing, so
    // it does not depend on this screen still being open.
    QXGoldCommonUtil::consumeGold(inspireCost(bought), QXGlobalFunction::goldConsumTips(GoldConsumptionType::ENCOURAGE_WARRIOR),
                                  [] { send(QXUpwardProtocol::BOSS_BATTLE_BUY_INSPIRE); });
  } else if (name == "btn_accelerate") {
    if (!windowOpen()) return;
    QXGoldCommonUtil::consumeGold(clearCost(),
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::FIGHT_BOSS_CLEAR_CD),
                                  [] { send(QXUpwardProtocol::CLEAR_BOSS_BATTLE_CD); });
  } else if (name == "btn_hurt_list") {
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_DAILY_HURT_LIST, "QXDailyHurtListComponent", Value::null(),
                                       true, "popup");
  } else if (name == "btn_award_query") {
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_DAILY_TASK_AWARD, "QXDailyActAwardListComponent",
                                       Value::null(), true, "popup");
  } else if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_DAILY_BEAT_BOSS);
  }
}
