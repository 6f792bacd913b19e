#pragma once
// The launcher's update phase: the local update list against the server's,
// the new-application prompt, the update prompt with the total size, every
// missing or newer pack fetched, checked against its signature, unpacked into
// storage and the server's list stored, then the start button (or, when
// nothing was to fetch, an automatic start) ends it with onCheckComplete.
// Every failure opens the error box, whose buttons quit.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "launcher/IUpdateManage.h"
#include "launcher/update/UpdateList.h"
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
class MessageBox;
class ProgressBar;

class UpdateScanner : public IUpdateManage {
 public:
  static constexpr const char* CHECK_ERROR = "版本检测出错，请检查网络或者联系客服";
  static constexpr const char* DOWNLOAD_ERROR = "下载资源出错，请检查网络或者联系客服";
  static constexpr const char* SAVE_PACK_ERROR = "保存资源包出错，请检查权限或空间是否足够!";
  static constexpr const char* SAVE_LIST_ERROR = "保存配置文件出错，请检查权限或空间是否足够!";

  struct Services {
    runtime::Loop* loop = nullptr;
    runtime::HttpClient* http = nullptr;
    const runtime::assets::ClassSpace* skins = nullptr;
    // Ends the application (every box that quits).
    std::function<void()> quit;
    // Opens the new application's address in the system browser.
    std::function<void(const std::string& url, const std::string& listAddress)> openBrowser;
    // 0 up to 1, for the cache breakers.
    std::function<double()> random;
    // The key packs must be signed with (hex); empty refuses every pack.
    std::string publicKey;
  };

  explicit UpdateScanner(Services services);
  ~UpdateScanner() override;

  void start(bool checkUpdates, bool autoStart) override { startScan(checkUpdates, autoStart); }
  void startScan(bool checkUpdates, bool autoStart);
  void destoy() override;
  void closeThis();

  void setContainer(std::shared_ptr<runtime::display::Group> container) { container_ = std::move(container); }
  const std::shared_ptr<runtime::display::Group>& container() const { return container_; }

  // What the player sees: the bar and the box open now (null when none).
  ProgressBar* progressBar() const { return progressBar_.get(); }
  const std::shared_ptr<MessageBox>& openBox() const { return box_; }
  int totalNewPackage() const { return totalNewPackage_; }

 private:
  ProgressBar& bar();
  void fetchServerList(const UpdateList& local);
  void onServerList(const UpdateList& local, const runtime::HttpResult& result);
  void startSteps();
  void download();
  void nextPack();
  void onPackFetched(const UpdateListPack& pack, std::string bytes);
  void packStored();
  void storeList();
  void showBox(const std::string& title, const std::string& content, std::function<void()> yes,
               std::function<void()> no);
  void showError(const std::string& text);
  void hideBox();
  // The bar's counter and percentage, as the player reads them, each time they change.
  void traceBar();
  std::string cacheBreaker() const;

  Services services_;
  std::shared_ptr<runtime::display::Group> container_;
  std::shared_ptr<ProgressBar> progressBar_;
  std::shared_ptr<MessageBox> box_;
  std::optional<UpdateList> remoteXml_;
  std::deque<UpdateListPack> updateList_;
  double fileSize_ = 0;
  bool isAutoLogin_ = false;
  int totalNewPackage_ = 0;
  std::string barTraced_;
  runtime::HttpRequest request_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
