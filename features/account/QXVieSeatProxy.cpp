/*
 * Turns seat messages from the server into a steadily moving number. The constructor registers its
 * listeners and then asks to join; the join answer brings the first figures, starts the timer and
 * adds the listener for later pushes. Answers, pushes and levy hits update the shared figures,
 * from which refresh derives actualValue_ at each tick. close undoes the registrations and also
 * runs from the destructor.
 */
#include "features/account/QXVieSeatProxy.h"

#include "battle/module/BattlePanelRequests.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXRuntimeRandom.h"
#include "core/QXSession.h"
#include "data/QXFormulaUtil.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "platform/QXShareType.h"
#include "runtime/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/display/Tween.h"
#include "runtime/numbers.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiContext.h"

using runtime::amf::Value;
using runtime::display::Tween;

namespace {
// Handlers are registered under this object plus the address of one of these variables, whose
// values are not read. Each registration needs its own variable, since the address tells them
// apart.
const char kJoin = 0, kSeatSync = 0, kSeat = 0;
constexpr std::int32_t PULSE_RUNS = 3;

struct LuckySeat {
  const char* message;
  int share;
};
// Indexed by luckyType - 1 in step with lucky_, so the order matters: type 1 pairs the small share
// with lucky_[0], type 3 the large one with lucky_[2].
constexpr LuckySeat kLucky[3] = {{"sevenLittleprize", QXShareType::VIE_SEAT_SMALL},
                                 {"winning", QXShareType::VIE_SEAT_MIDDLE},
                                 {"awards", QXShareType::VIE_SEAT_LARGE}};

std::int64_t now() { return QXCoreServices::loop().nowMs(); }

// Four elastic runs to 0.8, then one back to 1; each tween's completion holds
// the pulse until the next one starts.
struct LuckyPulse : std::enable_shared_from_this<LuckyPulse> {
  LuckyPulse(runtime::display::Stage& on, const std::shared_ptr<runtime::display::Node>& node)
      : stage(&on), target(node) {}
  // runs is 0, 1, 2 and 3 for the runs to 0.8; at 4 the last tween starts without a completion,
  // which ends the chain. A released node ends it too, as target is weak.
  void next() {
    auto node = target.lock();
    if (!node) return;
    if (runs > PULSE_RUNS) {
      Tween::to(*stage, node, 500, {.scaleX = 1.0, .scaleY = 1.0}, {}, runtime::display::ease::elasticOut);
      return;
    }
    ++runs;
    Tween::to(*stage, node, 500, {.scaleX = 0.8, .scaleY = 0.8}, [self = shared_from_this()] { self->next(); },
              runtime::display::ease::elasticOut);
  }
  runtime::display::Stage* stage;
  std::weak_ptr<runtime::display::Node> target;
  std::int32_t runs = 0;
};
}  // namespace

QXVieSeatProxy::QXVieSeatProxy(runtime::display::TextBox* seatText, runtime::display::TextBox* countText,
                               std::shared_ptr<runtime::display::Node> lucky1,
                               std::shared_ptr<runtime::display::Node> lucky2,
                               std::shared_ptr<runtime::display::Node> lucky3)
    : seatText_(seatText), countText_(countText), lucky_{std::move(lucky1), std::move(lucky2), std::move(lucky3)} {
  MAX_SEAT_NUM = QXFormulaUtil::runFormulaInt("max_castle_num");
  bus_.registerFunction(QXGlobaldef::SILVER_IMPOSE_SEAT_CHANGE, QXFunctionId{this, &kSeat},
                        [this](const QXFunctionArgs& args) { onSeatChange(args.get<Value>(0)); });
  bus_.registerFunction(std::to_string(QXUpwardProtocol::JOIN_SEAT_CHANNEL), QXFunctionId{this, &kJoin},
                        [this](const QXFunctionArgs& args) { onJoin(args.get<Value>(0)); });
  // Created stopped: until the join answer there are no figures to move between, and onJoin starts
  // it.
  timer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), TIMER_DELAY);
  tick_ = timer_->onTimer([this] { refresh(); });
  BattlePanelRequests::send(QXUpwardProtocol::JOIN_SEAT_CHANNEL, Value::object({}));
}

QXVieSeatProxy::~QXVieSeatProxy() { close(); }

void QXVieSeatProxy::close() {
  // The destructor calls this again after an explicit close; the flag keeps the leave request from
  // being sent twice.
  if (closed_) return;
  closed_ = true;
  bus_.close();
  sync_.close();
  tick_.reset();
  if (timer_) timer_->stop();
  timer_.reset();
  BattlePanelRequests::send(QXUpwardProtocol::LEAVE_SEAT_CHANNEL, Value::object({}));
  seatText_ = nullptr;
  countText_ = nullptr;
}

std::string QXVieSeatProxy::seatText(std::int32_t count) {
  // A table without seats must not divide by zero: the count itself shows.
  if (MAX_SEAT_NUM < 1) return std::to_string(static_cast<std::int64_t>(count) + 1);
  // With 999 seats, count 0 shows 1, count 998 shows 999 and count 999 shows 1 again.
  return std::to_string(count % MAX_SEAT_NUM + 1);
}

void QXVieSeatProxy::onJoin(const Value& answer) {
  currentSeatNum_ = answer["current"].toInt();
  dummy_ = answer["dummy"].toInt();
  if (countText_ != nullptr) countText_->setText(std::to_string(answer["count"].toInt()));
  // "next" is the time left in a window already under way: 1000 means that 3000 of the 4000 ms
  // have passed, so refresh starts three quarters along.
  nextTime_ = now() + answer["next"].toInt();
  if (timer_ && !timer_->running()) timer_->start();
  sync_.registerFunction(std::to_string(QXDownwardProtocol::SEAT_COUNT_SYNCHRONIZED), QXFunctionId{this, &kSeatSync},
                         [this](const QXFunctionArgs& args) { onSync(args.get<Value>(0)); });
}

void QXVieSeatProxy::onSync(const Value& push) {
  currentSeatNum_ = push["current"].toInt();
  dummy_ = push["dummy"].toInt();
  if (countText_ != nullptr) countText_->setText(std::to_string(push["count"].toInt()));
  nextTime_ = now() + syncTime;
}

void QXVieSeatProxy::refresh() {
  // Subtracted as doubles, so that distant 32-bit counts cannot overflow. Without a higher target
  // the count rests at currentSeatNum_.
  const double d = static_cast<double>(dummy_) - currentSeatNum_;
  if (d <= 0) {
    actualValue_ = currentSeatNum_;
  } else {
    const double elapsed = static_cast<double>(syncTime - (nextTime_ - now()));
    // From 100 towards 140 with 1000 ms left: 100 + 40 * 3000 / 4000 = 130.
    actualValue_ = runtime::cutInt32(currentSeatNum_ + d * elapsed / static_cast<double>(syncTime));
  }
  // The random draw gates the text alone; actualValue_ is already updated, so a skipped draw loses
  // nothing.
  if (QXRuntimeRandom::random() > 0.4 && seatText_ != nullptr) seatText_->setText(seatText(actualValue_));
}

void QXVieSeatProxy::onSeatChange(const Value& answer) {
  const std::int32_t hit = answer["hitSeat"].toInt();
  // dummy_ and nextTime_ stay, so the next tick moves from the hit seat towards the old target
  // within the running window.
  currentSeatNum_ = hit;
  if (hit > actualValue_ && seatText_ != nullptr) seatText_->setText(seatText(hit));
  const std::int32_t lucky = answer["luckyType"].toInt();
  runtime::trace(runtime::LogLevel::Info, "[ui]levy hit seat " + seatText(hit) + " lucky " + std::to_string(lucky));
  // Other values mean no prize, and the check keeps lucky - 1 within both three-entry arrays.
  if (lucky < 1 || lucky > 3) return;
  pulse(lucky_[lucky - 1]);
  QXScrollMessage::normal(QXCoreServices::localMessage(kLucky[lucky - 1].message));
  if (const auto& platform = QXSession::currentPlatform()) platform->putShare(kLucky[lucky - 1].share);
}

void QXVieSeatProxy::pulse(const std::shared_ptr<runtime::display::Node>& clip) {
  const auto& stage = QXUiContext::current().stage;
  if (!clip || !stage) return;
  // No one else holds the pulse: it lives on through the shared_ptr captured in each tween's
  // completion.
  std::make_shared<LuckyPulse>(*stage, clip)->next();
}
