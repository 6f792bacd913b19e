/*
 * Runs the update phase as a chain of callbacks, with one HTTP request held at a time. startScan
 * loads the local list and fetches the server's; onServerList then asks for a new application,
 * offers the packs or goes straight to startSteps. Each pack is fetched, followed by its
 * signature, then checked and installed before the next begins. When the queue is empty the
 * server's list is stored and startSteps leads to onCheckComplete. Errors end in a box whose two
 * buttons both quit.
 */
#include "launcher/update/UpdateScanner.h"

#include <utility>

#include "launcher/QXAppFile.h"
#include "launcher/update/MessageBox.h"
#include "launcher/update/PackVersion.h"
#include "launcher/update/ProgressBar.h"
#include "launcher/update/UpdatePack.h"
#include "runtime/Log.h"
#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "runtime/numbers.h"

namespace {
void scannerTrace(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[update]" + text); }
}  // namespace

UpdateScanner::UpdateScanner(Services services) : services_(std::move(services)) {}

// The HTTP callbacks capture this as a raw pointer and test a weak_ptr to alive_ before using it.
// The box's handlers capture this too, so the box is taken down here.
UpdateScanner::~UpdateScanner() {
  *alive_ = false;
  request_.cancel();
  MessageBox::hide(box_);
}

// Creates the bar on first use, and again after closeThis has dropped it. Without a container the
// bar is left without a parent.
ProgressBar& UpdateScanner::bar() {
  if (!progressBar_) {
    progressBar_ = std::make_shared<ProgressBar>(*services_.skins);
    // A new bar starts with its start button showing, so it is switched to the progress state
    // first.
    progressBar_->hideStartButton();
    progressBar_->setProgressText("");
    progressBar_->setContentText("");
    if (container_) container_->addChild(progressBar_);
    progressBar_->setPosition((runtime::display::kAppWidth - progressBar_->width()) / 2,
                              (runtime::display::kAppHeight - progressBar_->height()) / 2);
  }
  return *progressBar_;
}

void UpdateScanner::startScan(bool checkUpdates, bool autoStart) {
  // Kept for startSteps, which may run only after several requests have finished.
  isAutoLogin_ = autoStart;
  if (!checkUpdates) {
    startSteps();
    return;
  }
  bar().showCheckVersion();
  // A stored list that a broken write left unreadable gives way to the installed one.
  std::optional<UpdateList> local = UpdateList::parse(QXAppFile::readFile(UpdateList::FILE_NAME));
  if (!local) local = UpdateList::parse(QXAppFile::getTextContent(UpdateList::FILE_NAME));
  if (!local) {
    showError(CHECK_ERROR);
    return;
  }
  fetchServerList(*local);
}

// A changing query keeps caches from answering with an old copy: a random value of 0.5 gives
// "?ver=500". The address it is added to must not already carry a query.
std::string UpdateScanner::cacheBreaker() const {
  return "?ver=" + runtime::numberToText(services_.random() * 1000);
}

// The list is captured by value, because the caller's copy is gone by the time the reply arrives.
void UpdateScanner::fetchServerList(const UpdateList& local) {
  scannerTrace("checking " + local.listAddress());
  std::weak_ptr<bool> alive = alive_;
  request_ = services_.http->get(local.listAddress() + cacheBreaker(),
                                 [this, alive, local](const runtime::HttpResult& result) {
                                   if (alive.expired()) return;
                                   onServerList(local, result);
                                 });
}

void UpdateScanner::onServerList(const UpdateList& local, const runtime::HttpResult& result) {
  if (!result.success()) scannerTrace("server list: " + (result.ok() ? "status " + std::to_string(result.status) : result.error));
  // A failed request and an unreadable list both leave remoteXml_ empty and share one error. A
  // good list stays here until storeList writes it.
  remoteXml_ = result.success() ? UpdateList::parse(result.text()) : std::nullopt;
  if (!remoteXml_) {
    showError(CHECK_ERROR);
    return;
  }
  // The application comes first: when it is outdated no pack is compared or fetched, and both
  // buttons quit, with "yes" opening the package address beforehand.
  if (pack::isNewerVersion(remoteXml_->version(), local.version())) {
    scannerTrace("new application " + remoteXml_->version());
    const std::string url = remoteXml_->url();
    const std::string listAddress = local.listAddress();
    showBox("版本更新", "需要下载最新版本。", [this, url, listAddress] {
      if (!url.empty() && services_.openBrowser) services_.openBrowser(url, listAddress);
      services_.quit();
    }, [this] { services_.quit(); });
    return;
  }
  // Both are reset so that a repeated scan does not add to the earlier total or queue.
  fileSize_ = 0;
  updateList_.clear();
  for (UpdateListPack& pack : local.packsToFetch(*remoteXml_)) {
    // Sizes of 1.5 and 2.25 add up to 3.75, and the prompt then contains "(共3.75M)".
    fileSize_ += pack.size;
    updateList_.push_back(std::move(pack));
  }
  // With nothing to fetch the stored list is left untouched.
  if (updateList_.empty()) {
    startSteps();
    return;
  }
  scannerTrace(std::to_string(updateList_.size()) + " packs to fetch");
  // Declining quits; the game cannot be started from here with outdated packs.
  showBox("更新", "有新版本需要更新" + updatePromptText(fileSize_) + "，是否更新？", [this] {
    hideBox();
    download();
  }, [this] { services_.quit(); });
}

// Automatic and manual starts both pass through the bar's onStartClick, so completion is reported
// along one path.
void UpdateScanner::startSteps() {
  ProgressBar& progress = bar();
  progress.startClick = [this] {
    // Clearing the handler makes it fire once. It is doing this to itself, which works because the
    // bar runs a copy.
    progressBar_->startClick = nullptr;
    scannerTrace("check complete");
    if (onCheckComplete) onCheckComplete();
  };
  if (isAutoLogin_) {
    progress.onStartClick();
  } else {
    progress.showStartButton();
  }
}

void UpdateScanner::download() {
  // Fixed before the queue shrinks, since nextPack works out each pack's number from it.
  totalNewPackage_ = static_cast<int>(updateList_.size());
  bar().hideStartButton();
  nextPack();
}

// The queue must not be empty; download is reached only with packs queued, and packStored checks
// first.
void UpdateScanner::nextPack() {
  // Copied, because pop_front destroys the element.
  const UpdateListPack pack = updateList_.front();
  updateList_.pop_front();
  // Of 3 packs, 2 remain after the first is taken, so the bar shows 3 - 2 = 1 as "1/3".
  const int number = totalNewPackage_ - static_cast<int>(updateList_.size());
  ProgressBar& progress = bar();
  progress.setContentText(std::to_string(number) + "/" + std::to_string(totalNewPackage_));
  // A total of 1 shows "0%"; a total of 0 would blank the text and leave the previous pack's fill
  // in place.
  progress.update(0, 1);
  traceBar();
  scannerTrace("fetching pack " + pack.id + " " + pack.version + " (" + std::to_string(number) + "/" +
        std::to_string(totalNewPackage_) + ")");
  std::weak_ptr<bool> alive = alive_;
  runtime::HttpProgress onProgress = [this, alive](std::uint64_t loaded, std::uint64_t total) {
    // The bar is tested separately, since closeThis can drop it while the scanner lives on.
    if (alive.expired() || !progressBar_) return;
    progressBar_->update(static_cast<double>(loaded), static_cast<double>(total));
    traceBar();
  };
  request_ = services_.http->get(pack.download + cacheBreaker(), [this, alive, pack](const runtime::HttpResult& result) {
    if (alive.expired()) return;
    if (!result.success()) {
      scannerTrace("pack " + pack.id + ": " + (result.ok() ? "status " + std::to_string(result.status) : result.error));
      showError(DOWNLOAD_ERROR);
      return;
    }
    onPackFetched(pack, result.text());
  }, {}, std::move(onProgress));
}

// The pack's bytes move into the callback and wait there until the signature arrives; nothing is
// written to storage before that.
void UpdateScanner::onPackFetched(const UpdateListPack& pack, std::string bytes) {
  std::weak_ptr<bool> alive = alive_;
  request_ = services_.http->get(pack.download + pack::SIGNATURE_SUFFIX + cacheBreaker(),
                                 [this, alive, pack, bytes = std::move(bytes)](const runtime::HttpResult& result) {
    if (alive.expired()) return;
    if (!result.success()) {
      scannerTrace("signature of pack " + pack.id + ": " + (result.ok() ? "status " + std::to_string(result.status) : result.error));
      showError(DOWNLOAD_ERROR);
      return;
    }
    // The identity comes from the server's list, so a pack signed for another id or version does
    // not match. The variable named pack does not hide the namespace, because a name before "::"
    // is not looked up among variables.
    const pack::OpenedPack opened =
        pack::openPack({"update", pack.id, pack.version}, bytes, result.text(), services_.publicKey);
    if (!opened.ok) {
      scannerTrace("pack " + pack.id + " refused: " + opened.error);
      showError(DOWNLOAD_ERROR);
      return;
    }
    // Packs go into storage one by one, but the local list changes only at the end. If a later
    // pack fails, the next scan finds the old versions in the list and queues the earlier ones
    // again.
    if (!pack::installEntries(opened.entries)) {
      scannerTrace("pack " + pack.id + " could not be written");
      showError(SAVE_PACK_ERROR);
      return;
    }
    scannerTrace("pack " + pack.id + " stored: " + std::to_string(opened.entries.size()) + " files");
    packStored();
  });
}

// Progress can arrive many times within one percent, so a line is logged only when the shown text
// changes. The bar must exist when this is called.
void UpdateScanner::traceBar() {
  const std::string shown = progressBar_->contentText() + " " + progressBar_->progressText();
  if (shown == barTraced_) return;
  barTraced_ = shown;
  scannerTrace("bar " + shown);
}

void UpdateScanner::packStored() {
  bar().update(1, 1);
  traceBar();
  if (!updateList_.empty()) {
    nextPack();
    return;
  }
  storeList();
}

void UpdateScanner::storeList() {
  ProgressBar& progress = bar();
  // Written after the last pack is installed, so the stored list never claims a version whose
  // files have not arrived.
  if (!QXAppFile::writeFile(UpdateList::FILE_NAME, remoteXml_->serialise())) {
    progress.showStartButton();
    showError(SAVE_LIST_ERROR);
    return;
  }
  scannerTrace("list stored");
  // After a download the player always presses start.
  isAutoLogin_ = false;
  startSteps();
}

void UpdateScanner::showBox(const std::string& title, const std::string& content, std::function<void()> yes,
                            std::function<void()> no) {
  // Keeps at most one box open by closing the previous one before its replacement is made.
  hideBox();
  box_ = MessageBox::show(*services_.skins, title, content, container_ ? *container_ : static_cast<runtime::display::Group&>(bar()));
  box_->yesClick = std::move(yes);
  box_->noClick = std::move(no);
  scannerTrace("box " + title + "|" + content);
}

void UpdateScanner::hideBox() {
  if (!box_) return;
  // The box may be hiding from inside its own button's click.
  services_.loop->deferRelease(std::shared_ptr<void>(box_));
  // box_ is emptied before the box is hidden, so a nested call to hideBox finds nothing to do. The
  // deferred reference keeps the running click handler and its captures alive.
  MessageBox::hide(std::exchange(box_, nullptr));
}

void UpdateScanner::showError(const std::string& text) {
  const auto quit = [this] {
    hideBox();
    services_.quit();
  };
  showBox("错误", text, quit, quit);
}

// The box goes first, since it sits in either the container or the bar. The container is detached
// from its parent while container_ still holds it, and released last.
void UpdateScanner::destoy() {
  hideBox();
  closeThis();
  if (container_) {
    container_->removeChildren();
    if (runtime::display::Group* parent = container_->parent()) parent->removeChild(*container_);
  }
  container_.reset();
}

void UpdateScanner::closeThis() {
  // The bar is taken out of its parent before the reference is dropped; otherwise the parent would
  // go on showing it.
  if (progressBar_ && progressBar_->parent() != nullptr) progressBar_->parent()->removeChild(*progressBar_);
  progressBar_.reset();
}
