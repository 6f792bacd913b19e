/*
 * Fetches the server list, parses it into entries and a notice, and writes a chosen entry's
 * settings into the live configuration. The constructor starts the fetch, and its completion calls
 * either onError or onConfigLoadComplete, so the owner has to set these before the fetch
 * completes. The entries keep node handles into document_, which must therefore stay loaded as
 * long as they are used.
 */
#include "launcher/QXServiceConfigFile.h"

#include <algorithm>

#include "launcher/QXLoadConfig.h"
#include "runtime/numbers.h"
#include "runtime/xml.h"

namespace {

std::string elementText(pugi::xml_node node) { return QXConfigElement(node, true).text(); }

// A new number for each object makes the address differ from earlier ones, so a cache does not
// answer with an old list.
double cacheBuster() {
  std::random_device device;
  return std::uniform_real_distribution<double>(0.0, 1.0)(device);
}

}  // namespace

QXServiceConfigFile::QXServiceConfigFile(QXLoadConfig& config, UrlFetch fetch) : config_(config) {
  url_ = config.getConfigInfoByUrl("servicesUrl").text() + "?version=" + runtime::numberToText(cacheBuster());
  fetch(url_, [this, alive = std::weak_ptr<bool>(alive_)](tables::FetchResult result) {
    if (alive.expired()) return;
    if (!result.ok) {
      if (onError) onError("服务器列表读取失败：" + url_ + "（" + result.error + "）");
      return;
    }
    // Turns a parse failure into onError, so the exception does not escape into the fetcher.
    try {
      parse(result.bytes);
    } catch (const std::exception& e) {
      if (onError) onError(e.what());
      return;
    }
    if (onConfigLoadComplete) onConfigLoadComplete();
  });
}

void QXServiceConfigFile::parse(std::string_view text) {
  try {
    document_ = runtime::xml::parse(text);
  } catch (const runtime::xml::Error& e) {
    throw QXConfigError("服务器列表格式错误：" + url_ + "（" + e.what() + "）");
  }
  const pugi::xml_node root = document_.document_element();
  // pugixml gives a null node for a missing element, so a list without a notice yields an empty
  // version.
  const pugi::xml_node notice = root.child("notice");
  noticeVersion_ = notice.attribute("version").as_string("");
  notice_ = elementText(notice);
  services_.clear();
  for (const pugi::xml_node service : root.children("service")) {
    QXServiceConfigInfo info;
    info.id = QXConfigElement(service.child("id"), true).toInt();
    info.status = QXConfigElement(service.child("status"), true).toInt();
    info.type = QXConfigElement(service.child("type"), true).toInt();
    info.area = elementText(service.child("area"));
    info.name = elementText(service.child("name"));
    for (const pugi::xml_node config : service.children("config")) info.serviceConfig.push_back(config);
    services_.push_back(std::move(info));
  }
}

std::string QXServiceConfigFile::getNoticeContext() {
  notice_.erase(std::remove(notice_.begin(), notice_.end(), '\n'), notice_.end());
  return notice_;
}

// Returns false, with the configuration untouched, for an unknown id, an entry without settings or
// a missing configuration document. Only the entry's first config block is applied.
bool QXServiceConfigFile::setServiceId(int id) {
  const auto entry = std::find_if(services_.begin(), services_.end(),
                                  [id](const QXServiceConfigInfo& info) { return info.id == id; });
  if (entry == services_.end() || entry->serviceConfig.empty()) return false;
  const auto document = config_.getXmlDoc();
  if (!document) return false;
  const pugi::xml_node settings = entry->serviceConfig.front();
  pugi::xml_node live = document->document_element();
  for (const char* name : OVERRIDDEN) {
    const pugi::xml_node replacement = settings.child(name);
    if (!replacement) continue;  // a setting the entry lacks stays as configured
    const pugi::xml_node current = live.child(name);
    if (current) {
      // The copy goes in while the old node still marks the place, so the setting keeps its
      // position among its siblings.
      live.insert_copy_before(replacement, current);
      live.remove_child(current);
    } else {
      live.append_copy(replacement);
    }
  }
  config_.setXmlDoc(document);
  return true;
}
