/*
 * Shows the player's guild record and turns the page's buttons into guild requests. viewOf works
 * out what a rank and guild state may see and pay, without touching the skin, and redraw() copies
 * that result into the fields, both on opening and on each UPDATE_SOCIATY_INFO. Clicks do not
 * change the record here: they send through the guild manager, in some cases after a question
 * about the cost. The dismissal count-down is shared with the manager, so the page has to hook its
 * text field in and out.
 */
#include "features/social/screens/QXSociatyInfoSubPanel.h"

#include "core/IGameUi.h"
#include "core/QXCoreServices.h"
#include "core/QXCountDownTimer.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/QXUserInfo.h"
#include "features/social/QXSociatySystemManager.h"
#include "features/social/screens/SociatyFields.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXGuildInfoTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAlert.h"
#include "ui/QXGoldCommonUtil.h"
#include "ui/QXScrollMessage.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Group;
using runtime::display::TextBox;
using S = QXSociatyInfo;

namespace {

// Serves only through its address, which with this identifies the registration.
const char kInfoUpdate = 0;

QXSociatySystemManager* guilds() { return QXSociatySystemManager::current(); }

// Takes the number of guild rows as the highest level, which holds as long as levels run from 1
// without gaps: 10 rows mean top level 10.
std::int32_t topLevel() {
  return static_cast<std::int32_t>(tables::allRows(&QXTemplateDataManager::guildLoader).size());
}

}  // namespace

QXSociatyInfoSubPanel::QXSociatyInfoSubPanel() = default;
QXSociatyInfoSubPanel::~QXSociatyInfoSubPanel() = default;

// Depends only on its arguments and the local messages. For a leader in the normal state, for
// example, it shows dismiss and save, hides exit and take-over, and gives dismiss_gold as the quit
// cost.
QXSociatyInfoSubPanel::View QXSociatyInfoSubPanel::viewOf(const QXSociatyInfo& guild, const QXGuildInfoTemplate* row,
                                                          std::int32_t topLevel) {
  View view;
  const std::int32_t p = guild.position;
  const std::int32_t s = guild.sociatyState;
  const bool leader = p == S::LEADER;
  // One figure serves both ways out: the leader pays to dismiss the guild, others to leave it.
  // Without a level row both costs read 0.
  view.quitCost = row == nullptr ? 0 : leader ? row->dismiss_gold : row->leave_gold;
  view.takeOverCost = row == nullptr ? 0 : row->accept_gold;
  view.noticeEditable = p >= S::VICE_CHAIRMAN && s == S::STATE_NORMAL;
  view.dismissShown = leader;
  view.saveShown = leader;
  // Ranks are compared as numbers, a higher one meaning more rights. In the normal state all but
  // the leader may quit. In other states those below OFFICIAL still may, while officials and
  // above, short of the leader, lose the exit button and get take-over instead, provided the state
  // is above zero.
  if (s == S::STATE_NORMAL) {
    view.exitShown = !leader;
  } else {
    view.exitShown = !leader && p < S::OFFICIAL;
    view.takeOverShown = !leader && p >= S::OFFICIAL && s > 0;
  }
  // The two frames go with two button names, btn_dismiss_sociaty and btn_cancelDismiss_sociaty,
  // which onMouseClick handles apart.
  view.dismissFrame = s == S::STATE_NORMAL ? "frame_dismiss" : "frame_cancel";
  // While the guild is being dismissed or taken over, a status message stands in place of the
  // notice.
  const std::string shown = s == S::STATE_DISMISSING ? QXCoreServices::localMessage("dismissStatus")
                            : s == S::STATE_TAKE_OVER ? QXCoreServices::localMessage("takeOver")
                                                      : guild.notice;
  // Escaping comes before the bold tags are added, so markup inside a notice shows as plain
  // characters.
  view.noticeHtml = "<b>" + QXGlobalFunction::escapeHtml(std::string(NOTICE_LEAD) + shown) + "</b>";
  // The top level, a missing row and a row without a positive guild_exp all show a full bar; the
  // last test also keeps the division below from dividing by zero. Otherwise 250 of 1000 gives
  // "250/1000" and a fraction of 0.25.
  if (guild.level == topLevel || row == nullptr || row->guild_exp <= 0) {
    view.expText = QXGlobalFunction::escapeHtml(QXCoreServices::localMessage("userMaxLevel"));
    view.expFraction = 1;
  } else {
    view.expText = std::to_string(guild.exp) + "/" + std::to_string(row->guild_exp);
    view.expFraction = static_cast<double>(guild.exp) / row->guild_exp;
  }
  return view;
}

void QXSociatyInfoSubPanel::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::UPDATE_SOCIATY_INFO, QXFunctionId{this, &kInfoUpdate},
                        [this](const QXFunctionArgs&) { redraw(); });
}

void QXSociatyInfoSubPanel::removeCallBacks() { bus_.close(); }

// Null when the manager, the guild record or the row for its level is missing; users of the result
// then count costs as 0.
std::shared_ptr<QXGuildInfoTemplate> QXSociatyInfoSubPanel::levelRow() const {
  const QXSociatyInfo* guild = guilds() ? guilds()->getSociatyInfo() : nullptr;
  return guild ? tables::lookup(&QXTemplateDataManager::guildLoader, guild->level) : nullptr;
}

void QXSociatyInfoSubPanel::initializeView() {
  if (const auto& skin = mainClip()) {
    if (auto* progress = sociatyfields::groupIn(*skin, "mc_progress")) {
      progress->setMouseEnabled(false);
      progress->setMouseChildren(false);
      // The full width has to be read before the first redraw, which shrinks the bar. Measured
      // afterwards, a bar of 200 at a quarter would give 50, and the next redraw would cut it to
      // 12.5. Without a bar, barWidth_ stays -1 and redraw leaves the width alone.
      if (auto* bar = progress->childByName("mc_exp_bar")) barWidth_ = bar->width();
    }
  }
  redraw();
  QXSubPanel::initializeView();
}

// Can run at any time: without a skin or a guild record it leaves the page as it is.
void QXSociatyInfoSubPanel::redraw() {
  const auto& skin = mainClip();
  const QXSociatyInfo* guild = guilds() ? guilds()->getSociatyInfo() : nullptr;
  if (!skin || guild == nullptr) return;
  const auto row = levelRow();
  const View view = viewOf(*guild, row.get(), topLevel());
  if (TextBox* notice = SkinParts::field(*skin, "txt_notice")) {
    notice->setInput(view.noticeEditable);
    // An editable notice is plain text: what the player types is never markup.
    if (view.noticeEditable) notice->setText(std::string(NOTICE_LEAD) + guild->notice);
    else notice->setHtmlText(view.noticeHtml);
  }
  sociatyfields::setShown(*skin, "mc_dismiss_sociaty", view.dismissShown);
  sociatyfields::setShown(*skin, "btn_save_notice", view.saveShown);
  sociatyfields::setShown(*skin, "btn_exit_sociaty", view.exitShown);
  sociatyfields::setShown(*skin, "btn_takeOver_sociaty", view.takeOverShown);
  sociatyfields::setShown(*skin, "txt_takeOver_gold", view.takeOverShown);
  if (auto* dismiss = sociatyfields::clipIn(*skin, "mc_dismiss_sociaty")) dismiss->gotoAndStop(view.dismissFrame);
  sociatyfields::showText(*skin, "txt_name", guild->name);
  sociatyfields::showText(*skin, "txt_top", std::to_string(guild->top));
  sociatyfields::showText(*skin, "txt_leader", guild->chairman);
  sociatyfields::showText(*skin, "txt_count", std::to_string(guild->currMemberNum) + "/" + std::to_string(guild->totalMemberNum));
  sociatyfields::showText(*skin, "txt_job", QXSociatySystemManager::getPostion(guild->position));
  sociatyfields::showText(*skin, "txt_level", std::to_string(guild->level));
  // The frame name is built from the award state, so state 1 selects "frame_1".
  if (auto* reward = sociatyfields::clipIn(*skin, "mc_reward"))
    reward->gotoAndStop(std::string_view("frame_" + std::to_string(guild->awardState)));
  sociatyfields::showText(*skin, "txt_dismissExit_gold", std::to_string(view.quitCost));
  sociatyfields::showText(*skin, "txt_takeOver_gold", std::to_string(view.takeOverCost));
  // Lets go of the earlier timer first, since the manager may by now hold another one or none at
  // all.
  detachCountDown();
  if (const auto& countDown = guilds()->getDismissDownTimer()) {
    if (TextBox* field = SkinParts::field(*skin, "txt_down_time")) {
      field->setMouseEnabled(false);
      // shared_from_this gives a pointer to a base type; the field is already known to be a
      // TextBox, so a static cast is enough.
      countDown->setShowObject(std::static_pointer_cast<TextBox>(field->shared_from_this()));
      // Shows the present time at once instead of whatever text the field held before.
      field->setText(countDown->currentText());
      // Remembered so that detachCountDown can unhook the very timer that was given the field,
      // even after the manager has replaced it.
      shownCountDown_ = countDown;
    }
  }
  if (auto* progress = sociatyfields::groupIn(*skin, "mc_progress")) {
    sociatyfields::showHtml(*progress, "txt_value", view.expText);
    if (auto* bar = progress->childByName("mc_exp_bar"); bar != nullptr && barWidth_ >= 0)
      bar->setWidth(barWidth_ * view.expFraction);
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]guild info " + guild->name + " " +
                                              QXSociatySystemManager::getPostion(guild->position) + " state " +
                                              std::to_string(guild->sociatyState) + " notice " + guild->notice +
                                              " exp " + view.expText);
}

// The timer can outlive the page because the manager shares it, so the field is taken away from it
// before the page drops its own reference. Calling this with no timer held is harmless.
void QXSociatyInfoSubPanel::detachCountDown() {
  if (shownCountDown_ && shownCountDown_->getShowObject()) shownCountDown_->setShowObject(nullptr);
  shownCountDown_.reset();
}

// Asks first and tests the gold only after a yes, against the balance at that moment: with a cost
// of 100, 80 gold brings the "goldError" warning and exactly 100 goes through. The callback keeps
// just the cost and a plain function pointer, not the page, so the answer may come after the page
// has closed. A sender therefore cannot capture anything.
void QXSociatyInfoSubPanel::confirmThenSend(std::string_view title, std::string_view tips, std::int32_t cost,
                                            void (*send)()) {
  QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, QXCoreServices::localMessage(title), QXCoreServices::localMessage(tips),
                         [cost, send](int answer) {
                           if (answer != QXAlert::YES) return;
                           QXSociatySystemManager* manager = guilds();
                           const QXUserInfo* account = manager ? manager->account() : nullptr;
                           if (account == nullptr || account->gold() < cost) {
                             QXScrollMessage::warn(QXCoreServices::localMessage("goldError"));
                             return;
                           }
                           // Reached only when the manager was found just above, which is why the
                           // senders passed in call guilds() without a check.
                           send();
                         });
}

void QXSociatyInfoSubPanel::saveNotice() {
  const auto& skin = mainClip();
  const QXSociatyInfo* guild = guilds() ? guilds()->getSociatyInfo() : nullptr;
  if (!skin || guild == nullptr) return;
  // The state is tested again on saving, since the guild may have left the normal state after the
  // field became editable.
  if (guild->sociatyState != S::STATE_NORMAL) {
    QXScrollMessage::warn(QXCoreServices::localMessage("notEdit"));
    return;
  }
  const TextBox* field = SkinParts::field(*skin, "txt_notice");
  if (field == nullptr) return;
  std::string typed = field->text();
  // Undoes what redraw put in front. The lead is removed once and only if it is there in full, so
  // any further blanks the player typed are kept.
  if (typed.starts_with(NOTICE_LEAD)) typed.erase(0, NOTICE_LEAD.size());
  // Compared after the lead is gone; otherwise an untouched notice would look changed and be sent.
  if (typed == guild->notice) return;
  runtime::trace(runtime::LogLevel::Info, "[ui]guild notice saved " + typed);
  guilds()->sendNoticeInfo(typed);
}

void QXSociatyInfoSubPanel::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  QXSociatySystemManager* manager = guilds();
  if (manager == nullptr) return;
  // Read at the click, so the costs follow the guild's present level rather than the one last
  // drawn.
  const auto row = levelRow();
  if (name == "btn_other_sociaty") {
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_SOCIATY_LIST, "QXSociatyListComponent", Value::null(),
                                       true, "parent");
  } else if (name == "btn_dismiss_sociaty") {
    confirmThenSend("dismissSociaty", "dismissSociatyTips", row ? row->dismiss_gold : 0,
                    [] { guilds()->sendDismissSociaty(); });
  } else if (name == "btn_cancelDismiss_sociaty") {
    // Cancelling is sent at once, with neither a question nor a cost.
    manager->sendCancelDissolveSociaty();
  } else if (name == "btn_takeOver_sociaty") {
    QXGoldCommonUtil::consumeGold(row ? row->accept_gold : 0,
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::ACCEPT_SOCIATY),
                                  [] { guilds()->sendTakeOverSociaty(); });
  } else if (name == "btn_exit_sociaty") {
    confirmThenSend("exitSociaty", "exitSociatyTips", row ? row->leave_gold : 0, [] {
      runtime::trace(runtime::LogLevel::Info, "[ui]guild quit");
      guilds()->sendExitSociaty();
    });
  } else if (name == "btn_save_notice") {
    saveNotice();
  } else if (name == "btn_receive_reward") {
    manager->sendReceiveSociatyReward();
  }
}

void QXSociatyInfoSubPanel::closeComponent() {
  // The count-down gives up its text field before the base class closes the page.
  detachCountDown();
  QXSubPanel::closeComponent();
  bus_.close();
}
