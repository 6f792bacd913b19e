/*
 * Carries a screen from skin download to removal. loadAsset() resolves the address and starts the
 * loader, assetArrived() stores the class space and lets the subclass build its view, and
 * getObject() creates skin objects from that space. Closing sets closed_, which makes later loader
 * results do nothing, and leaving the stage drops the class space. Plain display objects are held
 * in wrappers, so child calls here must see through them.
 */
#include "ui/QXComponent.h"

#include <optional>
#include <stdexcept>

#include "core/LOGGER.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/display/Stage.h"
#include "templates/QXAssetPreloadTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXLoadingProgressBar.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiTexts.h"

using runtime::display::EventType;

namespace {

// The wrapper a screen puts around a plain display object.
class ChildWrapper final : public UIComponent {};

// Gives no address while the tables are not loaded or when the id has no row. An empty cache
// version is passed on as no version at all.
std::optional<std::string> skinUrl(const std::string& id) {
  auto* tables = QXTemplateDataManager::instance();
  if (tables == nullptr || !tables->preloadLoader || !tables->directoryVersionLoader) return std::nullopt;
  auto row = tables->preloadLoader->getValue(id);
  if (!row) return std::nullopt;
  auto directory = tables->directoryVersionLoader->getValue(QXGlobaldef::MOVIE_ASSETS_ID);
  const std::string& cache = QXSession::cacheVersion();
  return row->getSourceUrl(directory.get(), cache.empty() ? std::nullopt : std::optional<std::string>(cache));
}

}  // namespace

QXComponent::~QXComponent() = default;

void QXComponent::constructed() {
  registerCallBacks();
  removal_ = on(EventType::RemovedFromStage, [this](Event& e) {
    // Filters by target so that only the screen's own removal runs these steps, not one reported
    // for a child.
    if (e.target() == this) onRemovedFromStage(e);
  });
}

std::string_view QXComponent::targetName(const Event& event) {
  return event.target() != nullptr ? std::string_view(event.target()->name()) : std::string_view();
}

// A set assetUrl_ wins over assetId_, which wins over the argument: with assetId_ "a" and id "b",
// "a" is loaded. With all three empty nothing is loaded, so loadCompleteHandler() is not reached
// from here.
void QXComponent::loadAsset(std::string_view id) {
  if (assetId_.empty() && assetUrl_.empty() && id.empty()) return;
  std::optional<std::string> url;
  if (!assetUrl_.empty()) {
    url = assetUrl_;
  } else {
    url = skinUrl(assetId_.empty() ? std::string(id) : assetId_);
  }
  skinName_ = !assetUrl_.empty() ? assetUrl_ : assetId_.empty() ? std::string(id) : assetId_;
  LOGGER_ASSERT(url.has_value() && !url->empty(), "You may not specify a URL path for loading...: " + assetUrl_);

  // The loader callbacks hold the screen weakly, so a running download doesn't keep it alive and a
  // late result finds nothing to call.
  std::weak_ptr<QXComponent> self = std::static_pointer_cast<QXComponent>(shared_from_this());
  auto arrive = [self](std::shared_ptr<Node> root, runtime::assets::ClassSpace* space, const std::any*) {
    if (auto screen = self.lock()) screen->assetArrived(std::move(root), space);
  };
  auto fail = [self] {
    if (auto screen = self.lock(); screen && !screen->closed_) screen->loadErrorHandler();
  };
  if (loadingBarFlag_) {
    showWaitingBar(true);
    auto progress = [self](std::uint64_t loaded, std::uint64_t total) {
      auto screen = self.lock();
      // Progress counts only while this screen holds the shared bar, and a total of 0 is skipped
      // to avoid dividing by it; 50 of 200 bytes gives 0.25.
      if (screen && screen->holdsBar_ && total > 0)
        QXLoadingProgressBar::update(static_cast<double>(loaded) / static_cast<double>(total));
    };
    QXAssetClassLoader::load(*url, arrive, progress, {}, nullptr, fail);
  } else {
    QXAssetClassLoader::load(*url, arrive, {}, {}, nullptr, fail);
  }
}

void QXComponent::assetArrived(std::shared_ptr<Node> root, runtime::assets::ClassSpace* space) {
  if (closed_) return;
  // The bar is shared: any arrival closes it, whoever opened it.
  QXLoadingProgressBar::close();
  holdsBar_ = false;
  // loaded_ and domain_ must be set before loadCompleteHandler(), because building the main clip
  // goes through getObject(), which returns null without them.
  loaded_ = true;
  domain_ = space;
  loadContent_ = std::move(root);
  loadCompleteHandler();
  if (pending_) {
    // Emptied before the call, so a callback that calls getObject() again can store its own
    // request without it being overwritten.
    auto callback = std::exchange(pending_, nullptr);
    auto args = std::exchange(pendingArgs_, {});
    callback(args);
  }
}

void QXComponent::loadErrorHandler() {
  hideWaitBar();
  QXScrollMessage::warn(QXUiTexts::localMessage(QXUiTexts::ASSET_LOAD_FAILED));
  // Holds the screen through its own removal. A registered screen goes through the manager, so its
  // close steps run; one not registered is only taken off the pop-up manager.
  auto self = std::static_pointer_cast<QXComponent>(shared_from_this());
  if (!QXCompomentManager::exist(*self).empty()) {
    QXCompomentManager::clear(*self);
  } else if (stage() != nullptr) {
    stage()->popUpManager().removePopUp(*self);
  }
}

// Needs a non-null domain_, which getObject() checks first. A class missing from the skin throws,
// naming both skin and class.
std::shared_ptr<QXComponent::Node> QXComponent::makeObject(std::string_view className) {
  auto object = domain_->instantiate(className);
  if (!object) {
    throw std::invalid_argument("[QXComponent.getObject] skin " + skinName_ +
                                " has no class " + std::string(className));
  }
  runtime::display::stopClips(*object);
  return object;
}

// Before the skin has arrived this returns null and keeps the callback; afterwards the callback
// runs before the object is returned, so it can't rely on the caller having the object yet. Each
// call replaces the remembered callback and arguments, even when it brings none.
std::shared_ptr<QXComponent::Node> QXComponent::getObject(std::string_view className, ObjectCallback callback,
                                                          std::vector<runtime::amf::Value> args) {
  pending_ = std::move(callback);
  pendingArgs_ = std::move(args);
  if (!loaded_ || domain_ == nullptr) return nullptr;
  auto object = makeObject(className);
  if (pending_) {
    auto run = std::exchange(pending_, nullptr);
    auto runArgs = std::exchange(pendingArgs_, {});
    run(runArgs);
  }
  return object;
}

void QXComponent::showWaitingBar(bool modal) {
  QXLoadingProgressBar::open(modal);
  holdsBar_ = true;
}

void QXComponent::hideWaitBar() {
  holdsBar_ = false;
  QXLoadingProgressBar::close();
}

// closed_ is set first, so an arrival or failure from here on is ignored. The main clip stays in
// place but loses its handlers.
void QXComponent::closeComponent() {
  closed_ = true;
  hideWaitBar();
  data_ = runtime::amf::Value::null();
  removeCallBacks();
  detachMainClip();
}

void QXComponent::detachMainClip() { mainClipHandlers_.clear(); }

// Once domain_ is null, getObject() returns null, so no skin objects can be created after removal.
void QXComponent::removedSteps() {
  removal_.reset();
  domain_ = nullptr;
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CHECK_POP_PANEL);
}

void QXComponent::onRemovedFromStage(Event& /*event*/) {
  removedSteps();
  LOGGER_INFO("[QXComponent.onRemovedFromStage] component removed from stage: ", name());
}

void QXComponent::doRemovedFromStage() { removedSteps(); }

// Has an effect only while the screen is registered, since clear() finds it by its id.
void QXComponent::onMouseClick(Event& event) {
  if (targetName(event) == "btn_close") QXCompomentManager::clear(*this);
}

// Call this only once the skin is loaded: before that getObject() gives null, which fails the clip
// check and throws.
void QXComponent::addMainClipByClsRef(std::string_view className) {
  // The old clip may already be gone, for instance after removeChildren(), hence the index test.
  if (mainClip_ && getChildIndex(*mainClip_) >= 0) {
    detachMainClip();
    removeChild(*mainClip_);
  }
  auto object = getObject(className);
  auto clip = std::dynamic_pointer_cast<runtime::display::Clip>(object);
  if (!clip) throw std::invalid_argument("[QXComponent.addMainClipByClsRef] not a clip class: " + std::string(className));
  mainClip_ = clip;
  addChild(clip);
  // Also drops handlers of an old clip that was no longer a child and so skipped the detach above.
  mainClipHandlers_.clear();
  // A hook may close the screen; it stays alive until the hook returns.
  auto hook = [this](void (QXComponent::*method)(Event&)) {
    return [this, method](Event& e) {
      auto keep = shared_from_this();
      (this->*method)(e);
    };
  };
  mainClipHandlers_.push_back(clip->on(EventType::Click, hook(&QXComponent::onMouseClick)));
  mainClipHandlers_.push_back(clip->on(EventType::MouseOver, hook(&QXComponent::onMouseOver)));
  mainClipHandlers_.push_back(clip->on(EventType::MouseOut, hook(&QXComponent::onMouseOut)));
  mainClipHandlers_.push_back(clip->on(EventType::KeyDown, hook(&QXComponent::onKeyboard)));
}

// A UIComponent becomes a direct child; anything else gets its own wrapper, so its parent() is
// that wrapper and not the screen. Null is ignored.
void QXComponent::addChild(std::shared_ptr<Node> object) {
  if (!object) return;
  if (dynamic_cast<UIComponent*>(object.get()) != nullptr) {
    Group::addChild(std::move(object));
    return;
  }
  auto wrapper = std::make_shared<ChildWrapper>();
  wrapper->addChild(std::move(object));
  Group::addChild(std::move(wrapper));
}

// Takes the object out of its wrapper and then drops the wrapper too, so no empty one stays
// behind. An object that belongs elsewhere is left alone.
void QXComponent::removeChild(const Node& object) {
  if (object.parent() == this) {
    Group::removeChild(object);
    return;
  }
  auto* wrapper = dynamic_cast<ChildWrapper*>(object.parent());
  if (wrapper == nullptr || wrapper->parent() != this) return;
  auto keep = wrapper->shared_from_this();
  wrapper->removeChild(object);
  Group::removeChild(*wrapper);
}

// For a wrapped object this is the wrapper's place in the screen: a plain clip added second gives
// 1, though it is child 0 of its wrapper. An object not held by this screen gives -1.
int QXComponent::getChildIndex(const Node& object) const {
  if (object.parent() == this) return childIndex(object);
  const auto* wrapper = dynamic_cast<const ChildWrapper*>(object.parent());
  if (wrapper == nullptr || wrapper->parent() != this) return -1;
  return childIndex(*wrapper);
}
