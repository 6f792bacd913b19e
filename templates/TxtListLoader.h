#pragma once
// Fills the table registry at start-up: the twelve resource-version tables,
// then the base tables, as plain files or from two packed archives. Reports
// progress texts for the loading screen and completes once; a table or an
// archive that cannot be loaded ends the sequence with an error naming it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/TableSource.h"
#include "runtime/Loop.h"
#include "templates/TxtLoadInfo.h"

class QXTemplateDataManager;

// The two switches of the configuration, which the start-up reads for us
// (the configuration reader belongs to a higher layer).
struct TxtListSettings {
  int loadZIPAssetsVersionDataConfig = 0;  // 1: resource-version tables from their archive
  int loadZIPDataConfig = 0;               // 1: base tables from their archive
};

class TxtListLoader {
 public:
  static constexpr const char* ASSETS_VERSION_ARCHIVE = "rsc/settings/assets_version_data";
  static constexpr const char* GAME_DATA_ARCHIVE = "rsc/settings/game_data";
  static constexpr const char* RES_VERSION_DIR = "rsc/settings/res_version_data/";
  static constexpr const char* BASE_DATA_DIR = "rsc/settings/base_data/";
  static constexpr std::int64_t BASE_TABLE_PACING_MS = 70;

  TxtListLoader(QXTemplateDataManager& registry, tables::TableSource& source, runtime::Loop& loop,
                TxtListSettings settings);
  ~TxtListLoader();
  TxtListLoader(const TxtListLoader&) = delete;
  TxtListLoader& operator=(const TxtListLoader&) = delete;

  // The listener: progress ("dataChanged") with its text, the one completion,
  // and the error that ends the sequence instead (the text names the file).
  // A listener that drops this loader from a notification hands it to
  // Loop::deferRelease, as every owner released during an event does.
  std::function<void(const std::string&)> onDataChanged;
  std::function<void()> onComplete;
  std::function<void(const std::string&)> onError;

  // Starts the whole sequence; expects localMessageLoader to be loaded.
  void loadTxtList();

  // Base tables expected and arrived; equal and not 0 once all have arrived.
  int loadBaseDataTXTCount = 0;
  int baseDataTxtCount = 0;

  int loadVersionTxtCount() const { return loadVersionTxtCount_; }
  int resVersionTxtCount() const { return resVersionTxtCount_; }

 private:
  void loadResVersionTxts();
  void onResVersionTxtLoaded();
  void loadTxts();
  void doLoadTxts();
  void onTxtLoaded();
  void nextLoadTxt();
  void onTxtNotZipLoaded();
  void createBaseFromArchive(std::size_t index);

  // Checks that an archive holds exactly the files of its list.
  bool checkArchive(const tables::TableArchive& archive, std::span<const tables::TxtLoadInfo> list,
                    const char* path);
  tables::TextLoaderBase::ErrorCallback tableError(std::string_view file);
  void fail(const std::string& message);
  void progress(const std::string& text);
  std::string loadTxtDataText() const;
  void complete();
  // Wraps a callback so that it does nothing once this loader is gone or has ended.
  template <class Fn>
  auto guarded(Fn fn);

  QXTemplateDataManager& registry_;
  tables::TableSource& source_;
  runtime::Loop& loop_;
  TxtListSettings settings_;

  std::shared_ptr<const tables::TableArchive> decompressVersionFile;
  std::shared_ptr<const tables::TableArchive> decompressFile;
  runtime::Loop::TimerId timeId = 0;
  int loadVersionTxtCount_ = 0;
  int resVersionTxtCount_ = 0;
  bool ended_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
