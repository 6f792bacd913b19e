#pragma once
// The server list named by the configuration's `servicesUrl`: a notice and
// the selectable servers. Selecting a server copies its settings into the
// live configuration.
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/TableSource.h"
#include "launcher/QXServiceConfigInfo.h"

class QXLoadConfig;

class QXServiceConfigFile {
 public:
  // Fetches an address (later, on the loop).
  using UrlFetch = std::function<void(const std::string& url, std::function<void(tables::FetchResult)> done)>;

  // The settings a server's entry replaces in the configuration, in this order.
  static constexpr const char* OVERRIDDEN[] = {"appServer",
                                               "fightServer",
                                               "fightServers",
                                               "fightChannels",
                                               "httpAngentServerURL",
                                               "httpOperationStatisticURL",
                                               "httpBattleReplayServerURL",
                                               "httpBattleReplayPlayerURL",
                                               "httpBattleReplayUploadURL",
                                               "platform"};

  // Starts loading the list at once: servicesUrl + "?version=" + a random
  // number, so that no cached copy is used.
  QXServiceConfigFile(QXLoadConfig& config, UrlFetch fetch);
  QXServiceConfigFile(const QXServiceConfigFile&) = delete;
  QXServiceConfigFile& operator=(const QXServiceConfigFile&) = delete;

  // "configLoadComplete": the whole list is parsed.
  std::function<void()> onConfigLoadComplete;
  // The list could not be fetched or parsed; the text names the address.
  std::function<void(const std::string&)> onError;

  // Reads a list's text; throws QXConfigError when it is not XML.
  void parse(std::string_view text);

  const std::vector<QXServiceConfigInfo>& getServiceList() const { return services_; }
  // The notice without its line feeds (the stored notice becomes that form).
  std::string getNoticeContext();
  const std::string& noticeVersion() const { return noticeVersion_; }
  // Selects the first server with that id and applies its settings; false
  // (and nothing changed) when no entry has it.
  bool setServiceId(int id);

  const std::string& requestedUrl() const { return url_; }

 private:
  QXLoadConfig& config_;
  std::string url_;
  pugi::xml_document document_;
  std::string notice_;
  std::string noticeVersion_;
  std::vector<QXServiceConfigInfo> services_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
