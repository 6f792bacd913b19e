// The dev game server: loopback only, answering from a scenario file.
//   devserver [--port N] [--scenario FILE] [--content DIR] [--tunnel]
//             [--updates DIR [--pack-fault bad-signature|truncated]]
// With --port 0 it picks a free port; the port is always the first line on
// standard output. --tunnel also starts the HTTP tunnel agent on a free
// loopback port, relaying to the game server; its URL is the second line. The log goes to standard error, one line per request and
// reply, secrets redacted. With --content the same port serves the
// content's server list at LIST_PATH over HTTP, each server's appServer port
// written as this server's own, so that a client on any port finds it.
// With --updates the same port serves the update server's lists and signed
// packs from DIR (UpdatePages.h), with the chosen fault in every pack.
// A standard header before asio's: asio picks its handler allocator by what
// the standard library declares, and every file must pick the same one.
#include <cstddef>

#include <asio/signal_set.hpp>
#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "runtime/Files.h"
#include "runtime/GameTimeZone.h"
#include "runtime/Loop.h"
#include "tests/support/TunnelAgent.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/UpdatePages.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: devserver [--port N] [--scenario FILE] [--content DIR] [--tunnel]\n"
               "                 [--updates DIR [--pack-fault bad-signature|truncated]]\n");
}

// The tollgate ids of the content's tollgate table (first column).
std::set<int> contentTollgates(const std::filesystem::path& content) {
  const auto file = content / "rsc/settings/base_data/tollgate_info.txt";
  const std::optional<std::string> text = runtime::readRegularFile(file);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read");
  std::istringstream in(*text);
  std::set<int> ids;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    ids.insert(std::atoi(line.substr(0, line.find('\t')).c_str()));
  }
  return ids;
}

// The demo account's currencies and level as the login gives them.
BattleAwards::Account demoAccount(const DevScenario& scenario) {
  BattleAwards::Account account;
  for (const nlohmann::json& part : scenario.demoAccount().loginParts) {
    if (part.contains("gold")) account.gold = part["gold"].get<std::int32_t>();
    if (part.contains("silver")) account.silver = part["silver"].get<std::int32_t>();
    if (part.contains("exp")) account.exp = part["exp"].get<std::int32_t>();
    if (part.contains("energy")) account.energy = part["energy"].get<std::int32_t>();
    if (part.contains("manorLvl")) account.manorLvl = part["manorLvl"].get<std::int32_t>();
  }
  return account;
}

// The treasure-box monsters of a fight, as the fight-data answer grants them.
std::vector<std::int32_t> boxLimits(const DevScenario& scenario) {
  const auto replies = scenario.replies.find(20005);
  if (replies == scenario.replies.end() || replies->second.empty()) return {};
  const nlohmann::json& body = replies->second.front();
  if (!body.is_object() || !body.contains("boxArray")) return {};
  return body["boxArray"].get<std::vector<std::int32_t>>();
}

constexpr const char* LIST_PATH = "/dastel/serviceConfig/serviceList.xml";

// The content's server list, naming this server's port; read afresh for each
// request, so an edited list is served at once.
std::optional<std::string> serverList(const std::filesystem::path& content, std::uint16_t port) {
  const std::optional<std::string> text = runtime::readRegularFile(content / "config/serviceList.xml");
  if (!text) return std::nullopt;
  pugi::xml_document list;
  if (!list.load_buffer(text->data(), text->size())) return std::nullopt;
  for (const pugi::xml_node service : list.document_element().children("service")) {
    for (const pugi::xml_node config : service.children("config"))
      config.child("appServer").child("port").text().set(static_cast<unsigned>(port));
  }
  std::ostringstream out;
  list.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

double nowSeconds() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

int main(int argc, char** argv) {
  long port = 0;
  std::filesystem::path scenarioFile = QX_DEVSERVER_SCENARIOS "/demo.json";
  std::filesystem::path content;
  bool tunnel = false;
  std::filesystem::path updates;
  std::string packFault;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
      char* end = nullptr;
      port = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) {
        usage();
        return 2;
      }
    } else if (std::strcmp(argv[i], "--scenario") == 0 && hasValue) {
      scenarioFile = argv[++i];
    } else if (std::strcmp(argv[i], "--content") == 0 && hasValue) {
      content = argv[++i];
    } else if (std::strcmp(argv[i], "--updates") == 0 && hasValue) {
      updates = argv[++i];
    } else if (std::strcmp(argv[i], "--pack-fault") == 0 && hasValue) {
      packFault = argv[++i];
    } else if (std::strcmp(argv[i], "--tunnel") == 0) {
      tunnel = true;
    } else {
      usage();
      return 2;
    }
  }
  // The boss windows are times of day of the game's zone, as the client reads them.
  runtime::GameTimeZone::apply("");
  try {
    DevScenario scenario = DevScenario::load(scenarioFile);
    const DevScenario loaded = scenario;
    if (!content.empty()) {
      const auto tollgates = contentTollgates(content);
      for (const auto& [tollgate, key] : scenario.fightKeys) {
        if (!tollgates.count(tollgate))
          throw std::runtime_error("fight key for tollgate " + std::to_string(tollgate) + " not in the content");
      }
    }
    runtime::Loop loop;
    DevServer server(
        loop.io(), std::move(scenario), static_cast<std::uint16_t>(port),
        [](const std::string& line) { std::cerr << "[devserver] " << line << std::endl; }, nowSeconds);
    if (!content.empty()) server.setAwards(BattleAwards::fromContent(content, demoAccount(loaded), boxLimits(loaded)));
    if (!content.empty()) server.setPrincessBook(princess::PrincessBook::fromContent(content));
    if (!content.empty()) server.setAwardBook(awards::AwardBook::fromContent(content));
    if (!content.empty()) server.setLevyBook(levy::LevyBook::fromContent(content));
    if (!content.empty()) server.setActivityBook(activities::ActivityBook::fromContent(content));
    if (!content.empty()) server.setShopBook(eventshop::ShopBook::fromContent(content));
    if (!content.empty()) server.setWishBook(wishpool::WishBook::fromContent(content));
    if (!content.empty()) server.setTaskBook(tasks::TaskBook::fromContent(content));
    if (!content.empty()) server.setAchievementBook(achievements::AchievementBook::fromContent(content));
    if (!content.empty()) server.setAdventure(adventure::AdventureBook::fromContent(content));
    if (!content.empty()) server.setChapterBook(chapterawards::ChapterBook::fromContent(content));
    if (!content.empty()) server.setKnightBook(knight::KnightBook::fromContent(content));
    if (!content.empty()) server.setItemBook(items::ItemBook::fromContent(content));
    if (!content.empty()) server.setBossBook(boss::BossBook::fromContent(content));
    if (!content.empty()) server.setTeamBook(teams::TeamBook::fromContent(content));
    std::optional<UpdatePages> updatePages;
    if (!updates.empty()) updatePages.emplace(updates, server.port(), packFault);
    server.setPages([content, &updatePages, port = server.port()](const std::string& path) -> std::optional<std::string> {
      if (!content.empty() && path == LIST_PATH) return serverList(content, port);
      return updatePages ? updatePages->page(path) : std::nullopt;
    });
    std::cout << server.port() << std::endl;
    std::unique_ptr<testsupport::TunnelAgent> agent;
    if (tunnel) {
      agent = std::make_unique<testsupport::TunnelAgent>();
      std::cout << agent->url() << std::endl;
      std::cerr << "[devserver] tunnel agent at " << agent->url() << std::endl;
    }
    std::cerr << "[devserver] listening on 127.0.0.1:" << server.port() << " with " << scenarioFile.string()
              << std::endl;
    asio::signal_set signals(loop.io(), SIGINT, SIGTERM);
    signals.async_wait([&](const std::error_code& ec, int) {
      if (ec) return;
      std::cerr << "[devserver] stopping" << std::endl;
      server.stop();
      loop.stop();
    });
    loop.run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "devserver: %s\n", e.what());
    return 1;
  }
  return 0;
}
