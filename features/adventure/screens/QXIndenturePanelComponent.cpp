#include "features/adventure/screens/QXIndenturePanelComponent.h"

#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/hud/SkinParts.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;
using SkinParts::field;
using SkinParts::group;

namespace {
constexpr std::int32_t kBlue = 3, kPurple = 4, kGold = 5, kRed = 6;
// The meeting picture is the large form of the default skin's picture.
constexpr std::int32_t kLargePictureOffset = 2000;
}  // namespace

QXIndenturePanelComponent::QXIndenturePanelComponent() { setAssetId(std::string(SKIN)); }

void QXIndenturePanelComponent::openWarriorMeetIndenture(std::int32_t warriorTempId, std::function<void()> closeCallBack) {
  open(WARRIOR_MEET, warriorTempId, std::move(closeCallBack));
}

void QXIndenturePanelComponent::openWarriorFullIndenture(std::int32_t warriorTempId, std::function<void()> closeCallBack) {
  open(WARRIOR_IMPRESSION_FULL, warriorTempId, std::move(closeCallBack));
}

void QXIndenturePanelComponent::open(std::int32_t kind, std::int32_t warriorTempId, std::function<void()> closeCallBack) {
  const bool shown = QXCompomentManager::hasComponent(ComponentType::COMPONENT_INDENTURE);
  auto scene = QXCompomentManager::open<QXIndenturePanelComponent>(
      ComponentType::COMPONENT_INDENTURE, Value::array({Value(kind), Value(0), Value(warriorTempId)}));
  if (!scene) return;
  if (!shown) {
    scene->showType_ = kind;
    scene->warriorId_ = warriorTempId;
    scene->setAssetName(kind == WARRIOR_MEET ? "WarriorMeetIndenturePanel" : "WarriorIndenturePanel");
    runtime::trace(runtime::LogLevel::Info, "[ui]contract popup " + std::to_string(kind) + " for warrior " +
                                                std::to_string(warriorTempId));
  }
  if (closeCallBack) scene->closeCallBacks_.push_back(std::move(closeCallBack));
}

int QXIndenturePanelComponent::warriorTabOf(std::int32_t quality) {
  if (quality == kBlue || quality == kPurple) return 1;
  if (quality == kGold || quality == kRed) return 2;
  return 0;
}

void QXIndenturePanelComponent::loadCompleteHandler() {
  QXBaseComponent::loadCompleteHandler();
  fill();
  QXCompomentManager::adjustComponentPosition(*this);
}

void QXIndenturePanelComponent::fill() {
  const auto& skin = mainClip();
  const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId_);
  if (!skin || !row) return;
  const std::string name = row->name.value_or("");
  // A warrior without a skin row is drawn by its own look.
  std::int32_t look = QXGlobalFunction::getDefaultWarriorAssetsID(warriorId_);
  if (look == 0) look = row->assets_id;
  if (auto* picture = group(*skin, "mc_img"))
    BmdLoader::load(*picture, BitmapDataFactory::getBitmapDataByType(QXGlobaldef::WARRIORS_ASSETS_ID,
                                                                     std::to_string(look + kLargePictureOffset)));
  if (auto* description = field(*skin, "txt_warriorDes")) description->setText(row->description.value_or(""));
  if (showType_ == WARRIOR_MEET) {
    if (auto* title = field(*skin, "txt_warriorName"))
      title->setText(QXCoreServices::localMessage("ersteBegegnung") + name);
    return;
  }
  for (std::string_view part : {"txt_warriorTitle", "txt_warriorName"})
    if (auto* text = field(*skin, part)) text->setText(name);
  if (auto* title = field(*skin, "txt_indentureTitle"))
    title->setText(QXCoreServices::localMessage("memorandumInwriting") + name);
}

void QXIndenturePanelComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_indenture_close") {
    const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, warriorId_);
    const int tab = warriorTabOf(row ? row->quality : 0);
    HudMenu::openScreen(ComponentType::COMPONENT_WARRIOR_NEW, "WarriorComponent",
                        Value::array({Value(tab), Value(warriorId_)}));
    QXCompomentManager::close(ComponentType::COMPONENT_INDENTURE);
    return;
  }
  if (name == "btn_close") QXCompomentManager::close(ComponentType::COMPONENT_INDENTURE);
}

void QXIndenturePanelComponent::closeComponent() {
  QXBaseComponent::closeComponent();
  runtime::trace(runtime::LogLevel::Info, "[ui]contract popup closed");
  if (const auto& skin = mainClip())
    if (auto* picture = group(*skin, "mc_img")) BmdLoader::disposeMovie(*picture);
  auto callbacks = std::move(closeCallBacks_);
  closeCallBacks_.clear();
  if (callbacks.empty()) return;
  // After the registry has let the scene go, so that the next scene can open.
  QXCoreServices::loop().post([callbacks = std::move(callbacks)] {
    for (const auto& callback : callbacks) callback();
  });
}
