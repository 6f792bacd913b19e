/*
 * Runs the start-up loading as a chain of callbacks: the resource-version tables, then the base
 * tables, with complete or fail at the end. Each stage counts arrivals against an expected number
 * and moves on when the two are equal. Plain files are requested in one loop, while base tables
 * from the archive are created one by one with a timer between them. Callbacks handed out go
 * through guarded, and both endings set ended_, so late arrivals have no effect.
 */
#include "templates/TxtListLoader.h"

#include <utility>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "templates/QXTemplateDataManager.h"

namespace {
constexpr const char* kLoadTxtData = "loadTxtData";

std::string failureText(std::string_view file, std::string_view reason) {
  return "数据加载失败：" + std::string(file) + "（" + std::string(reason) + "）";
}
}  // namespace

TxtListLoader::TxtListLoader(QXTemplateDataManager& registry, tables::TableSource& source, runtime::Loop& loop,
                             TxtListSettings settings)
    : registry_(registry), source_(source), loop_(loop), settings_(settings) {}

TxtListLoader::~TxtListLoader() {
  if (timeId) loop_.cancelTimer(timeId);
}

// The weak pointer is tested first: it expires with the loader's alive_ member, and ended_ can be
// read through this only while the loader exists.
template <class Fn>
auto TxtListLoader::guarded(Fn fn) {
  return [this, alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](auto&&... args) {
    if (alive.expired() || ended_) return;
    fn(std::forward<decltype(args)>(args)...);
  };
}

void TxtListLoader::loadTxtList() {
  if (settings_.loadZIPAssetsVersionDataConfig == 1) {
    source_.openArchive(
        ASSETS_VERSION_ARCHIVE, guarded([this](std::shared_ptr<const tables::TableArchive> archive) {
          decompressVersionFile = std::move(archive);
          loadResVersionTxts();
        }),
        guarded([this](const std::string& reason) { fail(failureText(ASSETS_VERSION_ARCHIVE, reason)); }));
  } else {
    loadResVersionTxts();
  }
  // Before any table has arrived: its handler reads local messages only.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::INIT_TOLLGATE_DIFFICULTY);
}

void TxtListLoader::loadResVersionTxts() {
  progress("loading...");
  const auto list = tables::resourceVersionList();
  if (decompressVersionFile) {
    if (!checkArchive(*decompressVersionFile, list, ASSETS_VERSION_ARCHIVE)) return;
    // Set before the loop because a table made from bytes completes inside create, and the last
    // one starts loadTxts from there.
    loadVersionTxtCount_ = decompressVersionFile->entryCount();
    for (const auto& info : list) {
      // A table that fails inside create makes fail release the archive, which the next round
      // would dereference.
      if (ended_) return;
      info.create(registry_, tables::TableBytes{*decompressVersionFile->entry(info.txtName)},
                  guarded([this] { onResVersionTxtLoaded(); }), tableError(info.txtName));
    }
  } else {
    for (const auto& info : list) {
      ++loadVersionTxtCount_;
      info.create(registry_,
                  tables::FileOrigin{&source_, RES_VERSION_DIR + std::string(info.txtName) + "?ver=" +
                                                   QXSession::gameVersion()},
                  guarded([this] { onResVersionTxtLoaded(); }), tableError(info.txtName));
    }
  }
}

void TxtListLoader::onResVersionTxtLoaded() {
  ++resVersionTxtCount_;
  if (resVersionTxtCount_ == loadVersionTxtCount_) loadTxts();
}

void TxtListLoader::loadTxts() {
  progress(loadTxtDataText());
  if (settings_.loadZIPDataConfig == 1) {
    source_.openArchive(
        GAME_DATA_ARCHIVE, guarded([this](std::shared_ptr<const tables::TableArchive> archive) {
          decompressFile = std::move(archive);
          if (!checkArchive(*decompressFile, tables::baseList(), GAME_DATA_ARCHIVE)) return;
          loadBaseDataTXTCount = decompressFile->entryCount();
          doLoadTxts();
        }),
        guarded([this](const std::string& reason) { fail(failureText(GAME_DATA_ARCHIVE, reason)); }));
    return;
  }
  baseDataTxtCount = 0;
  const auto list = tables::baseList();
  // The full number is known before the first create, so however early a table arrives, it is
  // compared with the whole list.
  loadBaseDataTXTCount = static_cast<int>(list.size());
  for (const auto& info : list) {
    info.create(registry_, tables::FileOrigin{&source_, BASE_DATA_DIR + std::string(info.txtName)},
                guarded([this] { onTxtNotZipLoaded(); }), tableError(info.txtName));
  }
}

void TxtListLoader::doLoadTxts() { createBaseFromArchive(0); }

// Needs a successful checkArchive first: it proves that the entry dereferenced here exists and
// that counts up to entryCount stay within baseList.
void TxtListLoader::createBaseFromArchive(std::size_t index) {
  const auto& info = tables::baseList()[index];
  info.create(registry_, tables::TableBytes{*decompressFile->entry(info.txtName)}, guarded([this] { onTxtLoaded(); }),
              tableError(info.txtName));
}

void TxtListLoader::onTxtLoaded() {
  ++baseDataTxtCount;
  progress(loadTxtDataText() + "(" + std::to_string(baseDataTxtCount) + "/" + std::to_string(loadBaseDataTXTCount) +
           ")");
  // One base table per event, 70 ms apart.
  timeId = loop_.addTimer(BASE_TABLE_PACING_MS, guarded([this] {
                            timeId = 0;
                            nextLoadTxt();
                          }));
}

void TxtListLoader::nextLoadTxt() {
  if (baseDataTxtCount == loadBaseDataTXTCount) {
    complete();
    return;
  }
  // The number of arrived tables is also the next index: after table 0 the count is 1, so index 1
  // follows. With 3 tables, a count of 3 completes instead.
  createBaseFromArchive(static_cast<std::size_t>(baseDataTxtCount));
}

void TxtListLoader::onTxtNotZipLoaded() {
  ++baseDataTxtCount;
  if (baseDataTxtCount == loadBaseDataTXTCount) {
    complete();
  } else {
    progress(loadTxtDataText() + "(" + std::to_string(baseDataTxtCount) + "/" +
             std::to_string(loadBaseDataTXTCount) + ")");
  }
}

bool TxtListLoader::checkArchive(const tables::TableArchive& archive, std::span<const tables::TxtLoadInfo> list,
                                 const char* path) {
  // The counts are the archive's entries: anything but exactly the listed
  // files would leave the sequence waiting for ever.
  for (const auto& info : list) {
    if (!archive.entry(info.txtName)) {
      fail(failureText(std::string(path) + "/" + std::string(info.txtName), "not in the archive"));
      return false;
    }
  }
  // Every listed name was found above, so a differing count means entries outside the list.
  if (archive.entryCount() != static_cast<int>(list.size())) {
    fail(failureText(path, "holds " + std::to_string(archive.entryCount()) + " entries, expected " +
                               std::to_string(list.size())));
    return false;
  }
  return true;
}

// The callback keeps only a view of the name, so its text must outlive the load; the names passed
// here come from the static load lists.
tables::TextLoaderBase::ErrorCallback TxtListLoader::tableError(std::string_view file) {
  return guarded([this, file](const std::string& reason) { fail(failureText(file, reason)); });
}

void TxtListLoader::fail(const std::string& message) {
  if (ended_) return;
  // Set before the listener is called, so that of several failing tables only the first is
  // reported.
  ended_ = true;
  // Zeroing the id keeps the destructor from cancelling the same timer again.
  if (timeId) loop_.cancelTimer(std::exchange(timeId, 0));
  decompressVersionFile.reset();
  decompressFile.reset();
  if (onError) onError(message);
}

void TxtListLoader::progress(const std::string& text) {
  if (onDataChanged) onDataChanged(text);
}

std::string TxtListLoader::loadTxtDataText() const {
  // Taken afresh each time: a caller may have changed the shared row.
  if (!registry_.localMessageLoader) return "";
  const auto row = registry_.localMessageLoader->getValue(kLoadTxtData);
  return row ? row->value().value_or("") : "";
}

void TxtListLoader::complete() {
  ended_ = true;
  decompressVersionFile.reset();
  decompressFile.reset();
  if (onComplete) onComplete();
}
