/*
 * Compares the local chapter list with the server's and installs newer packs. loadChapterUpateXML
 * reads the local list and starts the fetch of the remote one; until that is there, chapters count
 * as closed and no download starts. loadChapterResource fetches a pack and then its signature, and
 * onPack checks, installs and records it. The callbacks hold a weak pointer to alive_, so they do
 * nothing once the checker is gone.
 */
#include "launcher/update/ChapterUpdateChecker.h"

#include <cmath>
#include <sstream>

#include "launcher/QXAppFile.h"
#include "launcher/update/PackVersion.h"
#include "launcher/update/ProgressBar.h"
#include "launcher/update/UpdatePack.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/display/Group.h"
#include "runtime/numbers.h"
#include "runtime/xml.h"

namespace {

void trace(const std::string& text) { runtime::trace(runtime::LogLevel::Info, "[chapter]" + text); }

// Turns a parse error into null, so callers test the pointer instead of catching.
std::shared_ptr<pugi::xml_document> parsed(std::string_view text) {
  try {
    return std::make_shared<pugi::xml_document>(runtime::xml::parse(text));
  } catch (const runtime::xml::Error&) {
    return nullptr;
  }
}

// The first entry with the id wins, and a missing list or id gives an empty node. The node points
// into the document, so it is valid only while that document is held.
pugi::xml_node chapterOf(const std::shared_ptr<pugi::xml_document>& list, int chapterId) {
  if (!list) return {};
  const std::string id = std::to_string(chapterId);
  for (const pugi::xml_node chapter : list->document_element().children("chapter")) {
    if (id == chapter.attribute("id").value()) return chapter;
  }
  return {};
}

// For results whose success() is false: the HTTP status if ok() holds, else the transport's error
// text.
std::string failure(const runtime::HttpResult& result) {
  return result.ok() ? "status " + std::to_string(result.status) : result.error;
}

}  // namespace

ChapterUpdateChecker::ChapterUpdateChecker(Services services) : services_(std::move(services)) {
  // Without a client the loop must be set, since the checker's own client is built on it.
  if (services_.http == nullptr) {
    ownHttp_ = std::make_unique<runtime::HttpClient>(*services_.loop);
    services_.http = ownHttp_.get();
  }
}

ChapterUpdateChecker::~ChapterUpdateChecker() {
  *alive_ = false;
  request_.cancel();
  // Zero stands for no waiting timer.
  if (retryTimer_ != 0) services_.loop->cancelTimer(retryTimer_);
  removeBar();
}

void ChapterUpdateChecker::loadChapterUpateXML() {
  local_ = parsed(QXAppFile::readFile(CHAPTER_UPDATE_CONFIG));
  // A stored list that a broken write left unreadable gives way to the installed one.
  if (!local_) local_ = parsed(QXAppFile::getTextContent(CHAPTER_UPDATE_CONFIG));
  if (!local_) {
    trace("no readable chapter list");
    return;
  }
  fetchConfiguration();
}

void ChapterUpdateChecker::fetchConfiguration() {
  // The timer that led here has fired, so the destructor must not cancel its id.
  retryTimer_ = 0;
  const std::string address = local_->document_element().attribute("configPath").value();
  std::weak_ptr<bool> alive = alive_;
  // The random query changes the address from try to try, so a cache keyed by address does not
  // answer with an old list.
  request_ = services_.http->get(address + "?" + runtime::numberToText(services_.random()),
                                 [this, alive](const runtime::HttpResult& result) {
    if (alive.expired()) return;
    if (!result.success()) {
      trace("configuration not fetched (" + failure(result) + "); again in 2000 ms");
      retryTimer_ = services_.loop->addTimer(RETRY_MS, [this, alive] {
        if (!alive.expired()) fetchConfiguration();
      });
      return;
    }
    // A configuration that arrives but cannot be parsed is not fetched again: remote_ stays null
    // and the open count is 0.
    remote_ = parsed(result.text());
    trace(remote_ ? "configuration: " + std::to_string(getOpenChapterCount()) + " chapters open"
                  : "configuration unreadable");
  });
}

pugi::xml_node ChapterUpdateChecker::remoteEntry(int chapterId) const { return chapterOf(remote_, chapterId); }
pugi::xml_node ChapterUpdateChecker::localEntry(int chapterId) const { return chapterOf(local_, chapterId); }

bool ChapterUpdateChecker::chapterOpen(int chapterId) const {
  // Only the exact text "1" opens a chapter; an unknown chapter gives an empty node, whose
  // attribute reads as "".
  return std::string_view(remoteEntry(chapterId).attribute("open").value()) == "1";
}

int ChapterUpdateChecker::getOpenChapterCount() const {
  if (!remote_) return 0;
  int count = 0;
  for (const pugi::xml_node chapter : remote_->document_element().children("chapter")) {
    // Nodes compare by identity: of two entries with id 3, the second differs from the one
    // remoteEntry finds and is not counted.
    const int id = runtime::cutInt32(runtime::textToNumber(chapter.attribute("id").value()));
    // Each chapter once, by its first entry.
    if (remoteEntry(id) == chapter && chapterOpen(id)) ++count;
  }
  return count;
}

bool ChapterUpdateChecker::chapterUpdate(int chapterId) {
  const pugi::xml_node remote = remoteEntry(chapterId);
  const pugi::xml_node local = localEntry(chapterId);
  // A chapter has to be in both lists to have an update.
  if (!remote || !local) return false;
  if (pack::compareVersionPart(remote.attribute("version").value(), local.attribute("version").value()) <= 0) {
    return false;
  }
  const double size = runtime::textToNumber(remote.attribute("size").value());
  // A missing, negative or unreadable size becomes 0. When the answer is false, fileSize keeps its
  // earlier value.
  fileSize = std::isfinite(size) && size > 0 ? size : 0;
  return true;
}

void ChapterUpdateChecker::loadChapterResource(int chapterId) {
  const pugi::xml_node remote = remoteEntry(chapterId);
  if (!remote) {
    services_.alert(NO_CHAPTER);
    return;
  }
  if (loadingChapter_) {
    services_.alert(BUSY);
    return;
  }
  // Marks the download as running until onPack clears it, on success and failure alike.
  loadingChapter_ = chapterId;
  if (!progressBar_ && services_.skins) {
    progressBar_ = std::make_shared<ProgressBar>(*services_.skins);
    progressBar_->hideStartButton();
    progressBar_->setProgressText("");
    progressBar_->setContentText("");
    progressBar_->setPosition(-400, -240);
    // Without a container the bar exists but is not shown, which is why removeBar checks for a
    // parent.
    if (container_) container_->addChild(progressBar_);
  }
  // Copied out as strings, because the callbacks run later and should not depend on nodes of
  // remote_.
  const std::string url = remote.attribute("resUrl").value();
  const std::string version = remote.attribute("version").value();
  trace("fetching chapter " + std::to_string(chapterId) + " " + version);
  std::weak_ptr<bool> alive = alive_;
  runtime::HttpProgress progress = [this, alive](std::uint64_t loaded, std::uint64_t total) {
    if (!alive.expired() && progressBar_) progressBar_->update(static_cast<double>(loaded), static_cast<double>(total));
  };
  request_ = services_.http->get(url, [this, alive, chapterId, version, url](const runtime::HttpResult& pack) {
    if (alive.expired()) return;
    if (!pack.success()) {
      // No signature is asked for when the pack itself failed; onPack reports the pack's error
      // first.
      onPack(chapterId, version, pack, {});
      return;
    }
    request_ = services_.http->get(url + pack::SIGNATURE_SUFFIX, [this, alive, chapterId, version, pack](
                                                                     const runtime::HttpResult& signature) {
      if (!alive.expired()) onPack(chapterId, version, pack, signature);
    });
  }, {}, std::move(progress));
}

void ChapterUpdateChecker::onPack(int chapterId, const std::string& version, const runtime::HttpResult& pack,
                                  const runtime::HttpResult& signature) {
  // Cleared before any alert below, so the checker is free for another download whatever the
  // outcome.
  loadingChapter_.reset();
  removeBar();
  if (!pack.success() || !signature.success()) {
    trace("chapter " + std::to_string(chapterId) + " not fetched: " + failure(pack.success() ? signature : pack));
    services_.alert(DOWNLOAD_ERROR);
    return;
  }
  // Kind, chapter id and version go into the check along with the pack, its signature and the
  // public key; nothing is installed unless it passes.
  const pack::OpenedPack opened =
      pack::openPack({"chapter", std::to_string(chapterId), version}, pack.text(), signature.text(), services_.publicKey);
  if (!opened.ok) {
    trace("chapter " + std::to_string(chapterId) + " refused: " + opened.error);
    services_.alert(DOWNLOAD_ERROR);
    return;
  }
  // Files come before the version: if installing fails, the list keeps the old version and
  // chapterUpdate still offers the pack.
  if (!pack::installEntries(opened.entries)) {
    services_.alert(SAVE_ERROR);
    return;
  }
  pugi::xml_node local = localEntry(chapterId);
  if (local) {
    // set_value has no effect on a missing attribute, so it is added first.
    if (!local.attribute("version")) local.append_attribute("version");
    local.attribute("version").set_value(version.c_str());
  }
  // The chapter counts as stored once its files and its version are both written.
  if (!storeLocalList()) return;
  trace("chapter " + std::to_string(chapterId) + " stored: " + std::to_string(opened.entries.size()) + " files");
}

bool ChapterUpdateChecker::storeLocalList() {
  std::ostringstream out;
  out << R"(<?xml version="1.0" encoding="UTF-8"?>)" << "\n";
  // Writes the whole list, not just the changed chapter, so the other entries and configPath are
  // kept.
  local_->document_element().print(out, "  ", pugi::format_default, pugi::encoding_utf8);
  if (QXAppFile::writeFile(CHAPTER_UPDATE_CONFIG, out.str())) return true;
  services_.alert(SAVE_ERROR);
  return false;
}

void ChapterUpdateChecker::removeBar() {
  if (progressBar_ && progressBar_->parent() != nullptr) progressBar_->parent()->removeChild(*progressBar_);
  progressBar_.reset();
}
