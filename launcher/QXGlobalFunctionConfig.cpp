/*
 * Answers configuration questions about tracing and fight servers. The two fight lookups use maps
 * kept in QXSession, which readFightServers fills together on first need; a lookup made before the
 * configuration is loaded leaves them unset, so a later one tries again.
 */
#include "launcher/QXGlobalFunction.h"
#include "launcher/QXLoadConfig.h"
#include "runtime/numbers.h"

namespace QXGlobalFunction {
namespace {

// pugixml gives an empty string for an absent child, so the conversion never receives a null
// pointer.
std::int32_t intOf(const pugi::xml_node& node, const char* child) {
  return runtime::cutInt32(runtime::textToNumber(node.child(child).text().get()));
}

// Both maps, from the configuration in document order (a later id replaces
// an earlier one), once: when the first of the two lookups finds no map.
void readFightServers() {
  const auto& config = QXSession::xmlConfig();
  if (!config) return;
  QXFightServers servers;
  for (const auto server : config->getConfigInfoByUrl("fightServers").node().children("server"))
    servers[intOf(server, "id")] = QXFightServer{server.child("ip").text().get(), intOf(server, "port")};
  QXFightChannels channels;
  for (const auto channel : config->getConfigInfoByUrl("fightChannels").node().children("channel"))
    channels[intOf(channel, "id")] = intOf(channel, "serverId");
  // The maps are stored only after both are built, and also when the configuration lists no
  // servers, so an empty result is not read again.
  QXSession::fightServers() = std::move(servers);
  QXSession::fightChannels() = std::move(channels);
}

}  // namespace

bool traceGameDataPackage() {
  const auto& config = QXSession::xmlConfig();
  if (!config) return false;
  const QXConfigElement element = config->getConfigInfoByUrl("traceGameDataPackage");
  return element.found() && element.toInt() != 0;
}

std::optional<QXFightServer> getFightServerInfo(std::int32_t serverId) {
  if (!QXSession::fightServers()) readFightServers();
  const auto& servers = QXSession::fightServers();
  if (!servers) return std::nullopt;
  const auto found = servers->find(serverId);
  if (found == servers->end()) return std::nullopt;
  return found->second;
}

std::int32_t getFightServerIdByChannel(std::int32_t channelId) {
  if (!QXSession::fightChannels()) readFightServers();
  const auto& channels = QXSession::fightChannels();
  if (!channels) return 0;
  const auto found = channels->find(channelId);
  // A channel 3 with serverId 7 gives 7; an unlisted channel gives the same 0 as one configured
  // with 0.
  return found != channels->end() ? found->second : 0;
}

}  // namespace QXGlobalFunction
