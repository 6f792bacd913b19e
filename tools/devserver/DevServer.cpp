/*
 * Serves the game protocol on the loopback address, with plain HTTP GET pages on the same port. A
 * connection runs from accept() through read(), which cuts the bytes into frames, to onFrame() and
 * answer(), which picks the login, the fight room, a feature handler or a scripted reply; send()
 * and write() queue what goes back. Account states are created on demand and shared by the
 * handlers, rankings and pushes. A send may drop a client that does not read and remove it from
 * clients_, so a client can be gone after any send.
 */
#include "tools/devserver/DevServer.h"

#include <asio/write.hpp>

#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "security/QXRandomSeed.h"
#include "tools/devserver/Rankings.h"
#include "tools/devserver/Trials.h"
#include "tools/devserver/Arena.h"
#include "tools/devserver/Enhancement.h"
#include "tools/devserver/Chat.h"
#include "tools/devserver/Friends.h"
#include "tools/devserver/Guild.h"
#include "tools/devserver/ItemUse.h"
#include "tools/devserver/Account.h"
#include "tools/devserver/Mail.h"
#include "tools/devserver/Hints.h"
#include "tools/devserver/Levy.h"
#include "tools/devserver/Manor.h"
#include "tools/devserver/Tasks.h"
#include "tools/devserver/RandomAdventure.h"
#include "tools/devserver/RequestRate.h"
#include "tools/devserver/Social.h"
#include "tools/devserver/WarriorCrystal.h"
#include "tools/devserver/WarriorPages.h"
#include "tools/devserver/WarriorTalents.h"
#include "tools/devserver/FirstWarrior.h"
#include "tools/devserver/Meeting.h"
#include "tools/devserver/Summon.h"
#include "tools/devserver/Warriors.h"
#include "tools/devserver/StorePay.h"

namespace amf = runtime::amf;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

namespace {
// Every store login is the demo account's player.
StoreDesk::Player storePlayer(const DevScenario& scenario) {
  const DevScenario::Account& demo = scenario.demoAccount();
  std::string name;
  // Any part of the login answer may carry the name; a later part's "userName" replaces an earlier
  // one, and without one the name stays empty.
  for (const nlohmann::json& part : demo.loginParts)
    if (part.contains("userName") && part["userName"].is_string()) name = part["userName"].get<std::string>();
  return {demo.userid, "vd" + demo.userid, name};
}
}  // namespace

// The state of one connection, owned through clients_. Pending reads and writes hold only a weak
// pointer to it, so a dropped client is not kept alive by them.
struct DevServer::Client {
  int number = 0;
  asio::ip::tcp::socket socket;
  std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(64 * 1024);
  QXFrameReader frames;
  std::optional<QXRandomSeed> protection;  // after LOGIN
  // The write in flight points into the first element's bytes. A deque leaves its elements in
  // place when more are pushed at the back, so queueing during a write is allowed; popping the
  // front is not until that write completes.
  std::deque<serverwire::Bytes> outbox;    // frames not yet written, the first one in flight
  // The sum of the sizes in outbox, the frame in flight included; send() holds it against
  // kMaxQueuedBytes.
  std::size_t queuedBytes = 0;
  // True while an async_write is outstanding. A second one started on the same socket meanwhile
  // could mix the bytes of two frames.
  bool writing = false;
  bool framed = false;      // a game frame arrived: no HTTP on this connection
  std::string httpHead;     // an HTTP request's head as it arrives
  bool closeWhenWritten = false;
  std::string loginUser;    // after a successful LOGIN
  // Set by both kinds of fight key and read by the later FIGHT_INFO; 0 until this connection has
  // been granted one.
  std::int32_t fightTollgate = 0;  // of the last fight key granted
  RequestRate requests;
  explicit Client(asio::io_context& io) : socket(io) {}
};

// Creating the acceptor in the initialiser list binds the port at once and throws when it is
// taken. The store is built from scenario_, not from the parameter, which has been moved from by
// then. The body registers the handlers, sets the clock, makes the fight room when the scenario
// has one, and starts accepting last.
DevServer::DevServer(asio::io_context& io, DevScenario scenario, std::uint16_t port, LogLine log, NowSeconds now,
                     QXProtectionSettings settings)
    : io_(io),
      scenario_(std::move(scenario)),
      log_(std::move(log)),
      now_(std::move(now)),
      settings_(std::move(settings)),
      acceptor_(io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port)),
      acceptRetry_(io),
      store_(storePlayer(scenario_), [] { return std::random_device{}() * 0x100000000ull + std::random_device{}(); }),
      seats_([this] { return nowMs_(); }) {
  account::addHandlers(handlers_);
  manor::addHandlers(handlers_);
  levy::addHandlers(handlers_, seats_, levyBook_);
  activities::addHandlers(handlers_, activityBook_, awardBook_);
  storepay::addHandlers(handlers_, store_);
  princess::addHandlers(handlers_, princessBook_);
  awards::addHandlers(handlers_, awardBook_, [this] { return wallMs(); });
  knight::addHandlers(handlers_, knightBook_);
  // Item and enhancement draws take their numbers from the same generator, so a draw by one
  // changes what the other gets next. The numbers lie in 0 to 1, with 1 excluded.
  items::addHandlers(handlers_, itemBook_, [draws = itemDraws_] {
    return std::uniform_real_distribution<double>(0.0, 1.0)(*draws);
  });
  itemuse::addHandlers(handlers_, itemBook_);
  enhancement::addHandlers(handlers_, itemBook_, [draws = itemDraws_] {
    return std::uniform_real_distribution<double>(0.0, 1.0)(*draws);
  });
  boss::addHandlers(handlers_, bossBook_, [this] { return wallMs(); }, [this] {
    // Collected afresh at each call, so the ranking sees the accounts as they are now.
    // accountState() creates missing states, so players who have never logged in are included.
    std::vector<const AccountState*> all;
    for (const DevScenario::Account& account : scenario_.accounts) all.push_back(&accountState(account));
    return all;
  });
  rankings::addHandlers(handlers_, [this] {
    std::vector<const AccountState*> all;
    for (const DevScenario::Account& account : scenario_.accounts) all.push_back(&accountState(account));
    return all;
  });
  trials::addHandlers(handlers_);
  tasks::addHandlers(handlers_, taskBook_);
  achievements::addHandlers(handlers_, achievementBook_);
  // The gift codes are copied into a map of their own here; a later change of the scenario's codes
  // would not reach the shop.
  eventshop::addHandlers(handlers_, shopBook_, awardBook_,
                         std::make_shared<const std::map<std::string, std::int32_t>>(scenario_.giftCodes),
                         [this] { return wallMs(); });
  wishpool::addHandlers(handlers_, wishBook_, [draws = wishDraws_] {
    return std::uniform_real_distribution<double>(0.0, 1.0)(*draws);
  });
  teamHall_ = std::make_unique<teams::Hall>(
      teamBook_,
      [this](const std::string& userid, std::int32_t id, const amf::Value& body) {
        // The player's connections are copied out before the first send, because a send may drop a
        // client and so change clients_ in the middle of the loop. One player may have several
        // connections, and each gets the push.
        std::vector<std::shared_ptr<Client>> players;
        for (const auto& [number, other] : clients_)
          if (other->loginUser == userid) players.push_back(other);
        for (const auto& player : players) send(*player, id, body);
      },
      [this](const std::string& userid) -> AccountState* {
        const DevScenario::Account* account = scenario_.findAccount(userid);
        return account ? &accountState(*account) : nullptr;
      },
      log_);
  teamDraws_ = std::make_unique<teamdraw::Draws>(
      scenario_.teamDrawCards,
      [this](const std::string& userid, std::int32_t id, const amf::Value& body) {
        std::vector<std::shared_ptr<Client>> players;
        for (const auto& [number, other] : clients_)
          if (other->loginUser == userid) players.push_back(other);
        for (const auto& player : players) send(*player, id, body);
      },
      log_);
  teamDraws_->addHandlers(handlers_);
  // Links the two team features: the hall reports a won fight, and the draws then deal cards to
  // that fight's members.
  teamHall_->setOnWon([this](std::int32_t tollgateId, std::int32_t seats, const std::vector<std::string>& members) {
    teamDraws_->deal(tollgateId, seats, members);
  });
  seats_.watchers = [this] { return static_cast<std::int32_t>(seatWatchers().size()); };
  warriors::addHandlers(handlers_, warriors::contentBannedWords());
  firstwarrior::addHandlers(handlers_, [this](const std::string& asker) {
    std::set<std::string> names;
    for (const DevScenario::Account& other : scenario_.accounts) {
      // The asker is skipped, so the set holds other players' names only, both "userName" and
      // "nickName" where they are strings.
      if (other.userid == asker) continue;
      const AccountState& state = accountState(other);
      for (const char* key : {"userName", "nickName"})
        if (const nlohmann::json name = state.get(key); name.is_string()) names.insert(name.get<std::string>());
    }
    return names;
  }, warriors::contentBannedWords());
  // Summons draw by a generator of their own, seeded so that a run repeats.
  summon::addHandlers(handlers_, [draws = std::make_shared<std::mt19937>(61)] {
    return std::uniform_real_distribution<double>(0.0, 1.0)(*draws);
  });
  meeting::addHandlers(handlers_);
  warriorpages::addHandlers(handlers_, [this] { return nowMs_(); });
  warriorcrystal::addHandlers(handlers_, [this] { return nowMs_(); });
  // Seeded from the random device, so unlike the summons these draws differ from run to run.
  warriortalents::addHandlers(handlers_, [this] { return nowMs_(); }, std::random_device{}());
  social::addHandlers(handlers_, [this](const std::string& userid) -> AccountState* {
    const DevScenario::Account* account = scenario_.findAccount(userid);
    return account ? &accountState(*account) : nullptr;
  });
  {
    const auto byId = [this](const std::string& userid) -> AccountState* {
      const DevScenario::Account* account = scenario_.findAccount(userid);
      return account ? &accountState(*account) : nullptr;
    };
    friends::addHandlers(handlers_, {byId, [this] {
                                       std::vector<AccountState*> all;
                                       for (const DevScenario::Account& account : scenario_.accounts)
                                         all.push_back(&accountState(account));
                                       return all;
                                     }});
    mail::addHandlers(handlers_,
                      {byId,
                       [this](const std::string& name) -> AccountState* {
                         for (const DevScenario::Account& account : scenario_.accounts) {
                           AccountState& state = accountState(account);
                           // Compared as JSON values, so an account whose nickname is missing or
                           // no string never matches. When two accounts share a nickname, the
                           // first in scenario order is returned.
                           if (state.get("nickName") == nlohmann::json(name)) return &state;
                         }
                         return nullptr;
                       }},
                      [this] { return wallMs(); });
  }
  guild::addHandlers(
      handlers_, guild::makeHall(),
      [this](const std::string& userid) -> AccountState* {
        const DevScenario::Account* account = scenario_.findAccount(userid);
        return account ? &accountState(*account) : nullptr;
      },
      [this] { return wallMs(); });
  {
    std::vector<std::string> ids;
    for (const DevScenario::Account& account : scenario_.accounts) ids.push_back(account.userid);
    arena::addHandlers(handlers_, std::make_shared<arena::Arena>(
                                      [this](const std::string& userid) -> AccountState* {
                                        const DevScenario::Account* account = scenario_.findAccount(userid);
                                        return account ? &accountState(*account) : nullptr;
                                      },
                                      std::move(ids), [this] { return nowMs_(); }));
  }
  chat::addHandlers(
      handlers_,
      [this](const std::string& userid) {
        // Looks through the open connections, so a player counts as online only while one of them
        // is logged in as him.
        for (const auto& [number, client] : clients_)
          if (client->loginUser == userid) return true;
        return false;
      },
      {[this](const std::string& userid) { return teamHall_->channelMates(userid); },
       [this](const std::string& userid) { return teamHall_->roomMates(userid); },
       chat::classAudience(
           [this] {
             std::vector<std::string> ids;
             for (const auto& [number, client] : clients_)
               if (!client->loginUser.empty() && std::find(ids.begin(), ids.end(), client->loginUser) == ids.end())
                 ids.push_back(client->loginUser);
             return ids;
           },
           [this](const std::string& userid) -> const AccountState* {
             const DevScenario::Account* account = scenario_.findAccount(userid);
             return account ? &accountState(*account) : nullptr;
           })});
  // The default clock is the steady one, which does not jump when the system time is changed.
  // Handlers registered above call nowMs_ at each use instead of copying it, so a clock set later
  // reaches them as well.
  setFightClock(
      [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
      },
      [this](std::int64_t delayMs, std::function<void()> fn) {
        // The timer is held by its own completion handler, and that alone keeps it alive until it
        // fires.
        auto timer = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(delayMs));
        timer->async_wait([timer, fn = std::move(fn)](const std::error_code& ec) {
          if (!ec) fn();
        });
      });
  // Without a fight in the scenario there is no room, and answer() lets the fight requests fall
  // through to its later routes.
  if (scenario_.fight) {
    room_ = std::make_unique<FightRoom>(
        *scenario_.fight,
        [this](int number, std::int32_t id, const amf::Value& body) {
          // The room knows clients by number only; a push for one that has left meanwhile is
          // dropped quietly.
          const auto found = clients_.find(number);
          if (found != clients_.end()) send(*found->second, id, body);
        },
        [this] { return nowMs_(); },
        [this](std::int64_t delayMs, std::function<void()> fn) { schedule_(delayMs, std::move(fn)); }, log_);
  }
  accept();
}

// Both are replaced together because the times read and the delays waited must follow the same
// clock. What the old schedule has already taken on stays with it.
void DevServer::setFightClock(NowMs now, Schedule schedule) {
  nowMs_ = std::move(now);
  schedule_ = std::move(schedule);
}

// The last step for a connection, whether it closed itself or was dropped. The room and the team
// hall are told first, since the hall needs the user id kept in the entry that the erase removes.
void DevServer::forget(int clientNumber) {
  if (room_) room_->leave(clientNumber);
  if (const auto found = clients_.find(clientNumber); found != clients_.end() && !found->second->loginUser.empty())
    teamHall_->leave(found->second->loginUser);
  clients_.erase(clientNumber);
}

bool DevServer::onFight(Client& client, const serverwire::Request& request) {
  // The seat depends on the connection and on the logged-in player; without one the request never
  // reaches the room.
  const std::optional<std::string> seat = room_->seatOf(client.number, client.loginUser);
  if (!seat) {
    sendError(client, request.protocolId, "the fight has no free seat");
    return false;
  }
  const int number = client.number;
  const std::int32_t id = request.protocolId;
  // Captures the number, the id and a copy of the body rather than the client or the request,
  // because it may run after a delay, when both are gone.
  auto handle = [this, number, id, body = request.body] {
    if (!clients_.count(number)) return;
    const bool taken = room_->onRequest(number, id, body);
    // Looked up again: a send of the room may have dropped this client.
    if (const auto found = clients_.find(number); !taken && found != clients_.end())
      sendError(*found->second, id, "refused by the fight");
  };
  // The scenario can make a seat's request be read late. Without a delay the handler runs right
  // here, before onFight returns.
  if (const std::int32_t delay = room_->delayFor(*seat, id); delay > 0) {
    log_("client " + std::to_string(number) + " request " + std::to_string(id) + " read " + std::to_string(delay) +
         " ms late");
    schedule_(delay, std::move(handle));  // the injected delay
  } else {
    handle();
  }
  return true;
}

// Filled in place, because the hall was built over this same book. The hall's handlers join the
// table only here, so before this call team requests have no handler, and onTeamBegin goes by the
// scenario's fixed players and leader.
void DevServer::setTeamBook(teams::TeamBook book) {
  *teamBook_ = std::move(book);
  teamHall_->addHandlers(handlers_);
  teamRooms_ = true;
}

// With team rooms the hall decides who may begin and who takes part; otherwise the scenario's
// leader begins for its listed players. answer() must have checked that the scenario has a fight
// with a match, as both are dereferenced here untested.
bool DevServer::onTeamBegin(Client& client) {
  const FightRoom::Config& fight = *scenario_.fight;
  std::vector<std::string> members = fight.players;
  if (teamRooms_) {
    teams::Hall::Begin begin = teamHall_->begin(client.loginUser);
    if (begin.error != 0) {
      sendError(client, Up::TEAM_GAME_BEGIN_FIGHT, begin.error, begin.why);
      return false;
    }
    members = std::move(begin.members);
  } else if (client.loginUser != fight.leader) {
    sendError(client, Up::TEAM_GAME_BEGIN_FIGHT, "only the leader begins the fight");
    return false;
  }
  // The begin has no answer of its own: the fight starts with the match push.
  const amf::Value match = scripted(*fight.match);
  // Picked first: a send may drop a client that does not read, which changes the client list.
  std::vector<std::shared_ptr<Client>> players;
  // Members are found by their login, so one who is not connected is passed over and the fight
  // starts without waiting for him.
  for (const auto& [number, other] : clients_) {
    if (std::find(members.begin(), members.end(), other->loginUser) != members.end()) players.push_back(other);
  }
  for (const auto& player : players) send(*player, Down::MATCH_SUCCEED, match);
  const auto pushed = players.size();
  log_("fight: match pushed to " + std::to_string(pushed) + " of " + std::to_string(fight.players.size()) +
       " players");
  return true;
}

// The flag goes first: a seat sync still waiting in the schedule holds a weak pointer to it and
// returns without touching the server once it has expired.
DevServer::~DevServer() {
  alive_.reset();
  stop();
}

// Asks the socket, so a server created with port 0 reports the port the system chose.
std::uint16_t DevServer::port() const { return acceptor_.local_endpoint().port(); }

// Closing the acceptor and the sockets ends their pending operations with an error. Those
// callbacks run later and return on the aborted error or on a client pointer that no longer locks.
// Calling it twice does no harm, as the destructor does after an explicit stop.
void DevServer::stop() {
  std::error_code ignored;
  acceptor_.close(ignored);
  acceptRetry_.cancel();
  for (auto& [number, client] : clients_) client->socket.close(ignored);
  clients_.clear();
  // Each of these timers is held by its own handler too, so clearing the lists alone would let
  // them fire. A cancelled one calls back with an error and returns before it uses the server.
  for (auto& [number, timer] : chatTimers_) timer->cancel();
  chatTimers_.clear();
  for (auto& timer : laterTimers_) timer->cancel();
  laterTimers_.clear();
}

// Keeps one accept pending at a time and starts the next when a connection has arrived. The client
// is created first, because the connection is accepted straight into its socket.
void DevServer::accept() {
  auto client = std::make_shared<Client>(io_);
  acceptor_.async_accept(client->socket, [this, client](const std::error_code& ec) {
    // The aborted error is tested first, so that after the server has gone the callback returns
    // without reading acceptor_.
    if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (ec) {
      // Out of descriptors, say: the waiting connection stays queued, so try
      // again a little later rather than at once.
      log_("accept failed: " + ec.message() + "; retrying");
      acceptRetry_.expires_after(kAcceptRetry);
      acceptRetry_.async_wait([this](const std::error_code& waited) {
        if (!waited) accept();
      });
      return;
    }
    // Numbers only count up and are not handed out again, so a delayed callback that kept one
    // cannot reach a later connection by mistake.
    client->number = nextClient_++;
    std::error_code ignored;
    // Sends small frames at once instead of letting the system gather them. A failure here only
    // costs speed and is ignored.
    client->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    clients_[client->number] = client;
    log_("client " + std::to_string(client->number) + " connected");
    read(client);
    accept();
  });
}

void DevServer::read(const std::shared_ptr<Client>& client) {
  std::weak_ptr<Client> weak = client;
  client->socket.async_read_some(asio::buffer(client->buffer), [this, weak](const std::error_code& ec, std::size_t n) {
    // This strong pointer keeps the Client valid for the whole callback, even when a send further
    // down drops it from clients_. The functions called from here may therefore go on using their
    // reference.
    const auto alive = weak.lock();
    // Locking alone is not enough: another callback may still hold a client that has already been
    // removed from the list.
    if (!alive || !clients_.count(alive->number)) return;
    // The peer's normal close arrives here too, as an end-of-file error.
    if (ec) {
      log_("client " + std::to_string(alive->number) + " closed (" + ec.message() + ")");
      forget(alive->number);
      return;
    }
    // The first bytes decide what the connection speaks. "GET " makes it HTTP, and a head already
    // begun stays HTTP for the following reads; after one read taken as game frames it never
    // changes back.
    if (!alive->framed && (!alive->httpHead.empty() || std::string_view(reinterpret_cast<const char*>(
                                                                               alive->buffer.data()),
                                                                           std::min<std::size_t>(n, 4)) == "GET ")) {
      // True means the page is queued or the client dropped, so nothing more is read. On false the
      // head is incomplete and another read follows.
      if (onHttp(*alive, alive->buffer.data(), n)) return;
      if (!clients_.count(alive->number)) return;
      read(alive);
      return;
    }
    alive->framed = true;
    alive->frames.append(alive->buffer.data(), n);
    serverwire::Bytes body;
    // One read may bring several frames or only a piece of one. The loop takes out the complete
    // ones, and the reader keeps the rest for the next append.
    for (;;) {
      const auto status = alive->frames.next(body);
      if (status == QXFrameReader::Status::NeedMore) break;
      // Once a length is wrong, the start of the next frame cannot be found, so the connection has
      // to end.
      if (status == QXFrameReader::Status::BadLength) {
        drop(*alive, "sent a bad frame length");
        return;
      }
      // Charged for each frame before it is decoded, so requests that cannot be decoded use up the
      // allowance too.
      if (!alive->requests.take(nowMs_())) {
        drop(*alive, "floods the server (more than " + std::to_string(RequestRate::kBurst) + " requests at " +
                         std::to_string(RequestRate::kPerSecond) + " a second)");
        return;
      }
      try {
        onFrame(*alive, body);
      } catch (const std::exception& e) {
        // One bad request costs its answer, not the connection.
        log_("client " + std::to_string(alive->number) + " request failed: " + e.what());
      }
      if (!clients_.count(alive->number)) return;  // dropped while answering
    }
    // The next read starts only when this one's frames have been dealt with, so there is one read
    // at a time on the buffer.
    read(alive);
  });
}

// Gathers the request head over as many reads as it takes, then answers one page and closes.
// Returns false only while the head is incomplete.
bool DevServer::onHttp(Client& client, const std::uint8_t* data, std::size_t size) {
  client.httpHead.append(reinterpret_cast<const char*>(data), size);
  const std::size_t end = client.httpHead.find("\r\n\r\n");
  if (end == std::string::npos) {
    // Bounds what a client can pile up without ever sending the blank line that ends the head.
    if (client.httpHead.size() <= kMaxHttpRequestBytes) return false;
    drop(client, "sent an HTTP request head longer than " + std::to_string(kMaxHttpRequestBytes) + " bytes");
    return true;
  }
  // "GET /path?query HTTP/1.1"
  const std::string line = client.httpHead.substr(0, client.httpHead.find("\r\n"));
  // The search starts at 4, past "GET ". For "GET /a?b=1 HTTP/1.1" the path is "/a?b=1", which is
  // then split into "/a" and "b=1"; without a second space the rest of the line is the path.
  const std::size_t pathEnd = line.find(' ', 4);
  std::string path = line.substr(4, pathEnd == std::string::npos ? std::string::npos : pathEnd - 4);
  const std::size_t queryAt = path.find('?');
  const std::string query = queryAt == std::string::npos ? std::string() : path.substr(queryAt + 1);
  // Without a query queryAt is npos, and substr then keeps the whole path.
  path = path.substr(0, queryAt);
  // The store's own pages come first; the optional pages_ callback is asked only for a path the
  // store does not know, and without the query.
  std::optional<std::string> page = store_.page(path, query);
  if (!page && pages_) page = pages_(path);
  const std::string status = page ? "200 OK" : "404 Not Found";
  const std::string body = page ? *page : "no such page\n";
  log_("client " + std::to_string(client.number) + " GET " + path + " -> " + status);
  const std::string answer = "HTTP/1.1 " + status + "\r\nContent-Type: " +
                             (page ? "text/xml; charset=utf-8" : "text/plain") +
                             "\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body;
  // Goes into the outbox directly and not through send(), which would wrap it in a game frame.
  client.outbox.emplace_back(answer.begin(), answer.end());
  client.queuedBytes += answer.size();
  // Makes write() drop the client as soon as the outbox is empty, which keeps the promise of
  // "Connection: close".
  client.closeWhenWritten = true;
  const auto found = clients_.find(client.number);
  // write() needs the shared pointer, which only the client list can give for this reference.
  if (found != clients_.end()) write(found->second);
  return true;
}

// Decodes one frame, checks the digest of a protected request and passes it on.
void DevServer::onFrame(Client& client, const serverwire::Bytes& frameBody) {
  serverwire::Request request;
  try {
    request = serverwire::decodeRequest(frameBody, settings_);
  } catch (const std::exception& e) {
    log_("client " + std::to_string(client.number) + " <- undecodable request: " + e.what());
    // Without a decoded request there is no protocol id to answer under, so the failure is only
    // logged and the connection goes on.
    return;
  }
  log_("client " + std::to_string(client.number) + " <- " + std::to_string(request.protocolId) +
       (request.wasProtected ? " protected " : " ") + serverwire::describe(request.body));
  if (request.wasProtected) {
    if (!client.protection) {
      sendError(client, request.protocolId, "protected request before login");
      return;
    }
    // One number is drawn for each protected request, in the order of arrival, and a failed check
    // has used its number up as well. The client's generator must take the same steps, so a second
    // draw here would make the following digests fail.
    const double r = client.protection->rand();
    if (request.obstruct != serverwire::expectedObstruct(request.protocolId, r, settings_)) {
      sendError(client, request.protocolId, "digest does not match the login's generator");
      return;
    }
  }
  // Notices follow an answered request only, never a refusal.
  if (answer(client, request)) sendNotices(client, request.protocolId);
}

// Tries the routes in a fixed order, and the first that fits answers: a handler in the table hides
// a scripted reply of the same id, and the fight room comes before both. A false return holds back
// the notices.
bool DevServer::answer(Client& client, const serverwire::Request& request) {
  const std::int32_t id = request.protocolId;
  if (id == Up::CHECK_PWD) {
    const DevScenario::Account* account = scenario_.findAccount(request.body["userid"].toText());
    const bool accepted = account != nullptr && request.body["pwd"].toText() == account->password;
    // The result is 888 either way and "isLogin" carries the verdict. This only checks the
    // password; the connection is not logged in by it.
    send(client, id, amf::Value::object({{"result", 888}, {"isLogin", accepted}}));
    return true;
  }
  if (id == Up::LOGIN) return onLogin(client, request);
  if (room_ && FightRoom::handles(id)) return onFight(client, request);
  if (id == Up::TEAM_GAME_BEGIN_FIGHT && scenario_.fight && scenario_.fight->match) return onTeamBegin(client);
  // Must stand before the plain fight key below, which has the same protocol id and would look the
  // tollgate up among the scenario's keys.
  if (id == Up::ENTER_FIGHT_KEY && request.body["isRandom"].toBool()) return onRandomFightKey(client, request);
  if (id == Up::ENTER_FIGHT_KEY) {
    const auto key = scenario_.fightKeys.find(request.body["tollgateId"].toInt());
    if (key == scenario_.fightKeys.end()) {
      sendError(client, id, "no fight key for tollgate " + request.body["tollgateId"].toText());
      return false;
    }
    amf::Value granted = scripted(key->second);
    const DevScenario::Account* player = scenario_.findAccount(client.loginUser);
    if (adventure_ && player != nullptr) {
      // The charge comes before the key is registered or sent, so a player who is refused here
      // holds no key. On success the charge's fields are added to the key's answer, replacing
      // fields of the same name.
      const HandlerAnswer cost =
          adventure::chargeFight(accountState(*player), *adventure_, granted["tollgateId"].toInt(), nowMs_());
      if (!cost.body) {
        sendError(client, id, cost.error, cost.why);
        return false;
      }
      for (const auto& [name, value] : cost.body->fields()) granted.set(name, value);
    }
    // The awards learn of the key before the client does, so the fight result can be matched to
    // its tollgate.
    if (awards_) awards_->fightKeyGranted(granted["fightKey"].toText(), granted["tollgateId"].toInt());
    client.fightTollgate = granted["tollgateId"].toInt();
    send(client, id, granted);
    return true;
  }
  // A waiting award takes the request ahead of the battle awards and the handler table. It is
  // wrapped as a handler so that onHandler() sends it and its pushes in the usual way.
  if (const DevScenario::Account* player = scenario_.findAccount(client.loginUser);
      player != nullptr && awards::onPendingRoad(accountState(*player), id, request.body))
    return onHandler(client, [this, id](AccountState& state, const amf::Value&) {
      return awards::pendingAward(state, id, now_());
    }, request);
  if (awards_ && (id == Up::SHOW_AWARD || id == Up::TO_AWARD)) return onAward(client, request);
  if (const auto handler = handlers_.find(id); handler != handlers_.end()) return onHandler(client, handler->second, request);
  const auto replies = scenario_.replies.find(id);
  if (replies == scenario_.replies.end()) {
    sendError(client, id, "unknown request");
    return false;
  }
  std::size_t& turn = replyTurn_[id];
  const auto& list = replies->second;
  // The turn is counted for each protocol id over all connections, and the last reply repeats:
  // with three replies, requests 1 to 3 get them in order and the fourth gets the third again.
  const nlohmann::json& body = list[std::min(turn, list.size() - 1)];
  ++turn;
  // A scripted null means the request has no answer (the ping).
  if (!body.is_null()) {
    amf::Value answer = scripted(body);
    const DevScenario::Account* account = scenario_.findAccount(client.loginUser);
    // The fight takes the warriors the player has made ready since the login.
    if (id == Up::FIGHT_INFO && account != nullptr) answer = warriors::withReadyWarriors(accountState(*account), answer);
    if (id == Up::FIGHT_INFO && account != nullptr) answer = items::withWornEquipments(accountState(*account), answer);
    if (id == Up::FIGHT_INFO && account != nullptr) answer = firstwarrior::withChosenName(accountState(*account), answer);
    // The fight takes the princesses the player has ready now.
    if (id == Up::FIGHT_INFO && account != nullptr && answer.has("princess"))
      answer.set("princess", princess::fightPrincesses(accountState(*account)));
    // A tollgate with fight data of its own fights with its warriors and princesses.
    if (id == Up::FIGHT_INFO) answer = withTollgateFightInfo(scenario_, client.fightTollgate, std::move(answer), now_());
    send(client, id, answer);
    // The scripted totals are also written to the account, so that later handlers count on from
    // what the client has been shown.
    if (id == Up::IMMEDIATELY_PASS && account != nullptr) account::takeTotals(accountState(*account), answer);
  }
  // A team fight's end (won or lost) refreshes its room.
  if (id == Up::FIGHT_FAIL || id == Up::ONLINE_FIGHT_OVER)
    teamHall_->fightOver(client.loginUser, id == Up::ONLINE_FIGHT_OVER && request.body["fightResult"].toBool() &&
                                               !request.body["timeout"].toBool());
  // A timed-out end is reported to the draws whatever its "fightResult" says, and the hall above
  // is told that it was not won.
  if (id == Up::ONLINE_FIGHT_OVER && request.body["timeout"].toBool()) teamDraws_->timedOut(client.loginUser);
  return true;
}

// Creates the state from the scenario at first use and returns that same one afterwards;
// try_emplace leaves an existing state untouched. Changes therefore outlast a connection and are
// there at the next login.
AccountState& DevServer::accountState(const DevScenario::Account& account) {
  return accountStates_.try_emplace(account.userid, account).first->second;
}

// Runs a handler on the logged-in player's account and delivers what it returns: the answer first,
// then pushes to this client, broadcasts, lines to named players, and last the delayed pushes.
bool DevServer::onHandler(Client& client, const RequestHandler& handler, const serverwire::Request& request) {
  const DevScenario::Account* account = scenario_.findAccount(client.loginUser);
  if (account == nullptr) {
    sendError(client, request.protocolId, "request before login");
    return false;
  }
  HandlerAnswer answer = handler(accountState(*account), request.body);
  if (answer.body && request.protocolId == Up::TASK_AWARD) hints::addAwardLoots(accountState(*account), *answer.body);
  // No body means a refusal, and then nothing else in the answer is delivered either.
  if (!answer.body) {
    sendError(client, request.protocolId, answer.error, answer.why);
    return false;
  }
  // A silent answer has a body, so it counts as success, but the client gets only the pushes.
  if (!answer.silent) send(client, request.protocolId, *answer.body);
  for (const auto& [id, body] : answer.pushes) send(client, id, body);
  for (const auto& [id, body] : answer.broadcasts) {
    // Copied first, since a send may remove a client from the list. Connections that have not
    // logged in hear no broadcasts.
    std::vector<std::shared_ptr<Client>> players;
    for (const auto& [number, other] : clients_)
      if (!other->loginUser.empty()) players.push_back(other);
    for (const auto& player : players) send(*player, id, body);
  }
  for (const HandlerAnswer::Directed& push : answer.toPlayers) {
    for (const auto& [number, other] : clients_)
      if (other->loginUser == push.userid) send(*other, push.protocolId, push.body);
  }
  // Tied to the user id and not to this connection, so a player who has reconnected meanwhile
  // still gets the push.
  for (HandlerAnswer::Later& later : answer.later) pushLater(client.loginUser, std::move(later));
  // The seat pushes run only while somebody watches, so each entry to the channel must set them
  // going again.
  if (request.protocolId == Up::JOIN_SEAT_CHANNEL) scheduleSeatSync();
  if (request.protocolId == Up::SILVER_IMPOSE)
    if (const auto push = tasks::afterDeed(accountState(*account), *taskBook_, {tasks::Deed::LEVY}))
      send(client, Down::CURRENT_TASK_INFO, *push);
  return true;
}

// Lists connections, not accounts. The flag sits in the account state, which outlives a
// connection, so onLogin() clears it for each new session.
std::vector<std::shared_ptr<DevServer::Client>> DevServer::seatWatchers() {
  std::vector<std::shared_ptr<Client>> out;
  for (const auto& [number, client] : clients_) {
    const DevScenario::Account* account = scenario_.findAccount(client->loginUser);
    if (account != nullptr && accountState(*account).inSeatChannel) out.push_back(client);
  }
  return out;
}

// Keeps at most one sync pending. It renews itself after each push while there are watchers and
// stops when none are left, until the next player joins the channel.
void DevServer::scheduleSeatSync() {
  if (seatSyncScheduled_) return;
  seatSyncScheduled_ = true;
  std::weak_ptr<bool> alive = alive_;
  // One millisecond past the end, so that the callback falls after the window and not on its edge:
  // with 4000 ms left it waits 4001.
  schedule_(seats_.msToWindowEnd() + 1, [this, alive] {
    // Must come before any use of the server. This wait belongs to the schedule and stop() does
    // not cancel it, so it may fire after the server has gone.
    if (alive.expired()) return;
    // Cleared before the renewal below, which would otherwise return at once and end the pushes.
    seatSyncScheduled_ = false;
    const auto watchers = seatWatchers();
    if (watchers.empty()) return;
    const amf::Value push = seats_.syncPush(static_cast<std::int32_t>(watchers.size()));
    for (const auto& client : watchers) send(*client, Down::SEAT_COUNT_SYNCHRONIZED, push);
    scheduleSeatSync();
  });
}

// Accepts either a store session ("sid" with "uid") or a user id, and sends the refusal itself, so
// onLogin() has nothing left to answer when it gets null.
const DevScenario::Account* DevServer::loginAccount(Client& client, const amf::Value& body) {
  if (body.has("sid")) {
    // A store login: only a session this server's store issued to that player.
    const std::optional<std::string> userid = store_.sessionAccount(body["sid"].toText(), body["uid"].toText());
    if (!userid) {
      sendError(client, Up::LOGIN, "store login refused: not a session of this store");
      return nullptr;
    }
    log_("client " + std::to_string(client.number) + " store login " + body["platform"].toText() + " as " + *userid);
    return scenario_.findAccount(*userid);
  }
  // "userIdStr" is taken when the body has it, otherwise the bare "userid".
  const std::string userid = body.has("userIdStr") ? body["userIdStr"].toText() : body["userid"].toText();
  const bool passwordGiven = body.has("passwordStr");
  const DevScenario::Account* account = scenario_.findAccount(userid);
  if (account == nullptr || (passwordGiven && body["passwordStr"].toText() != account->password)) {
    sendError(client, Up::LOGIN, "login refused for \"" + userid + "\"");
    return nullptr;
  }
  return account;
}

// Brings the account up to date, sends the login parts and then turns the connection into a
// logged-in one. The first pushes of the session follow.
bool DevServer::onLogin(Client& client, const serverwire::Request& request) {
  // The test adapter names the account as "userIdStr"/"passwordStr"; a bare
  // "userid" is the store-less form without a password.
  const DevScenario::Account* account = loginAccount(client, request.body);
  if (account == nullptr) return false;
  const std::string userid = account->userid;
  // A held login leaves the client without a reply, a generator or a user, but still counts as
  // answered, so notices set to follow LOGIN are sent.
  if (scenario_.holdLogin) {
    log_("client " + std::to_string(client.number) + " login held: no reply");
    return true;
  }
  AccountState& state = accountState(*account);
  state.inSeatChannel = false;  // a new session starts outside the levy screen
  // These updates must precede loginParts(), which reads the state they change. The awards and the
  // event shop go by the wall clock, the warrior count-downs by the fight clock.
  awards::beginLogin(state, wallMs());
  eventshop::beginLogin(state, *shopBook_, wallMs());
  warriorpages::updateCountDowns(state, nowMs_());
  warriorcrystal::updateWindow(state, nowMs_());
  warriortalents::updateCountDowns(state, nowMs_());
  for (const nlohmann::json& part : state.loginParts()) send(client, Up::LOGIN, scripted(part));
  // From here on protected requests can be checked. A second login on the same connection replaces
  // the generator, and its sequence starts again from the beginning.
  client.protection.emplace(scenario_.netSeed(account));
  client.loginUser = userid;
  send(client, Down::CURRENT_TASK_INFO, tasks::taskPush(state));
  // Only a server given the achievement table judges achievements.
  if (!achievementBook_->rows.empty())
    send(client, Down::UPDATE_ACHIEVEMENT_INFO, achievements::atLogin(state, *achievementBook_));
  send(client, Down::CURRENT_DAILY_INFO, princess::dailyInfoPush(state));
  std::vector<const AccountState*> ranked;
  // Ranks all the scenario's accounts, logged in or not.
  for (const DevScenario::Account& other : scenario_.accounts) ranked.push_back(&accountState(other));
  for (const auto& [id, body] : knight::rankingPushes(ranked)) send(client, id, body);
  if (const auto fest = activities::festPush(state)) send(client, Down::FEST_INFO, *fest);
  pushWorldChat(client.number, 0);
  return true;
}

// Waits on a real timer and builds the push only when it fires, from the account as it is then; an
// empty result sends nothing. A negative delay is raised to 0.
void DevServer::pushLater(const std::string& userid, HandlerAnswer::Later later) {
  auto timer = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(std::max<std::int64_t>(0, later.delayMs)));
  // Listed so that stop() can cancel it; the handler takes it out again once it has fired, which
  // keeps the list to timers still waiting.
  laterTimers_.push_back(timer);
  timer->async_wait([this, timer, userid, later = std::move(later)](const std::error_code& ec) {
    if (ec) return;  // cancelled: the server has stopped
    laterTimers_.erase(std::remove(laterTimers_.begin(), laterTimers_.end(), timer), laterTimers_.end());
    const DevScenario::Account* account = scenario_.findAccount(userid);
    if (account == nullptr || !later.body) return;
    const std::optional<amf::Value> body = later.body(accountState(*account));
    if (!body) return;
    std::vector<std::shared_ptr<Client>> players;
    for (const auto& [number, other] : clients_)
      if (other->loginUser == userid) players.push_back(other);
    for (const auto& player : players) send(*player, later.protocolId, *body);
  });
}

// Sends the world chat lines of one client, one a timer: each firing sends its turn's line and
// arms the next. It ends after WORLD_CHAT_TURNS lines or when the client has gone.
void DevServer::pushWorldChat(int clientNumber, int turn) {
  if (turn >= social::WORLD_CHAT_TURNS) return;
  // On the wall clock, never the fight clock: the chat is no part of a fight's timing.
  auto timer = std::make_shared<asio::steady_timer>(io_, std::chrono::milliseconds(social::WORLD_CHAT_EVERY_MS));
  // Takes the place of the previous turn's timer, which has already fired, so a client needs only
  // one entry.
  chatTimers_[clientNumber] = timer;
  timer->async_wait([this, timer, clientNumber, turn](const std::error_code& ec) {
    if (ec) return;  // cancelled: the server has stopped
    // Found by number after the wait, since the client may have left. The send below may drop him
    // too; the next turn then ends here.
    const auto found = clients_.find(clientNumber);
    if (found == clients_.end()) {
      chatTimers_.erase(clientNumber);
      return;
    }
    send(*found->second, Down::WORLD_CHAT_TO_USERS, social::worldChatPush(turn));
    pushWorldChat(clientNumber, turn + 1);
  });
}

// Builds one reply, frames it and queues it; the bytes leave later through write(). It may drop
// the client, so a caller that walks clients_ has to walk a copy.
void DevServer::send(Client& client, std::int32_t protocolId, const amf::Value& body) {
  const auto id = static_cast<std::int16_t>(protocolId);
  serverwire::Bytes bytes = serverwire::replyBody(id, body);
  // Large bodies go deflated, as the deployed server sends them.
  if (bytes.size() > 16 * 1024) bytes = serverwire::replyBody(id, body, true);
  // Measured after the deflating, so a large body that packs well still goes out. One that does
  // not is only logged: the client gets no answer but stays connected.
  if (bytes.size() > 32767) {
    log_("client " + std::to_string(client.number) + " -> " + std::to_string(protocolId) +
         " not sent: the reply does not fit in a frame");
    return;
  }
  // The reference may belong to a client dropped earlier in the same callback. The entry found
  // also gives the shared pointer that write() needs.
  const auto found = clients_.find(client.number);
  if (found == clients_.end()) return;  // already dropped
  serverwire::Bytes framed = serverwire::frame(bytes);
  // Limits the memory a client can hold by not reading. The new frame is counted in before it is
  // queued, so the queue never exceeds the limit through this function.
  if (client.queuedBytes + framed.size() > kMaxQueuedBytes) {
    drop(client, "does not read its answers (" + std::to_string(client.queuedBytes) + " bytes waiting)");
    return;
  }
  log_("client " + std::to_string(client.number) + " -> " + std::to_string(protocolId) + " " +
       serverwire::describe(body));
  client.queuedBytes += framed.size();
  client.outbox.push_back(std::move(framed));
  write(found->second);
}

// Writes the outbox one frame at a time: a call during a write returns at once, and the completion
// calls again for the next frame. This keeps the frames whole and in order.
void DevServer::write(const std::shared_ptr<Client>& client) {
  if (client->writing) return;
  if (client->outbox.empty()) {
    // Only an HTTP answer sets this flag; the connection ends once its last byte has been handed
    // over.
    if (client->closeWhenWritten) drop(*client, "HTTP answer sent");
    return;
  }
  client->writing = true;
  std::weak_ptr<Client> weak = client;
  asio::async_write(client->socket, asio::buffer(client->outbox.front()),
                    [this, weak](const std::error_code& ec, std::size_t) {
                      const auto alive = weak.lock();
                      if (!alive || !clients_.count(alive->number)) return;
                      alive->writing = false;
                      if (ec) {
                        drop(*alive, "write failed (" + ec.message() + ")");
                        return;
                      }
                      // The size must be taken off before the pop, while the frame is still there
                      // to be measured.
                      alive->queuedBytes -= alive->outbox.front().size();
                      alive->outbox.pop_front();
                      write(alive);
                    });
}

// Closes the socket and removes the client. forget() may release the last shared pointer, so a
// caller that holds no pointer of its own must not use the reference afterwards.
void DevServer::drop(Client& client, const std::string& why) {
  log_("client " + std::to_string(client.number) + " dropped: " + why);
  std::error_code ignored;
  client.socket.close(ignored);
  forget(client.number);
}

// Answers with the scenario's general error result; the reason goes to the log only, not to the
// client.
void DevServer::sendError(Client& client, std::int32_t protocolId, const std::string& why) {
  log_("client " + std::to_string(client.number) + " !! " + std::to_string(protocolId) + ": " + why);
  send(client, protocolId, amf::Value::object({{"result", scenario_.errorResult}}));
}

// The same with a result code of its own, for refusals that the client tells apart by number.
void DevServer::sendError(Client& client, std::int32_t protocolId, std::int32_t result, const std::string& why) {
  log_("client " + std::to_string(client.number) + " !! " + std::to_string(protocolId) + ": " + why);
  send(client, protocolId, amf::Value::object({{"result", result}}));
}

// Handles both steps of a battle award: SHOW_AWARD passes the reported result to the awards and
// returns what they show, and TO_AWARD pays it into the account.
bool DevServer::onAward(Client& client, const serverwire::Request& request) {
  const bool show = request.protocolId == Up::SHOW_AWARD;
  const DevScenario::Account* player = scenario_.findAccount(client.loginUser);
  if (!show && player != nullptr) {
    // The award adds to the account as it stands after the player's other answers.
    const AccountState& state = accountState(*player);
    // Starts from a copy of the awards' own account, so fields not listed here, such as the items,
    // are kept while the others are taken from the player.
    BattleAwards::Account totals = awards_->account();
    totals.gold = state.getInt("gold");
    totals.silver = state.getInt("silver");
    totals.exp = state.getInt("exp");
    totals.energy = state.getInt("energy");
    totals.manorLvl = state.getInt("manorLvl");
    totals.fragments = state.getInt("equipmentFragment");
    awards_->setAccount(totals);
  }
  const BattleAwards::Answer answer = show ? awards_->showAward(request.body) : awards_->toAward();
  if (!answer.body) {
    sendError(client, request.protocolId, answer.error, "fight result refused: " + answer.why);
    return false;
  }
  if (show) {
    // Showing an award does not write to the account state; that waits for the second request.
    send(client, request.protocolId, *answer.body);
    return true;
  }
  amf::Value award = *answer.body;
  if (player != nullptr) {
    // The paid totals are stored first. The random fight count is then read back from the account,
    // and applyWin() adds the progress, all before the send, so that one answer carries
    // everything.
    account::takeTotals(accountState(*player), award);
    award.set("randomStateNum", accountState(*player).getInt("randomStateNum"));
    // The win moves the progress the answer carries too.
    if (adventure_)
      adventure::applyWin(accountState(*player), *adventure_, award["awardUpdateInfo"]["award"]["tollgateId"].toInt(),
                          nowMs_(), award);
  }
  send(client, request.protocolId, award);
  const BattleAwards::Account& account = awards_->account();
  std::string items;
  for (const auto& [id, count] : account.items) items += " " + std::to_string(id) + "x" + std::to_string(count);
  log_("client " + std::to_string(client.number) + " granted: gold " + std::to_string(account.gold) + " silver " +
       std::to_string(account.silver) + " exp " + std::to_string(account.exp) + " fragments " +
       std::to_string(account.fragments) + " items" + (items.empty() ? " none" : items));
  if (player != nullptr) {
    // The first win of a chapter's last tollgate meets the chapter's princess.
    const amf::Value& update = award["awardUpdateInfo"];
    // These follow the award and are pushed only when there is something to tell. All three go by
    // the tollgate id of the award just sent.
    if (const auto met = princess::meetAfterWin(accountState(*player), *princessBook_, update["award"]["tollgateId"].toInt(),
                                                update["isFinishNewTollgate"].toBool()))
      send(client, Down::MEET_PRINCESS, *met);
    if (const auto push = tasks::afterDeed(accountState(*player), *taskBook_,
                                           {tasks::Deed::TOLLGATE_WON, update["award"]["tollgateId"].toInt()}))
      send(client, Down::CURRENT_TASK_INFO, *push);
    if (const auto push = achievements::afterWin(accountState(*player), *achievementBook_, update["award"]["tollgateId"].toInt()))
      send(client, Down::UPDATE_ACHIEVEMENT_INFO, *push);
  }
  return true;
}

// The book must be in place first, as the handlers and the random tollgates are taken from it.
// Until this is called fight keys cost nothing and random fights are refused.
void DevServer::setAdventure(adventure::AdventureBook book) {
  adventure_.emplace(std::move(book));
  adventure::addHandlers(handlers_, *adventure_, [this] { return nowMs_(); });
  // The fixed seed makes the random adventure's draws repeat from run to run. The VIP table is
  // read from the content once, here, and kept inside the callback.
  randomBook_ = std::make_shared<randomadventure::RandomBook>(randomadventure::RandomBook{
      adventure_->randomTollgates(), std::make_shared<std::mt19937>(67),
      [vip = warriorpages::PagesBook::fromContent()](std::int32_t rechargeGold) { return vip.vipOf(rechargeGold); }});
  randomadventure::addHandlers(handlers_, randomBook_);
}

// Grants a key for a random fight. The tollgate comes from startFight() and the key is made here,
// so the scenario's list of fight keys plays no part.
bool DevServer::onRandomFightKey(Client& client, const serverwire::Request& request) {
  const DevScenario::Account* player = scenario_.findAccount(client.loginUser);
  if (player == nullptr || !randomBook_ || !adventure_) {
    sendError(client, request.protocolId, "no random adventure here");
    return false;
  }
  AccountState& state = accountState(*player);
  HandlerAnswer granted = randomadventure::startFight(state, *randomBook_, request.body);
  if (!granted.body) {
    sendError(client, request.protocolId, granted.error, granted.why);
    return false;
  }
  amf::Value body = *granted.body;
  const std::int32_t tollgateId = body["tollgateId"].toInt();
  const bool automatic = body["autoRandom"].toBool();
  const HandlerAnswer cost = adventure::chargeFight(state, *adventure_, tollgateId, nowMs_());
  if (cost.body)
    for (const auto& [name, value] : cost.body->fields()) body.set(name, value);
  // The counter serves the whole server, so no two random fights of a run share a key; the first
  // is "dev-random-key-1".
  const std::string key = "dev-random-key-" + std::to_string(++randomKeys_);
  body.set("fightKey", key);
  body.set("result", 888);
  // The key is registered under its kind: an automatic fight as already settled, any other as one
  // still to be played.
  if (awards_)
    awards_->fightKeyGranted(key, tollgateId,
                             automatic ? BattleAwards::Fight::RANDOM_SETTLED : BattleAwards::Fight::RANDOM);
  log_("client " + std::to_string(client.number) + " random fight " + std::to_string(tollgateId) +
       (automatic ? " settled" : " to play") + ", fights left " + std::to_string(state.getInt("randomStateNum")));
  // Remembered so that the FIGHT_INFO that follows can use this tollgate's own fight data.
  client.fightTollgate = tollgateId;
  send(client, request.protocolId, body);
  return true;
}

// Sends the notices tied to the request just answered, in scenario order. If one of them gets the
// client dropped, send() skips the rest.
void DevServer::sendNotices(Client& client, std::int32_t after) {
  for (const auto& notice : scenario_.notices) {
    if (notice.after == after) send(client, notice.id, scripted(notice.body));
  }
}

// Converts with the time of the call, so values that depend on the time are worked out anew at
// each sending.
amf::Value DevServer::scripted(const nlohmann::json& body) const { return scenarioValue(body, now_()); }
