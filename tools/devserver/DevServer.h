#pragma once
// The dev game server: accepts clients on loopback, reads their framed
// requests and answers them from a scenario. Each connection has its own
// protection: after a successful LOGIN its requests must carry the digest of
// the next draw of the login's seeded generator.
//
// No client can hold up the others: answers are written asynchronously from a
// queue per client, and a client that lets more than kMaxQueuedBytes of
// answers pile up unread is dropped, and so is one that sends more requests
// than its RequestRate allows (the fight room would broadcast a flood to
// every seat). A failed accept (out of descriptors, for
// one) is logged and accepting resumes after kAcceptRetry.
//
// Each account has one AccountState for the server's run: the login parts
// are sent from it and the handlers change it, so a second login shows what
// the player did.
//
// A scenario with a "fight" makes the server the authority of that online
// fight (FightRoom): it seats the clients, starts them together, stamps and
// broadcasts their operations and answers the sync tick.
//
// The same port answers plain HTTP GETs for the pages it is given (the
// server list): a connection whose first bytes are "GET " is read as one
// request, answered (404 for an unknown path) and closed. No game client
// starts that way: its first frame is a short request, whose 16-bit length
// starts with a byte below 'G'.
// A standard header before asio's: asio picks its handler allocator by what
// the standard library declares, and every file must pick the same one.
#include <cstddef>

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <chrono>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "network/QXFrameReader.h"
#include "security/QXProtectionSettings.h"
#include "tools/devserver/Activities.h"
#include "tools/devserver/Levy.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Adventure.h"
#include "tools/devserver/BattleAwards.h"
#include "tools/devserver/ChapterAwards.h"
#include "tools/devserver/Boss.h"
#include "tools/devserver/Awards.h"
#include "tools/devserver/EventShop.h"
#include "tools/devserver/Knight.h"
#include "tools/devserver/Princess.h"
#include "tools/devserver/RandomAdventure.h"
#include "tools/devserver/Tasks.h"
#include "tools/devserver/TeamDraw.h"
#include "tools/devserver/Teams.h"
#include "tools/devserver/HandlerTable.h"
#include "tools/devserver/Items.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/SeatContest.h"
#include "tools/devserver/ServerWire.h"
#include "tools/devserver/WishPool.h"
#include "tools/devserver/Achievements.h"
#include "tools/devserver/StoreDesk.h"

class DevServer {
 public:
  using LogLine = std::function<void(const std::string&)>;
  using NowSeconds = std::function<double()>;

  static constexpr std::size_t kMaxQueuedBytes = std::size_t{1} << 20;
  static constexpr std::chrono::milliseconds kAcceptRetry{50};

  DevServer(asio::io_context& io, DevScenario scenario, std::uint16_t port, LogLine log, NowSeconds now,
            QXProtectionSettings settings = {});
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // The body served for a path (without its query), or nothing for a 404.
  // The store's pages (StoreDesk.h) come first.
  using Pages = std::function<std::optional<std::string>(const std::string& path)>;
  static constexpr std::size_t kMaxHttpRequestBytes = 8 * 1024;

  // The fight room's clock and its delayed reads: monotonic ms, and a call
  // after a delay. By default the steady clock and an asio timer; a test on a
  // manual loop gives its own.
  using NowMs = std::function<std::int64_t()>;
  using Schedule = std::function<void(std::int64_t delayMs, std::function<void()> fn)>;
  void setFightClock(NowMs now, Schedule schedule);
  const FightRoom* fightRoom() const { return room_.get(); }

  std::uint16_t port() const;
  void setPages(Pages pages) { pages_ = std::move(pages); }
  // From now on SHOW_AWARD and TO_AWARD are checked and granted by the
  // awards (fight keys it grants are remembered there) instead of scripted.
  void setAwards(BattleAwards awards) { awards_.emplace(std::move(awards)); }
  // What the princess answers read of the content (none without it).
  void setPrincessBook(princess::PrincessBook book) { *princessBook_ = std::move(book); }
  void setAwardBook(awards::AwardBook book) { *awardBook_ = std::move(book); }
  // The levy's VIP rows and the grow award's rows (defaults without them: cap 10, no grow rows).
  void setLevyBook(levy::LevyBook book) { *levyBook_ = std::move(book); }
  void setActivityBook(activities::ActivityBook book) { *activityBook_ = std::move(book); }
  void setShopBook(eventshop::ShopBook book) { *shopBook_ = std::move(book); }
  void setWishBook(wishpool::WishBook book) { *wishBook_ = std::move(book); }
  // What the task answers read of the content (no task moves without it).
  void setTaskBook(tasks::TaskBook book) { *taskBook_ = std::move(book); }
  void setAchievementBook(achievements::AchievementBook book) { *achievementBook_ = std::move(book); }
  const BattleAwards* awards() const { return awards_ ? &*awards_ : nullptr; }
  // From now on the adventure's requests are answered from each account's
  // state (Adventure.h), story fights cost energy and start the cool-down,
  // and a won award moves the progress. Set once.
  void setAdventure(adventure::AdventureBook book);
  // The chapters' medal and story gifts (20066 and 20028 are refused without them).
  void setChapterBook(chapterawards::ChapterBook book) {
    chapterawards::addHandlers(handlers_, std::make_shared<const chapterawards::ChapterBook>(std::move(book)));
  }
  void setKnightBook(knight::KnightBook book) { *knightBook_ = std::move(book); }
  void setItemBook(items::ItemBook book) { *itemBook_ = std::move(book); }
  // The world boss's windows (none without it: every start is refused).
  void setBossBook(boss::BossBook book) { *bossBook_ = std::move(book); }
  // From now on the team channels and rooms are the server's (Teams.h), over
  // the content's channels and team tollgates. Without them a scenario's
  // fight begins with its leader's begin request, pushed to its players.
  void setTeamBook(teams::TeamBook book);
  // Closes the listener and every client.
  void stop();

 private:
  // The wall clock of the server's days and award times.
  std::int64_t wallMs() const { return static_cast<std::int64_t>(now_() * 1000); }
  struct Client;
  void accept();
  void read(const std::shared_ptr<Client>& client);
  void write(const std::shared_ptr<Client>& client);
  void drop(Client& client, const std::string& why);
  void onFrame(Client& client, const serverwire::Bytes& frameBody);
  // False while the request's head has not fully arrived.
  bool onHttp(Client& client, const std::uint8_t* data, std::size_t size);
  // False when the request was refused with an error result.
  bool answer(Client& client, const serverwire::Request& request);
  bool onLogin(Client& client, const serverwire::Request& request);
  // The account a LOGIN names: by a store session this server issued, or by its user id and password.
  const DevScenario::Account* loginAccount(Client& client, const runtime::amf::Value& body);
  // The world chat's lines, pushed to a logged-in client one batch at a time.
  void pushWorldChat(int clientNumber, int turn);
  void send(Client& client, std::int32_t protocolId, const runtime::amf::Value& body);
  void sendError(Client& client, std::int32_t protocolId, const std::string& why);
  void sendError(Client& client, std::int32_t protocolId, std::int32_t result, const std::string& why);
  bool onAward(Client& client, const serverwire::Request& request);
  // ENTER_FIGHT_KEY of a random tollgate (RandomAdventure.cpp's checks).
  bool onRandomFightKey(Client& client, const serverwire::Request& request);
  void sendNotices(Client& client, std::int32_t after);
  runtime::amf::Value scripted(const nlohmann::json& body) const;
  bool onFight(Client& client, const serverwire::Request& request);
  bool onTeamBegin(Client& client);
  void forget(int clientNumber);

  asio::io_context& io_;
  DevScenario scenario_;
  LogLine log_;
  NowSeconds now_;
  QXProtectionSettings settings_;
  asio::ip::tcp::acceptor acceptor_;
  asio::steady_timer acceptRetry_;
  std::map<int, std::shared_ptr<Client>> clients_;
  // The world chat's next push of each logged-in client.
  std::map<int, std::shared_ptr<asio::steady_timer>> chatTimers_;
  // The handlers' later pushes waiting (HandlerAnswer::later), cancelled when the server stops.
  std::vector<std::shared_ptr<asio::steady_timer>> laterTimers_;
  void pushLater(const std::string& userid, HandlerAnswer::Later later);
  std::map<std::int32_t, std::size_t> replyTurn_;
  int nextClient_ = 1;
  Pages pages_;
  NowMs nowMs_;
  Schedule schedule_;
  std::unique_ptr<FightRoom> room_;
  std::optional<BattleAwards> awards_;
  std::shared_ptr<princess::PrincessBook> princessBook_ = std::make_shared<princess::PrincessBook>();
  std::shared_ptr<awards::AwardBook> awardBook_ = std::make_shared<awards::AwardBook>();
  std::shared_ptr<levy::LevyBook> levyBook_ = std::make_shared<levy::LevyBook>();
  std::shared_ptr<activities::ActivityBook> activityBook_ = std::make_shared<activities::ActivityBook>();
  std::shared_ptr<eventshop::ShopBook> shopBook_ = std::make_shared<eventshop::ShopBook>();
  // The wish pool's rows and its draws, seeded so that a run can be repeated.
  std::shared_ptr<wishpool::WishBook> wishBook_ = std::make_shared<wishpool::WishBook>();
  std::shared_ptr<std::mt19937> wishDraws_ = std::make_shared<std::mt19937>(79);
  std::shared_ptr<knight::KnightBook> knightBook_ = std::make_shared<knight::KnightBook>();
  std::shared_ptr<items::ItemBook> itemBook_ = std::make_shared<items::ItemBook>();
  // The strengthening draws: seeded, so that a run can be repeated.
  std::shared_ptr<std::mt19937> itemDraws_ = std::make_shared<std::mt19937>(66);
  std::shared_ptr<boss::BossBook> bossBook_ = std::make_shared<boss::BossBook>();
  std::shared_ptr<tasks::TaskBook> taskBook_ = std::make_shared<tasks::TaskBook>();
  std::shared_ptr<achievements::AchievementBook> achievementBook_ = std::make_shared<achievements::AchievementBook>();
  std::shared_ptr<teams::TeamBook> teamBook_ = std::make_shared<teams::TeamBook>();
  std::unique_ptr<teams::Hall> teamHall_;
  std::unique_ptr<teamdraw::Draws> teamDraws_;
  bool teamRooms_ = false;  // the rooms decide who begins (setTeamBook)
  std::optional<adventure::AdventureBook> adventure_;
  // The random tollgates and their seeded draws; random fight keys granted.
  std::shared_ptr<randomadventure::RandomBook> randomBook_;
  std::int32_t randomKeys_ = 0;
  // Answers by protocol id (Account.cpp, ...) and each account's state, made at its first login.
  HandlerTable handlers_;
  std::map<std::string, AccountState> accountStates_;
  StoreDesk store_;
  AccountState& accountState(const DevScenario::Account& account);
  // The logged-in clients whose account is in the seat channel.
  std::vector<std::shared_ptr<Client>> seatWatchers();
  // Pushes SEAT_COUNT_SYNCHRONIZED at each window's end while anyone watches.
  void scheduleSeatSync();
  SeatContest seats_;
  bool seatSyncScheduled_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool onHandler(Client& client, const RequestHandler& handler, const serverwire::Request& request);
};
