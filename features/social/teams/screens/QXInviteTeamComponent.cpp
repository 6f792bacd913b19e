/*
 * Moves an invitation toast through its phases: a frame callback raises and sinks the skin, and a
 * one-shot timer decides when sinking starts. The inviter and room come from open() while the skin
 * comes from the load, in either order, so both paths call fillTexts(), which does nothing until
 * it has all three. Leaving the stage, by close() or otherwise, ends in onRemovedFromStage, which
 * drops the timer, listeners and data.
 */
#include "features/social/teams/screens/QXInviteTeamComponent.h"

#include <cmath>
#include <limits>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/teams/screens/TeamSkin.h"
#include "network/QXConnectionManager.h"
#include "runtime/Log.h"
#include "runtime/display/Stage.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXUiContext.h"

using runtime::display::EventType;
using runtime::display::Group;
using Registry = QXTemplateDataManager;

namespace {
// Its address, not its value, is paired with `this` to identify the bus registration.
const char kRemove = 0;

bool sessionConnected() {
  const auto& link = QXSession::nonFightConnectionManager();
  return link && link->isConnected();
}
}  // namespace

// An empty function is replaced by the session check, so onClick can call connected_ without
// testing it.
QXInviteTeamComponent::QXInviteTeamComponent(std::function<bool()> connected)
    : connected_(connected ? std::move(connected) : std::function<bool()>(sessionConnected)) {
  setAssetId("InvitePanel");
  setName("InvitePanel");
}

QXInviteTeamComponent::~QXInviteTeamComponent() = default;

void QXInviteTeamComponent::registerCallBacks() {
  bus_.registerFunction(QXGlobaldef::TEAM_REMOVE_INVITE_PANEL, QXFunctionId{this, &kRemove},
                        [this](const QXFunctionArgs&) { close(); });
  listeners_.push_back(on(EventType::Click, [this](Event& event) { onClick(event); }));
  listeners_.push_back(on(EventType::RollOver, [this](Event&) { hover_ = true; }));
  // Leaving during the rise starts the wait early. The arrival at the top then finds that wait
  // running and adds no second one.
  listeners_.push_back(on(EventType::RollOut, [this](Event&) {
    hover_ = false;
    startWait();
  }));
  loadAsset();
}

void QXInviteTeamComponent::open(const std::shared_ptr<QXInviteTeamComponent>& toast, QXUserTeamInfo inviter,
                                 QXRoomInfo room) {
  if (!toast) return;
  auto& popUps = QXUiContext::stageOf().popUpManager();
  popUps.addPopUp(toast, false, runtime::display::PopUpChildList::PopUp);
  popUps.bringToFront(*toast);
  toast->roomInfo_ = std::move(room);
  toast->userTeamInfo_ = std::move(inviter);
  // Without a skin the texts wait for loadCompleteHandler. A toast whose skin is already there is
  // filled here.
  if (toast->skin_) toast->fillTexts();
  runtime::trace(runtime::LogLevel::Info, "[ui]team invitation toast from " + toast->userTeamInfo_->id + " to room " +
                                              std::to_string(toast->roomInfo_->roomId));
}

void QXInviteTeamComponent::close() {
  // The phase is set before the removal, so a repeated call returns here and a load that finishes
  // later shows nothing.
  if (phase_ == Phase::Closed) return;
  phase_ = Phase::Closed;
  frames_.reset();
  if (parent() != nullptr) QXUiContext::stageOf().popUpManager().removePopUp(*this);
}

double QXInviteTeamComponent::skinY() const {
  return skin_ ? skin_->y() : std::numeric_limits<double>::quiet_NaN();
}

void QXInviteTeamComponent::loadCompleteHandler() {
  // The toast may have been closed while its skin was loading. Going on would start a frame
  // callback for a toast that is already gone.
  if (phase_ == Phase::Closed) return;
  skin_ = getObject("InvitePanel");
  if (!skin_) return;
  skin_->setPosition(runtime::display::kAppWidth - RIGHT_INSET, MAX_HEIGHT);
  addChild(skin_);
  // The application container clips the sinking toast at its bottom edge, which
  // lies inside the window (440, 280)-(800, 490) the toast travels in.
  fillTexts();
  phase_ = Phase::Rising;
  frames_ = QXCoreServices::loop().onFrame([this] { onFrame(); });
}

// A warrior missing from the table leaves the avatar untouched, and a missing tollgate gives an
// empty name before the brackets. The names are escaped because they are placed inside markup.
void QXInviteTeamComponent::fillTexts() {
  auto* skin = dynamic_cast<Group*>(skin_.get());
  if (skin == nullptr || !userTeamInfo_ || !roomInfo_) return;
  if (auto* avatar = dynamic_cast<Group*>(TeamSkin::find(*skin, "mc_avatar")))
    if (const auto warrior = tables::lookup(&Registry::warriorLoader, userTeamInfo_->warriorID))
      BmdLoader::load(*avatar, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                     std::to_string(warrior->assets_id)));
  TeamSkin::html(*skin, "txt_name", "<b>" + QXGlobalFunction::escapeHtml(userTeamInfo_->userName) + "</b>");
  const auto tollgate = tables::lookup(&Registry::tollgateLoader, roomInfo_->tollgateId);
  const QXRoomInfoManager* rooms = QXRoomInfoManager::instance();
  const std::string difficulty = rooms ? rooms->getTollgateDifficulty(roomInfo_->difficulty) : std::string();
  TeamSkin::html(*skin, "txt_tollgate_name",
                 "<font color=\"#5a2d13\">" + QXGlobalFunction::escapeHtml(tollgate ? tollgate->name.value_or("") : "") +
                     "</font>[" + QXGlobalFunction::escapeHtml(difficulty) + "]");
}

// From 585 in steps of 9.1 the skin is at 393.9 after 21 frames, still above the 393.5 limit in
// value, and at 384.8 after 22, where it stops. There is no snapping to the limit. Sinking adds
// the same step until 585 is reached, then closes the toast.
void QXInviteTeamComponent::onFrame() {
  if (!skin_) return;
  if (phase_ == Phase::Rising) {
    skin_->setY(skin_->y() - SPEED);
    if (skin_->y() > MIN_HEIGHT) return;
    phase_ = Phase::Shown;
    startWait();
  } else if (phase_ == Phase::Sinking) {
    skin_->setY(skin_->y() + SPEED);
    if (skin_->y() >= MAX_HEIGHT) close();
  }
}

void QXInviteTeamComponent::startWait() {
  // A wait that is set means a timer is running, so calls from the arrival and from the pointer
  // leaving cannot stack.
  if (wait_ || phase_ == Phase::Closed) return;
  wait_ = std::make_shared<Wait>();
  wait_->timer = std::make_unique<runtime::Timer>(QXCoreServices::loop(), WAIT_TIME, 1);
  wait_->done = wait_->timer->onComplete([this] {
    // The timer goes at the end of this event: it is inside its own callback.
    QXCoreServices::loop().deferRelease(std::move(wait_));
    // Left empty so that the next startWait() is not turned away.
    wait_.reset();
    // With the pointer on the toast the phase stays Shown, and the next roll-out starts a full new
    // wait. A timer that ends during the rise has no effect either, since the arrival starts
    // another.
    if (!hover_ && phase_ == Phase::Shown) phase_ = Phase::Sinking;
  });
  wait_->timer->start();
}

void QXInviteTeamComponent::onClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_agree") {
    if (connected_()) {
      // The request has to go out before close(), because leaving the stage clears roomInfo_.
      if (QXRoomInfoManager* rooms = QXRoomInfoManager::instance(); rooms && roomInfo_)
        rooms->sendJoinRoomInfoToServer(*roomInfo_);
    } else {
      QXCoreServices::ui().scrollWarn(QXCoreServices::localMessage("exitTeamHall"));
    }
    close();
  } else if (name == "btn_refuse") {
    close();
  }
}

// Also covers a removal that did not come through close(), hence the phase is set here too.
// Dropping wait_ and frames_ ends the callbacks that capture `this`.
void QXInviteTeamComponent::onRemovedFromStage(Event& event) {
  phase_ = Phase::Closed;
  wait_.reset();
  userTeamInfo_.reset();
  roomInfo_.reset();
  bus_.close();
  listeners_.clear();
  frames_.reset();
  QXComponent::onRemovedFromStage(event);
}
