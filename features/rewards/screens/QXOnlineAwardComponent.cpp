/*
 * Draws the row of online awards, counts down to the next one and claims it. The account holds the
 * shared state: the current id, the waiting time, the taken flags and the gift ids. The
 * count-down's end sets countedDown_, which opens the way for btn_award to send the request. The
 * reply writes the new state to the account, tells the listeners and closes the screen.
 */
#include "features/rewards/screens/QXOnlineAwardComponent.h"

#include <climits>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXByteBlob.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXOnlineAwardTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {
// Only the address of this constant matters: together with this it identifies the registration on
// the bus.
const char kOnlineReply = 0;

Node* onlineFind(Node* parent, std::string_view name) { return QXUiFunction::childIn(parent, name); }
// The cast gives null for a missing child or one of another type, so a skin without that part is
// skipped silently.
void setHtml(Node* parent, std::string_view name, const std::string& html) {
  if (auto* box = dynamic_cast<TextBox*>(onlineFind(parent, name))) box->setHtmlText(html);
}
void setOnlinePicture(Node* parent, std::string_view name, const std::string& path) {
  if (auto* holder = dynamic_cast<Group*>(onlineFind(parent, name))) QXUiFunction::showPicture(*holder, path);
}
}  // namespace

// The current row wins over the taken flag: with index 2 and current 2 the frame is
// "frame_current" even if taken is true.
std::string_view QXOnlineAwardComponent::rowFrame(int index, int current, bool taken) {
  if (index == current) return "frame_current";
  return taken ? "frame_disable" : "frame_able";
}

QXOnlineAwardComponent::QXOnlineAwardComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN_MOVIE));
  setAssetName(std::string(SKIN_CLASS));
}

void QXOnlineAwardComponent::registerCallBacks() {
  bus_.registerFunction(std::to_string(QXUpwardProtocol::ONLINE_AWARD), QXFunctionId{this, &kOnlineReply},
                        [this](const QXFunctionArgs& args) { onReply(args.get<Value>(0)); });
}

// Both the bus handler and the count-down's callback capture this, so both are dropped here,
// before the screen can go away. The award bar is cleared last.
void QXOnlineAwardComponent::removeCallBacks() {
  bus_.close();
  if (countdown_) countdown_->closeNotCall();
  countdown_.reset();
  if (Node* bar = onlineFind(mainClip().get(), "mc_award_bar")) {
    if (auto* group = dynamic_cast<Group*>(bar)) QXAwardUtil::removeMCAwardBar(group);
  }
}

void QXOnlineAwardComponent::initializeView() {
  Node* skin = mainClip().get();
  if (auto* award = dynamic_cast<Clip*>(onlineFind(skin, "mc_award"))) award->gotoAndStop("frame_disabled");
  drawBar();
  // Without an account the wait is 0 seconds.
  const int seconds = account_ ? account_->nextAwardTime : 0;
  countdown_ = QXCountDownTimer::create(seconds, INT_MAX, true, [this](const std::any&) { onCountedDown(); });
  // The timer shares ownership of the text box, hence the way from the raw pointer back to a
  // shared one.
  if (auto* text = dynamic_cast<TextBox*>(onlineFind(skin, "txt_online_count_down")))
    countdown_->setShowObject(std::static_pointer_cast<TextBox>(text->shared_from_this()));
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]online award screen id " +
                                              std::to_string(account_ ? account_->currentOnlineId : 0) + " in " +
                                              std::to_string(seconds) + " s");
}

void QXOnlineAwardComponent::drawBar() {
  if (account_ == nullptr) return;
  // The account's id counts from 1 and the rows from 0: id 3 marks "mc_award_2". Id 0 means no
  // current award, gives -1, and leaves the bar undrawn.
  const int current = account_->currentOnlineId - 1;
  if (current < 0) return;
  auto* bar = dynamic_cast<Group*>(onlineFind(mainClip().get(), "mc_award_bar"));
  if (bar == nullptr) return;
  auto blob = QXByteBlob::fromValue(account_->onlineAward);
  // Flags that are missing or cannot be parsed do not stop the drawing; the rows then count as not
  // taken.
  const auto flags = blob ? QXGlobalFunction::parseByteArray(&*blob) : std::nullopt;
  const Value& giftIds = account_->allOnlineAwardGiftIdList;
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  // The skin decides how many rows there are: the loop ends at the first missing name, so a gap in
  // the numbering would hide the rows after it.
  for (int i = 0;; ++i) {
    auto* row = dynamic_cast<Clip*>(bar->childByName("mc_award_" + std::to_string(i)));
    if (row == nullptr) break;
    // A list of flags shorter than the bar is allowed; rows beyond its end count as not taken.
    const bool taken = flags && static_cast<std::size_t>(i) < flags->size() && (*flags)[static_cast<std::size_t>(i)];
    row->gotoAndStop(rowFrame(i, current, taken));
    // Keeps the row's children from being mouse targets, so events name the row itself.
    row->setMouseChildren(false);
    const bool hasGift = giftIds.isArray() && static_cast<std::size_t>(i) < giftIds.size();
    const auto gift = hasGift && registry && registry->giftLoader
                          ? registry->giftLoader->getValue(giftIds[static_cast<std::size_t>(i)].toInt())
                          : nullptr;
    // The template ids start at 1, so row 0 reads template 1, while the gift ids and flags use the
    // row's own index.
    const auto template_ = registry && registry->onlineAwardLoader ? registry->onlineAwardLoader->getValue(i + 1) : nullptr;
    // The frame is already set at this point; a row without its gift or template keeps the skin's
    // own picture and texts.
    if (!gift || !template_) continue;
    // Type 0 shows the first award inside the gift with its count. Other types show the gift
    // itself, with its own picture and name, as a single piece.
    if (template_->share_action_info_type == 0) {
      const auto items = QXAwardUtil::getAwardContent(*gift);
      if (items.empty()) continue;
      setOnlinePicture(row, "loader_award_icon", items.front().source);
      setHtml(row, "txt_award_name", QXUiFunction::boldText(items.front().type));
      setHtml(row, "txt_award_times", "× " + runtime::numberToText(items.front().count));
    } else {
      setOnlinePicture(row, "loader_award_icon",
                 QXGlobalFunction::getDirectoryVersion(QXGlobaldef::DEFAULT_ASSETS_ID, gift->id, QXGlobaldef::ASSET_TYPE_GIF));
      setHtml(row, "txt_award_name", QXUiFunction::boldText(gift->name.value_or("")));
      setHtml(row, "txt_award_times", "× 1");
    }
  }
}

// The flag set here is what onMouseClick tests; the "mc_award" frame alone does not permit a
// claim.
void QXOnlineAwardComponent::onCountedDown() {
  countedDown_ = true;
  Node* skin = mainClip().get();
  setHtml(skin, "txt_online_count_down", "<b>00:00:00</b>");
  if (auto* award = dynamic_cast<Clip*>(onlineFind(skin, "mc_award"))) award->gotoAndStop("frame_able");
  runtime::trace(runtime::LogLevel::Info, "[ui]online award ready");
}

// The order matters. The gift's contents are announced first, then the account takes the new
// values, and only then does CHANGE_NEXT_AWARD_TIME go out, so its listeners read the new wait.
// The close comes last, after all use of members.
void QXOnlineAwardComponent::onReply(const Value& reply) {
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, reply);
  if (account_ != nullptr) {
    account_->onlineAward = reply["onlineAward"];
    account_->currentOnlineId = reply["nextOnlineId"].toInt();
    // The reply gives minutes and the account keeps whole seconds: 5 becomes 300 and 0.5 becomes
    // 30.
    account_->nextAwardTime = runtime::cutInt32(reply["nextAwardTime"].toNumber() * 60);
  }
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CHANGE_NEXT_AWARD_TIME);
  runtime::trace(runtime::LogLevel::Info, "[ui]online award taken, next " + reply["nextOnlineId"].toText());
  QXCompomentManager::close(ComponentType::COMPONENT_ONLINE_AWARD);
}

void QXOnlineAwardComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_ONLINE_AWARD);
  } else if (name == "btn_award") {
    // Nothing to claim before the count-down's end or without a current award.
    if (!countedDown_ || account_ == nullptr || account_->currentOnlineId <= 0) return;
    // Sending does not close the screen; that happens in onReply, so it stays open until an answer
    // comes.
    BattlePanelRequests::send(QXUpwardProtocol::ONLINE_AWARD, Value::object({{"id", account_->currentOnlineId}}));
  }
}
