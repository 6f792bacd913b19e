#pragma once
// An update and chapter server on loopback for the launcher's tests: pages by
// path, packs signed with kSeed, and how often each path was asked for.
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "tools/pack-build/PackBuild.h"

namespace launchertest {

inline const std::string kSeed(64, '3');

// Pages by path, served on loopback from its own thread.
class PackServer {
 public:
  PackServer() {
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      ++hits_[req.path];
      const auto page = pages_.find(req.path);
      if (page == pages_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(page->second, "application/octet-stream");
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~PackServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void put(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    pages_[path] = std::move(bytes);
  }
  void putPack(const std::string& id, const std::string& version, const packbuild::Entries& entries,
               const std::string& kind = "update") {
    const packbuild::BuiltPack built = packbuild::build({kind, id, version}, entries, kSeed);
    put("/packs/" + id + ".pack", built.bytes);
    put("/packs/" + id + ".pack.sig", built.signature);
  }
  int hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::string> pages_;
  std::map<std::string, int> hits_;
};

}  // namespace launchertest
