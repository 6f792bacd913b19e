/*
 * Shows one contract scene at a time and queues further requests. Each public opener packs its
 * arguments into a Request; open either shows it or stores it in a queue held by the current
 * context. Once the skin is loaded, the scene is filled from the template tables for a princess or
 * a warrior. Closing posts a task to the loop that runs the request's callback and then calls
 * showNext, which takes the next request from the queue.
 */
#include "features/adventure/screens/QXIndenturePanelComponent.h"

#include <deque>

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/UILoader.h"
#include "features/account/hud/HudMenu.h"
#include "features/adventure/screens/AdventureServices.h"
#include "features/account/QXUserInfo.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Event;
using runtime::display::EventType;
using SkinParts::group;

namespace {
constexpr std::int32_t kBlue = 3, kPurple = 4, kGold = 5, kRed = 6;
// The meeting picture is the large form of the default skin's picture.
constexpr std::int32_t kLargePictureOffset = 2000;

std::string_view skinClassOf(std::int32_t kind) {
  if (kind == QXIndenturePanelComponent::PRINCESS) return "PrincessIndenturePanel";
  return kind == QXIndenturePanelComponent::WARRIOR_MEET ? "WarriorMeetIndenturePanel" : "WarriorIndenturePanel";
}

std::string playerName() {
  const QXUserInfo* account = AdventureServices::current().account;
  return account ? account->userName() : std::string();
}
}  // namespace

// Requests that found a scene shown, in the order they came.
struct IndentureQueue {
  // Each entry is a ready call to open with its own request inside, so the queue needs no
  // knowledge of the kinds.
  std::deque<std::function<void()>> waiting;
};

QXIndenturePanelComponent::QXIndenturePanelComponent() { setAssetId(std::string(SKIN)); }

void QXIndenturePanelComponent::openPrincessIndenture(std::int32_t chapterId) { open({PRINCESS, chapterId, 0, {}}); }

void QXIndenturePanelComponent::openWarriorMeetIndenture(std::int32_t warriorTempId, std::function<void()> closeCallBack) {
  open({WARRIOR_MEET, 0, warriorTempId, std::move(closeCallBack)});
}

void QXIndenturePanelComponent::openWarriorFullIndenture(std::int32_t warriorTempId, std::function<void()> closeCallBack) {
  open({WARRIOR_IMPRESSION_FULL, 0, warriorTempId, std::move(closeCallBack)});
}

std::size_t QXIndenturePanelComponent::waiting() { return QXContext::current().slot<IndentureQueue>().waiting.size(); }

// The registry decides between showing and waiting: while a COMPONENT_INDENTURE is registered, the
// request goes to the back of the queue. A queued request passes through here again when its turn
// comes, so it is tested afresh.
void QXIndenturePanelComponent::open(Request request) {
  if (QXCompomentManager::hasComponent(ComponentType::COMPONENT_INDENTURE)) {
    // The shown scene comes to the front; this one waits for its turn.
    if (const auto shown = QXCompomentManager::getComponentById(ComponentType::COMPONENT_INDENTURE))
      QXCompomentManager::OpenToFront(*shown);
    runtime::trace(runtime::LogLevel::Info, "[ui]contract popup " + std::to_string(request.kind) + " waits its turn");
    QXContext::current().slot<IndentureQueue>().waiting.push_back([request = std::move(request)] { open(request); });
    return;
  }
  auto scene = QXCompomentManager::open<QXIndenturePanelComponent>(
      ComponentType::COMPONENT_INDENTURE,
      Value::array({Value(request.kind), Value(request.chapterId), Value(request.warriorId)}));
  if (!scene) return;
  // The data array carries only the three numbers; the close callback cannot travel in it and is
  // handed over as a member. loadCompleteHandler, the click handler and closeComponent work from
  // these members, not from the data.
  scene->showType_ = request.kind;
  scene->currentChapterId_ = request.chapterId;
  scene->warriorId_ = request.warriorId;
  scene->closeCallBack_ = std::move(request.closeCallBack);
  // The class depends on the kind of request, which is why the constructor sets the asset id
  // alone.
  scene->setAssetName(std::string(skinClassOf(request.kind)));
  runtime::trace(runtime::LogLevel::Info, "[ui]contract popup " + std::to_string(request.kind) + " for " +
                                              (request.kind == PRINCESS ? "chapter " + std::to_string(request.chapterId)
                                                                        : "warrior " + std::to_string(request.warriorId)));
}

// Does nothing while a scene is registered. That scene's own close posts another call, so the
// waiting requests are not forgotten.
void QXIndenturePanelComponent::showNext() {
  auto& waiting = QXContext::current().slot<IndentureQueue>().waiting;
  if (waiting.empty() || QXCompomentManager::hasComponent(ComponentType::COMPONENT_INDENTURE)) return;
  auto next = std::move(waiting.front());
  // The entry leaves the queue before it runs, because it calls open, which may add to the same
  // queue.
  waiting.pop_front();
  next();
}

// Quality 4 gives tab 1, quality 5 gives tab 2; any quality outside 3 to 6, including the 0 used
// for a missing row, gives tab 0.
int QXIndenturePanelComponent::warriorTabOf(std::int32_t quality) {
  if (quality == kBlue || quality == kPurple) return 1;
  if (quality == kGold || quality == kRed) return 2;
  return 0;
}

void QXIndenturePanelComponent::loadCompleteHandler() {
  QXBaseComponent::loadCompleteHandler();
  if (showType_ != WARRIOR_MEET) playOpening();
  if (showType_ == PRINCESS) fillPrincess();
  else fillWarrior();
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXIndenturePanelComponent::playOpening() {
  opening_ = mainClip() ? dynamic_cast<Clip*>(mainClip()->childByName("mc_anim")) : nullptr;
  if (opening_ == nullptr) return;
  // The opening plays over the scene; the scene's buttons keep their clicks.
  SkinParts::quiet(opening_);
  opening_->setVisible(true);
  opening_->gotoAndPlay(1);
  // The clip is watched frame by frame and ended at its last frame, since gotoAndPlay alone would
  // let it run on: a clip of 30 frames is stopped and hidden on reaching frame 30.
  openingFrames_ = opening_->on(EventType::EnterFrame, [this](Event&) {
    if (opening_ != nullptr && opening_->currentFrame() >= opening_->totalFrames()) stopOpening();
  });
}

// Reached from the frame listener and from closeComponent. opening_ becomes null here, so a later
// call finds nothing to stop.
void QXIndenturePanelComponent::stopOpening() {
  openingFrames_.reset();
  if (opening_ == nullptr) return;
  opening_->stop();
  opening_->setVisible(false);
  opening_ = nullptr;
}

void QXIndenturePanelComponent::fillPrincess() {
  const auto& skin = mainClip();
  const auto chapter = tables::lookup(&QXTemplateDataManager::chapterLoader, currentChapterId_);
  // The chapter row names the princess. A missing chapter leaves princess null too, so the one
  // test below covers both rows and chapter can be read after it.
  const auto princess = chapter ? tables::lookup(&QXTemplateDataManager::princessLoader, chapter->princess_id) : nullptr;
  if (!skin || !princess) return;
  for (std::string_view part : {"txt_princessTitle", "txt_princessName"}) SkinParts::setText(*skin, part, princess->name.value_or(""));
  SkinParts::setText(*skin, "txt_chapterName", chapter->name.value_or(""));
  SkinParts::setText(*skin, "txt_userName", playerName());
  if (auto* picture = group(*skin, "mc_img"))
    UILoader::load(*picture, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID,
                                                                   static_cast<double>(princess->huge_assets_id),
                                                                   QXGlobaldef::ASSET_TYPE_GIF));
}

void QXIndenturePanelComponent::fillWarrior() {
  const auto& skin = mainClip();
  const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId_);
  if (!skin || !row) return;
  const std::string name = row->name.value_or("");
  // A warrior without a skin row is drawn by its own look.
  std::int32_t look = QXGlobalFunction::getDefaultWarriorAssetsID(warriorId_);
  if (look == 0) look = row->assets_id;
  // The large picture's id is the look plus the offset: look 150 asks for picture 2150. The battle
  // form requested at the end uses the plain look, 150.
  if (auto* picture = group(*skin, "mc_img"))
    BmdLoader::load(*picture, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                     std::to_string(look + kLargePictureOffset)));
  SkinParts::setText(*skin, "txt_warriorDes", row->description.value_or(""));
  // A meeting needs only the picture, the description and the name with its greeting. The titles,
  // the player's name and the battle form belong to the full impression.
  if (showType_ == WARRIOR_MEET) {
    SkinParts::setText(*skin, "txt_warriorName", QXCoreServices::localMessage("ersteBegegnung") + name);
    return;
  }
  for (std::string_view part : {"txt_warriorTitle", "txt_warriorName"}) SkinParts::setText(*skin, part, name);
  SkinParts::setText(*skin, "txt_indentureTitle", QXCoreServices::localMessage("memorandumInwriting") + name);
  SkinParts::setText(*skin, "txt_userName", playerName());
  QXFunctionManager::instance().executeFunction(
      QXGlobaldef::GET_BATTLE_WARRIOR,
      QXGlobalFunction::getDirectoryVersion(QXGlobaldef::WARRIORS_ASSETS_ID, static_cast<double>(look),
                                            QXGlobaldef::ASSET_TYPE_GIF));
}

void QXIndenturePanelComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_indenture_close") {
    // A princess scene is opened with warrior id 0, so its button skips the warrior screen and
    // only closes.
    if (warriorId_ != 0) {
      const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId_);
      const int tab = warriorTabOf(row ? row->quality : 0);
      HudMenu::openScreen(ComponentType::COMPONENT_WARRIOR_NEW, "WarriorComponent",
                          Value::array({Value(tab), Value(warriorId_)}));
    }
    QXCompomentManager::close(ComponentType::COMPONENT_INDENTURE);
    return;
  }
  if (name == "btn_close") QXCompomentManager::close(ComponentType::COMPONENT_INDENTURE);
}

// Stops the opening while its clip is still part of the scene, then closes and releases the
// picture. The callback is moved out of the member, so a second close cannot run it again, and the
// posted task does not capture this, so it can run after the scene is gone.
void QXIndenturePanelComponent::closeComponent() {
  stopOpening();
  QXBaseComponent::closeComponent();
  runtime::trace(runtime::LogLevel::Info, "[ui]contract popup closed");
  // The picture goes back through the loader that drew it: UILoader for a princess, BmdLoader for
  // a warrior.
  if (const auto& skin = mainClip())
    if (auto* picture = group(*skin, "mc_img")) {
      if (showType_ == PRINCESS) UILoader::load(*picture, "");
      else BmdLoader::disposeMovie(*picture);
    }
  // After the registry has let the scene go, so that the next scene can open.
  QXCoreServices::loop().post([callback = std::exchange(closeCallBack_, nullptr)] {
    // The callback comes first. If it opens a contract scene itself, showNext finds that scene
    // registered and leaves the queue for its close.
    if (callback) callback();
    showNext();
  });
}
