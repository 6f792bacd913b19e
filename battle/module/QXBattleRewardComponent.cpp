/*
 * Runs the award screen at the end of a battle: it asks the server for the award, shows the answer
 * and carries out the way on that the player picks. The request goes out once the skin is loaded;
 * the answer returns over the function bus, is held back while the delay flag is set, and
 * otherwise fills one of two panels, with a medal animation first for some fights. The route
 * buttons take the award and wait for it to be applied before the screen moves on. `closing_`,
 * `failed_` and `isOperated_` keep late or repeated callbacks from acting twice.
 */
#include "battle/module/QXBattleRewardComponent.h"

#include <string>

#include "battle/module/BattleMessages.h"
#include "battle/module/BattleRewardSlots.h"
#include "battle/module/BattleSession.h"
#include "battle/module/BattleTaskFinishComponent.h"
#include "battle/module/ExitBattleManager.h"
#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/UIAssetLoader.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/WarriorAttackEffect.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/TextBox.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXLoadingProgressBar.h"
#include "ui/QXScrollMessage.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

namespace {

// Kept in a slot of the current QXContext, so the callbacks belong to that context and not to one
// component.
struct ServicesSlot {
  QXBattleRewardComponent::Services services;
};

void logReward(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[reward]" + text); }

const std::string kAwardKey = std::to_string(QXDownwardProtocol::SHOW_AWARD);
// Its address, not its value, tells the refusal handler apart from this component's other
// registrations.
const char kAwardWaitId = 0;

// Gives null for a null parent, a missing child or a child that is not a group, so callers can
// skip whatever a skin lacks.
Group* groupNamed(const Group* parent, std::string_view name) {
  Node* child = parent ? parent->childByName(name) : nullptr;
  return child ? child->asGroup() : nullptr;
}

// Shows a text in a named text field of the view; it ignores the pointer.
void setText(const Group* parent, std::string_view name, const std::string& text) {
  auto* field = dynamic_cast<TextBox*>(parent ? parent->childByName(name) : nullptr);
  if (field == nullptr) return;
  field->setText(text);
  field->setMouseEnabled(false);
}

std::string decimal(const Value& value) { return std::to_string(value.toInt()); }

}  // namespace

void QXBattleRewardComponent::setServices(Services services) {
  QXContext::current().slot<ServicesSlot>().services = std::move(services);
}

// A callback that was not installed is empty, so each use here tests it before the call.
const QXBattleRewardComponent::Services& QXBattleRewardComponent::services() {
  return QXContext::current().slot<ServicesSlot>().services;
}

// Builds the SHOW_AWARD body. Empty keys are left out altogether, while `boxArray` is sent in
// every case, as three numbers.
Value QXBattleRewardComponent::showAwardRequest(std::int32_t life) {
  Value body = Value::object({});
  if (!BattleSession::fightKey().empty()) body.set("fightKey", Value(BattleSession::fightKey()));
  const auto& awardKey = BattleSession::onlineAwardKey();
  if (awardKey && !awardKey->empty()) body.set("awardKey", Value(*awardKey));
  body.set("life", Value(life));
  const bool notApplied = services().notApplyAward && services().notApplyAward();
  const auto& scene = QXSession::currentScene();
  // The order is gold, silver, copper: one gold and two copper monsters dead give [1, 0, 2]. The
  // zeros stay when the award is not applied, in an auto fight, or when no scene is running.
  Value boxes = Value::array({Value(0), Value(0), Value(0)});
  if (!notApplied && !QXSession::autoFightBattleAwardFlag() && scene) {
    boxes = Value::array({Value(scene->goldMonsterDead), Value(scene->silverMonsterDead),
                          Value(scene->copperMonsterDead)});
  }
  body.set("boxArray", boxes);
  return body;
}

QXBattleRewardComponent::QXBattleRewardComponent() { setAssetId(SKIN_FILE); }

QXBattleRewardComponent::~QXBattleRewardComponent() = default;

void QXBattleRewardComponent::registerCallBacks() {
  // The handlers registered here capture a bare `this`, so they must not outlive the component;
  // closeComponent closes `keys_`. A payload of an unexpected type is ignored.
  keys_.registerFunction(kAwardKey, QXFunctionId{this, &kAwardKey}, [this](const QXFunctionArgs& args) {
    if (args.holds<Value>(0)) onAward(args.get<Value>(0));
  });
  keys_.registerFunction(AUTO_FIGHT_CARTOON_END, QXFunctionId{this, AUTO_FIGHT_CARTOON_END},
                         [this](const QXFunctionArgs&) { onCartoonEnd(); });
  keys_.registerFunction(QXGlobaldef::REPLY_REFUSED, QXFunctionId{this, &kAwardWaitId},
                         [this](const QXFunctionArgs& args) {
                           if (args.holds<std::int32_t>(0)) onRefused(args.get<std::int32_t>(0));
                         });
  // A missing or non-bool argument still counts as an applied award, just without a small-tollgate
  // update.
  keys_.registerFunction(AWARD_APPLIED, QXFunctionId{this, AWARD_APPLIED}, [this](const QXFunctionArgs& args) {
    onAwardApplied(args.holds<bool>(0) && args.get<bool>(0));
  });
}

void QXBattleRewardComponent::takeData() {
  // The data is read once, by whichever comes first, the loaded skin or the cartoon's end. If the
  // cartoon ends first, a second read at load would set `delayFlag_` again, and the award would
  // then wait for an end that has already passed.
  if (dataTaken_) return;
  dataTaken_ = true;
  const Value& screenData = data();
  if (!screenData.isArray()) return;
  // Entry 0 is the lives left, entry 1 whether to hold the award back; a shorter array leaves the
  // fields at their defaults.
  if (screenData.size() > 0) currentLife_ = screenData[0].toInt();
  if (screenData.size() > 1) delayFlag_ = screenData[1].toBool();
}

// The screen data must be taken first, because the request carries `currentLife_`.
void QXBattleRewardComponent::loadCompleteHandler() {
  takeData();
  logReward("asks for the award with " + std::to_string(currentLife_) + " lives");
  BattleMessages::send(QXUpwardProtocol::SHOW_AWARD, showAwardRequest(currentLife_));
  if (runtime::Loop* loop = QXCoreServices::findLoop()) {
    // The loop may fire the timer after the component is gone, so the callback tests this weak
    // pointer before it touches a member.
    std::weak_ptr<QXComponent> self = std::static_pointer_cast<QXComponent>(shared_from_this());
    waitTimer_ = loop->addTimer(AWARD_WAIT_MS, [this, self] {
      if (self.expired()) return;
      // A fired timer is forgotten at once, so closeComponent does not try to cancel it.
      waitTimer_.reset();
      // The main clip is added by showAward, so its absence means that no award has been shown
      // yet.
      if (!mainClip() && !closing_) awardFailed();
    });
  }
  if (auto cartoon = QXCompomentManager::getComponentById(AUTO_FIGHT_CARTOON_ID))
    QXCompomentManager::OpenToFront(*cartoon);
  tollgate_ = tables::lookup(&QXTemplateDataManager::tollgateLoader, BattleSession::currentTollgate());
}

void QXBattleRewardComponent::onAward(const Value& body) {
  if (closing_) return;
  if (delayFlag_) {
    // A further answer during the delay replaces the one held.
    delayData_ = body;
    return;
  }
  showAward(body);
}

void QXBattleRewardComponent::onCartoonEnd() {
  takeData();
  delayFlag_ = false;
  // The exchange empties `delayData_` before the showing, so a second cartoon end finds nothing to
  // show.
  if (delayData_) showAward(*std::exchange(delayData_, std::nullopt));
}

void QXBattleRewardComponent::onRefused(std::int32_t protocolId) {
  if (closing_) return;
  // Once a panel is up, a refused SHOW_AWARD no longer matters.
  if (protocolId == QXDownwardProtocol::SHOW_AWARD && !mainClip()) return awardFailed();
  // The award was not taken: the route may be chosen again.
  if (protocolId == QXDownwardProtocol::TO_AWARD && isOperated_) {
    logReward("award refused; the route buttons work again");
    isOperated_ = false;
  }
}

void QXBattleRewardComponent::awardFailed() {
  // The timeout and a refusal can both lead here; the player gets one alert.
  if (failed_) return;
  failed_ = true;
  QXLoadingProgressBar::close();
  logReward("no award to show");
  std::weak_ptr<QXComponent> self = std::static_pointer_cast<QXComponent>(shared_from_this());
  QXAlert::showGameAlert(QXAlert::SYSTEM_ALERT, QXCoreServices::localMessage("cozyPrompt"),
                         QXCoreServices::localMessage("battleAwardFailed"), [this, self](int) {
                           // The alert can outlast the component, so `expired` has to be tested
                           // before `closing_` is read. If the screen has closed meanwhile, the
                           // answer does not send the player to the main UI.
                           if (self.expired() || closing_) return;
                           leave();
                           if (services().toMainUIModule) services().toMainUIModule();
                         });
}

void QXBattleRewardComponent::showAward(const Value& body) {
  QXLoadingProgressBar::close();
  // A second answer is not shown.
  QXFunctionManager::instance().removeFunction(kAwardKey);
  // The presence of `cardsList` alone picks the panel; its entries are not looked at here.
  const bool cards = body.has("cardsList") && !body["cardsList"].isNullish();
  addMainClipByClsRef(cards ? "PullCardPanel" : "NoCardsAwardPanel");
  if (cards) {
    fillCardsView(body);
  } else {
    fillNoCardsView(body);
  }
  QXCompomentManager::adjustComponentPosition(*this);
  logReward(std::string("shown: ") + (cards ? "cards" : "no cards") + " silver " + decimal(body["addSilver"]) +
            " exp " + decimal(body["addExp"]));
  // A medal needs `isRandom` to be present as a bool and false; without the field none is played.
  // A `medal` below 1 leaves `medal_` as it was.
  if (body["isRandom"].isBool() && !body["isRandom"].toBool()) {
    if (body["medal"].toInt() >= 1) medal_ = body["medal"].toInt();
    playMedal();
  }
  // While the medal plays the main clip is hidden, and onMedalFrame logs "ready" at its end
  // instead.
  if (mainClip()->visible()) logReward("ready");
}

void QXBattleRewardComponent::fillNoCardsView(const Value& body) {
  const Group* view = mainClip().get();
  setText(view, "txt_total_silver", decimal(body["addSilver"]));
  setText(view, "txt_exp", decimal(body["addExp"]));
  setText(view, "txt_piece", decimal(body["fragmengCount"]));
  setText(view, "txt_tollgate_score", std::to_string(WarriorAttackEffect::getAttackEffect()));
  // The star group is hidden first and comes back only for a non-zero full-star bonus, so a bonus
  // of 0 shows neither star nor number.
  if (Group* star = groupNamed(view, "mc_star")) {
    star->setVisible(false);
    star->setMouseEnabled(false);
    setText(star, "txt_extra_silver", "");
    if (const std::int32_t extra = body["fullStarSilver"].toInt(); extra != 0) {
      star->setVisible(true);
      setText(star, "txt_extra_silver", std::to_string(extra));
    }
  }
  // Slot i fills `mc_loader_i` and `txt_award_i`, so the numbering in the skin must run from 0
  // without gaps: the first missing holder ends the loop.
  const auto slots = BattleRewardSlots::fill(body["addGiftGold"].toInt(), body["itemInfoList"]);
  // The skin decides how many slots there are; awards beyond the last one are not shown.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string n = std::to_string(i);
    Group* holder = groupNamed(view, "mc_loader_" + n);
    if (holder == nullptr) {
      logReward("no slot " + n + " in the skin for the rest of the award");
      break;
    }
    // Gold has its own bitmap and no item row. An item id that is not in the table gets no
    // picture, but its text is still written below.
    if (slots[i].gold) {
      BmdLoader::load(*holder, BitmapDataFactory::getBitmapDataByType("defaultImages", "gold"));
    } else if (const auto row = tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, slots[i].itemId)) {
      UIAssetLoader::load(*holder, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ITEM_ASSETS_ID,
                                                                          static_cast<double>(row->assets_id)));
    }
    setText(view, "txt_award_" + n, slots[i].text);
  }
}

void QXBattleRewardComponent::fillCardsView(const Value& body) {
  const Group* view = mainClip().get();
  setText(view, "txt_silverIcon", decimal(body["addSilver"]));
  setText(view, "txt_user_exp", decimal(body["addExp"]));
  if (Group* impression = groupNamed(view, "mc_impression")) {
    if (Group* holder = groupNamed(impression, "mc_loader")) {
      if (const auto row = tables::lookup(&QXTemplateDataManager::itemSundryInfoTemplateLoader, BAODI_ITEM_ID)) {
        UIAssetLoader::load(*holder,
                            QXGlobalFunction::getDirectoryVersion(QXGlobaldef::ITEM_ASSETS_ID,
                                                                  static_cast<double>(row->assets_id),
                                                                  QXGlobaldef::ASSET_TYPE_GIF));
      }
    }
    setText(impression, "txt_num", "x" + decimal(body["baodiCount"]));
  }
  const Value& boxes = body["dbTableBoxArrayByteList"];
  for (std::size_t i = 0; i < 3; ++i) {
    // The conditional yields a temporary copy in both cases, and binding it to the reference keeps
    // it alive for the rest of the loop body. A missing or short list thus falls back to a default
    // value.
    const Value& count = boxes.isArray() && i < boxes.size() ? boxes[i] : Value();
    setText(view, "txt_box_" + std::to_string(i), "X" + count.toText());
  }
}

// Hides the award until the medal is over. If the skin has no such panel, or it is not a clip, the
// award is shown again at once, as no frame handler would ever do it.
void QXBattleRewardComponent::playMedal() {
  mainClip()->setVisible(false);
  auto object = getObject("WinShowMedalPanel");
  medalPanel_ = std::dynamic_pointer_cast<Clip>(object);
  if (!medalPanel_) {
    mainClip()->setVisible(true);
    return;
  }
  addChild(medalPanel_);
  medalPanel_->gotoAndPlay(1);
  medalFrames_ = medalPanel_->on(EventType::EnterFrame, [this](Event&) { onMedalFrame(); });
}

// Runs on every frame in two stages: the panel plays up to its "frame_palyover" label and jumps to
// the medal's frame, then the clip inside plays to "frame_medalOver". The labels must match the
// skin letter for letter.
void QXBattleRewardComponent::onMedalFrame() {
  if (!medalPanel_) return;
  // With `medal_` 3 the panel stops on "frame_medal3".
  if (medalPanel_->currentFrameLabel() == "frame_palyover")
    medalPanel_->gotoAndStop("frame_medal" + std::to_string(medal_));
  // Looked up anew on each frame, since the inner clip may not be on the panel's current frame;
  // until it is, there is nothing to do.
  auto* inner = dynamic_cast<Clip*>(medalPanel_->childByName("mc_medalAnimation"));
  if (inner == nullptr) return;
  // The medal's own animation plays from where it appears (a placed clip is made stopped).
  if (!inner->isPlaying() && inner->currentFrameLabel() != "frame_medalOver") inner->play();
  if (inner->currentFrameLabel() != "frame_medalOver") return;
  // Listening ends before the panel is taken down, so no further frame is handled for it.
  medalFrames_.reset();
  removeChild(*medalPanel_);
  medalPanel_.reset();
  mainClip()->setVisible(true);
  logReward("medal " + std::to_string(medal_) + " shown");
  logReward("ready");
}

void QXBattleRewardComponent::toAward() {
  logReward("takes the award");
  BattleMessages::send(QXUpwardProtocol::TO_AWARD, Value::object({}));
}

void QXBattleRewardComponent::leave() { QXCompomentManager::close(COMPONENT_ID); }

// Close leaves without taking the award. Exit and confirm send TO_AWARD and leave without waiting
// for the outcome; the three route buttons stay open until it is known. After `leave` these
// branches make only static calls and touch no field.
void QXBattleRewardComponent::onMouseClick(Event& event) {
  const std::string name(targetName(event));
  if (name == "btn_close") {
    leave();
  } else if (name == "btn_exit") {
    toAward();
    leave();
    if (services().toMainUIModule) services().toMainUIModule();
  } else if (name == "btn_confirm") {
    toAward();
    leave();
    QXFunctionManager::instance().executeFunction(ExitBattleManager::EXIT_TYPE_VICTORY);
  } else if (name == "btn_tollgate") {
    chooseRoute(1);
  } else if (name == "btn_again") {
    chooseRoute(2);
  } else if (name == "btn_continue") {
    chooseRoute(3);
  }
}

void QXBattleRewardComponent::chooseRoute(std::int32_t route) {
  // One route at a time: a second click is dropped until a refusal or an early end in routeNext
  // clears the flag.
  if (isOperated_) return;
  isOperated_ = true;
  currentSelectOperateType_ = route;
  logReward("route " + std::to_string(route));
  // The award is taken once: a route chosen again (after the chapter download
  // question) goes on at once, as the server refuses a second TO_AWARD.
  if (awardTaken_) {
    routeChosen();
    return;
  }
  toAward();
}

void QXBattleRewardComponent::onAwardApplied(bool smallTollgateUpdate) {
  // With no route pending, the news of an applied award changes nothing here.
  if (!isOperated_ || closing_) return;
  logReward(std::string("award applied") + (smallTollgateUpdate ? ", a small tollgate finished" : ""));
  awardTaken_ = true;
  // The task-finish panel takes over on this path: routeChosen is not called, and `isOperated_`
  // stays set, so the route buttons remain locked.
  if (tollgate_ && tollgate_->interface_show == 1 && smallTollgateUpdate) {
    QXCompomentManager::open<BattleTaskFinishComponent>(BattleTaskFinishComponent::COMPONENT_ID);
    return;
  }
  routeChosen();
}

// Goes on with the stored choice: 1 is the tollgate exit, 2 the same battle again, and anything
// else the next tollgate. The exit is announced on the bus before the screen closes.
void QXBattleRewardComponent::routeChosen() {
  QXFunctionManager& bus = QXFunctionManager::instance();
  if (currentSelectOperateType_ == 1) {
    bus.executeFunction(ExitBattleManager::EXIT_TYPE_TOLLGATE);
    return leave();
  }
  if (currentSelectOperateType_ == 2) {
    bus.executeFunction(ExitBattleManager::EXIT_TYPE_REFRESH_BATTLE);
    return leave();
  }
  routeNext();
}

// Each early return clears `isOperated_`, so the player can pick another route; the award counts
// as taken by then and is not asked for again.
void QXBattleRewardComponent::routeNext() {
  if (services().chaptersKnown && !services().chaptersKnown()) {
    QXScrollMessage::warn(CHAPTERS_UNKNOWN);
    isOperated_ = false;
    return;
  }
  // Without the callback the count is 0. With 3 open chapters, a `finish_chapter` of 2 goes on and
  // one of 3 gets the warning, as does a missing tollgate row.
  const std::int32_t open = services().openChapterCount ? services().openChapterCount() : 0;
  if (!tollgate_ || tollgate_->finish_chapter >= open) {
    QXScrollMessage::warn(ALL_CHALLENGED);
    isOperated_ = false;
    return;
  }
  const auto next = tables::lookup(&QXTemplateDataManager::tollgateLoader, tollgate_->next_tollgate_id);
  // If the next row is not in the table, the bare id is passed on and the download question is
  // skipped, as the chapter is unknown.
  const std::int32_t nextId = next ? next->tollgate_id : tollgate_->next_tollgate_id;
  if (next && services().chapterUpdate) {
    if (const auto size = services().chapterUpdate(next->chapter_id)) {
      const std::int32_t chapter = next->chapter_id;
      // A floating-point size prints with six decimals, so the trailing zeros and then a bare
      // point are cut: "12.500000" becomes "12.5", and "12.000000" becomes "12." and then "12".
      std::string mb = std::to_string(*size);
      mb.erase(mb.find_last_not_of('0') + 1);
      if (!mb.empty() && mb.back() == '.') mb.pop_back();
      QXAlert::showGameAlert(QXAlert::SYSTEM_DIALOG, "友情提示", "您需要下载本章相关资源才能继续游戏！(共" + mb + "M)",
                             [chapter](int answer) {
                               if (answer == QXAlert::YES && services().loadChapterResource)
                                 services().loadChapterResource(chapter);
                             });
      // The question does not hold the screen: its handler captures just the chapter number, and
      // the player picks the route again after the download.
      isOperated_ = false;
      return;
    }
  }
  QXFunctionManager::instance().executeFunction(ExitBattleManager::EXIT_TYPE_NEXT_TOLLGATE, nextId);
  leave();
}

void QXBattleRewardComponent::closeComponent() {
  // A second close must not repeat the steps below, which change the session and may send a
  // message.
  if (closing_) return;
  closing_ = true;
  tollgate_.reset();
  delayData_.reset();
  // Both keys belong to the battle just ended; showAwardRequest leaves out empty ones, so a later
  // request cannot carry them.
  BattleSession::fightKey().clear();
  BattleSession::onlineAwardKey() = std::string();
  medalFrames_.reset();
  // Still set only if the wait has not run out; the callback clears it when it fires.
  if (waitTimer_) {
    if (runtime::Loop* loop = QXCoreServices::findLoop()) loop->cancelTimer(*waitTimer_);
    waitTimer_.reset();
  }
  // showAward has already removed this key if an award was shown; this covers closing before that.
  QXFunctionManager::instance().removeFunction(kAwardKey);
  keys_.close();
  // showAwardRequest reads this flag too, so it has to last until the screen closes. It is cleared
  // here so that the next battle does not count as an auto fight.
  if (QXSession::autoFightBattleAwardFlag()) {
    BattleMessages::send(QXUpwardProtocol::RANDOM_TOLLGATES);
    QXSession::autoFightBattleAwardFlag() = false;
  }
  logReward("closed");
  // The base class closes last, after the timer, handlers and session state of this screen are
  // dealt with.
  QXComponent::closeComponent();
}
