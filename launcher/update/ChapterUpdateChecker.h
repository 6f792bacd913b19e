#pragma once
// The chapters of the adventure and their packs: the local chapter list
// "config/chapterUpdate.xml" against the chapter server's configuration,
// fetched once per run (every 2000 ms until it arrives). A chapter's pack is
// fetched when the player agrees, checked against its signature, unpacked
// into storage and its version recorded in the local list. Errors are
// alerts that only close.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "runtime/Http.h"

namespace runtime {
class Loop;
}
namespace runtime::assets {
class ClassSpace;
}
namespace runtime::display {
class Group;
}
class ProgressBar;

class ChapterUpdateChecker {
 public:
  static constexpr const char* CHAPTER_UPDATE_CONFIG = "config/chapterUpdate.xml";
  static constexpr std::int64_t RETRY_MS = 2000;
  static constexpr const char* NO_CHAPTER = "下载出错，请检查所选关卡";
  static constexpr const char* DOWNLOAD_ERROR = "下载出错，请检查网络或联系客服";
  static constexpr const char* SAVE_ERROR = "保存资源包出错，请检查权限或空间是否足够!";
  static constexpr const char* BUSY = "正在下载其他章节，请稍候";

  struct Services {
    runtime::Loop* loop = nullptr;
    // The client of the fetches; the checker makes its own when none is given.
    runtime::HttpClient* http = nullptr;
    // The bar's skin ("ProgressBarAsset"); without it downloads show no bar.
    std::shared_ptr<const runtime::assets::ClassSpace> skins;
    // A system alert titled "错误" whose one button only closes it.
    std::function<void(const std::string& text)> alert;
    std::function<double()> random;
    std::string publicKey;
  };

  explicit ChapterUpdateChecker(Services services);
  ~ChapterUpdateChecker();

  void loadChapterUpateXML();
  bool chapterOpen(int chapterId) const;
  // Every open chapter of the configuration.
  int getOpenChapterCount() const;
  // Whether the server holds a newer pack of the chapter; sets fileSize then.
  bool chapterUpdate(int chapterId);
  // Fetches, checks and installs the chapter's pack. A second download while
  // one runs is refused with an alert.
  void loadChapterResource(int chapterId);

  double fileSize = 0;
  void setContainer(std::shared_ptr<runtime::display::Group> container) { container_ = std::move(container); }
  bool hasRemoteConfiguration() const { return remote_ != nullptr; }
  bool downloading() const { return loadingChapter_.has_value(); }
  ProgressBar* progressBar() const { return progressBar_.get(); }

 private:
  void fetchConfiguration();
  pugi::xml_node remoteEntry(int chapterId) const;
  pugi::xml_node localEntry(int chapterId) const;
  void onPack(int chapterId, const std::string& version, const runtime::HttpResult& pack,
              const runtime::HttpResult& signature);
  void removeBar();
  bool storeLocalList();

  Services services_;
  std::shared_ptr<pugi::xml_document> local_;
  std::shared_ptr<pugi::xml_document> remote_;
  std::shared_ptr<runtime::display::Group> container_;
  std::shared_ptr<ProgressBar> progressBar_;
  std::optional<int> loadingChapter_;
  runtime::HttpRequest request_;
  std::uint64_t retryTimer_ = 0;
  std::unique_ptr<runtime::HttpClient> ownHttp_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
