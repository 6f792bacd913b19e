/*
 * Walks the player through the grow awards one row at a time. row_ is the row on display and
 * claiming_ marks a request still waiting for its answer. claim sets the flag, and either
 * onClaimed or onRefused clears it, after which showRow draws the next row or the same one again.
 * A null row_ makes drawing and claiming do nothing.
 */
#include "features/rewards/screens/QXGrowAwardComponent.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfo.h"
#include "features/rewards/GrowAwardRows.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXGrowAwardTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXAwardUtil.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::TextBox;

namespace {
const char kClaimed = 0, kGrowRefused = 0;

// Replaces only the first occurrence: "Level {0}" with "30" becomes "Level 30". A text without the
// mark comes back unchanged.
std::string replaceFirst(std::string text, std::string_view mark, const std::string& with) {
  const auto at = text.find(mark);
  if (at != std::string::npos) text.replace(at, mark.size(), with);
  return text;
}
}  // namespace

QXGrowAwardComponent::QXGrowAwardComponent(QXUserInfo* account) : account_(account) {
  setAssetId(std::string(SKIN_MOVIE));
  setAssetName(std::string(SKIN_CLASS));
}

void QXGrowAwardComponent::registerCallBacks() {
  bus_.registerFunction(std::to_string(QXUpwardProtocol::GROW_AWARD), QXFunctionId{this, &kClaimed},
                        [this](const QXFunctionArgs& args) { onClaimed(args.get<Value>(0)); });
  // Refusals of all requests arrive under this one key with the request number as first argument.
  // The type is checked before the value is read, and other requests' refusals are ignored.
  bus_.registerFunction(QXGlobaldef::REPLY_REFUSED, QXFunctionId{this, &kGrowRefused}, [this](const QXFunctionArgs& args) {
    if (args.holds<std::int32_t>(0) && args.get<std::int32_t>(0) == QXUpwardProtocol::GROW_AWARD) onRefused();
  });
}

void QXGrowAwardComponent::removeCallBacks() {
  bus_.close();
  if (auto* bar = dynamic_cast<Group*>(QXUiFunction::childIn(mainClip().get(), "mc_award_bar")))
    QXAwardUtil::removeMCAwardBar(bar);
  row_.reset();
}

void QXGrowAwardComponent::initializeView() {
  // Missing or empty opening data leaves the row null, and the screen then opens without any award
  // drawn.
  row_ = data().isArray() && data().size() > 0 ? GrowAwardRows::fromValue(data()[0]) : nullptr;
  showRow();
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXGrowAwardComponent::showRow() {
  if (!row_) return;
  const auto& skin = mainClip();
  auto* tip = dynamic_cast<TextBox*>(QXUiFunction::childIn(skin.get(), "txt_tip"));
  // This is the text for a reached level; it is replaced further down when the level is still too
  // low.
  if (tip != nullptr) tip->setText(QXCoreServices::localMessage("currentLvl"));
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto gift = registry && registry->giftLoader ? registry->giftLoader->getValue(row_->gift_id) : nullptr;
  if (auto* bar = dynamic_cast<Group*>(QXUiFunction::childIn(skin.get(), "mc_award_bar")))
    QXAwardUtil::showMCAwardBar(bar, gift.get());
  // The needed level itself counts as reached: with need_lvl 30, level 30 may claim and level 29
  // may not. Without an account nothing is reached.
  const bool reached = account_ != nullptr && row_->need_lvl <= account_->manorLvl;
  if (auto* award = dynamic_cast<Clip*>(QXUiFunction::childIn(skin.get(), "mc_award")))
    award->gotoAndStop(reached ? "frame_able" : "frame_disabled");
  if (!reached && tip != nullptr)
    tip->setText(replaceFirst(QXCoreServices::localMessage("nextTargetLvl"), "{0}", std::to_string(row_->need_lvl)));
  runtime::trace(runtime::LogLevel::Info, "[ui]grow award row " + std::to_string(row_->id) + " level " +
                                              std::to_string(row_->need_lvl) + (reached ? " able" : " disabled"));
}

// Repeats the level test of showRow, so a click that arrives while the button is disabled sends
// nothing. claiming_ blocks a second request until the first is answered.
void QXGrowAwardComponent::claim() {
  if (!row_ || claiming_ || account_ == nullptr || row_->need_lvl > account_->manorLvl) return;
  if (auto* award = dynamic_cast<Clip*>(QXUiFunction::childIn(mainClip().get(), "mc_award")))
    award->gotoAndStop("frame_disabled");
  // The button is disabled before sending, and the result of send becomes the waiting flag. If the
  // request did not go out, no answer will clear the flag, so the row is drawn again at once with
  // its claim.
  claiming_ = BattlePanelRequests::send(QXUpwardProtocol::GROW_AWARD, Value::object({{"id", row_->id}}));
  if (!claiming_) showRow();
}

// An answer that no claim of this screen is waiting for is ignored, so the row cannot advance
// twice.
void QXGrowAwardComponent::onClaimed(const Value& answer) {
  if (!claiming_ || !row_) return;
  claiming_ = false;
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, answer);
  runtime::trace(runtime::LogLevel::Info, "[ui]grow award " + std::to_string(row_->id) + " taken");
  // After row 4 comes row 5. The ids must run without gaps, because a missing id is taken as the
  // end and closes the screen. The reward sync is called first, so showRow compares the next row
  // with the account as it stands after that call.
  row_ = GrowAwardRows::row(row_->id + 1);
  if (!row_) {
    QXCompomentManager::close(ComponentType::COMPONENT_GROW_AWARD);
    return;
  }
  showRow();
}

void QXGrowAwardComponent::onRefused() {
  if (!claiming_) return;
  claiming_ = false;
  showRow();
}

void QXGrowAwardComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  if (targetName(event) == "btn_award") claim();
}
