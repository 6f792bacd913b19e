/*
 * Checks how team rooms and channels keep their state from server pushes and which requests they
 * send back. A fixture records outgoing requests and log lines, and feeds pushes to the managers
 * through the function manager under their protocol ids. The tests cover membership and ready
 * counts, the form of passwords in requests, the bonus texts, removal from a room, the random join
 * and the opening hours of the team island. Most follow one path: push a message, then read the
 * manager, the account or the recorded requests. Session flags and template tables are shared
 * state that a test sets before it relies on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXSession.h"
#include "features/social/teams/QXChannelInfoManager.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "templates/QXFunctionOpenTemplate.h"
#include "tests/features/MainSceneFixture.h"

namespace {

using namespace mainscenetest;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

// Id "1" is marked as the leader, whatever the other arguments say. A warrior of 0 stands for a
// member who sends no warrior of their own, and tc becomes the member's current team count.
Value roomMember(const std::string& id, bool ready, std::int32_t tc, std::int32_t warrior = 0) {
  return Value::object({{"warriorID", warrior}, {"userId", id}, {"userName", "p" + id}, {"fight", 900}, {"tc", tc},
                        {"isLeader", id == "1"}, {"seat", 0}, {"ready", ready}, {"userLevel", 20}});
}

// The local player is user "2", who is not the leader of the rooms built here, so changes of
// leadership and of the own team count can be told apart from those of member "1".
class TeamRooms : public MainSceneFixture {
 protected:
  TeamRooms() {
    previousSink = runtime::setLogSink([this](runtime::LogLevel, std::string_view text) { lines.emplace_back(text); });
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    // The random join takes the tollgate of a new room from this table when no listed room fits.
    table(QXTemplateDataManager::instance()->serverTeamChannelLoader, "server_team_channel.txt");
    rooms.setAccount(&account);
    channels.setAccount(&account);
    rooms.setToMainUIModule([this] { ++mainSwitches; });
    account.userId = "2";
    account.teamCount = 3;
    // The bar for the random join: a room asking for 5000 is out of reach, one asking for 1 is
    // not.
    account.setFightCapability(1000);
    QXSession::localUserID() = "2";
  }
  // The installed sink writes into lines, so it is replaced before that vector is destroyed.
  ~TeamRooms() override { runtime::setLogSink(previousSink); }
  // Compares whole lines, so the expected text has to be complete, including the "[ui]" prefix.
  bool logged(std::string_view text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }

  void push(std::int32_t id, const Value& body) {
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
  }
  // Member "1" leads with warrior 10001 and member "2" comes with warrior 0, which gives the test
  // a set value and a missing one side by side.
  void joinRoomOfTwo() {
    push(Down::JOIN_TEAM_ROOM,
         Value::object({{"leaderUserId", "1"}, {"rid", 7}, {"tollgateId", 3001}, {"difficulty", 2}, {"hasPassword", true},
                        {"password", "ab12"}, {"fightLimit", 0},
                        {"roomUserArr", Value::array({roomMember("1", false, 5, 10001), roomMember("2", false, 3)})}}));
  }
  // The list of users ends with a null entry on purpose, to show that reading it neither fails nor
  // adds an empty user.
  void enterChannel(Value roomList) {
    push(Down::JOIN_TEAM_SHOW_ROOM_LIST,
         Value::object({{"currentTeamTaskInfo", Value::object({{"tollgateId", 3001}, {"diff", 2}})}, {"teamGroup", 1},
                        {"userListArr", Value::array({Value::object({{"userId", "1"}, {"userName", "甲"},
                                                                     {"fightCapacity", 900}, {"manorLvl", 20}}),
                                                      Value::null()})},
                        {"roomArr", std::move(roomList)}}));
  }

  QXChannelInfoManager channels;
  QXRoomInfoManager rooms;
  int mainSwitches = 0;
  runtime::LogSink previousSink;
  std::vector<std::string> lines;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// The pushes build on one another, so their order matters: the ready count of 2 set by the first
// must survive the next two, which carry no count, until the exit push brings a new one.
TEST_F(TeamRooms, AJoinBuildsTheMembersAndTheRoomAndEachPushChangesOnlyWhatItCarries) {
  joinRoomOfTwo();
  const auto& members = rooms.getTeamMemberList();
  ASSERT_TRUE(members && members->size() == 2u);
  EXPECT_EQ((*members)[0].warriorID, 10001);
  EXPECT_EQ((*members)[1].warriorID, 5000) << "warrior 0 shows the first warrior";
  EXPECT_EQ((*members)[1].currentTeamCount, 3);
  EXPECT_EQ(rooms.getLeaderUserId(), "1");
  EXPECT_EQ(rooms.getReadyCount(), 0) << "a new room starts at no ready member, not the last room's count";
  EXPECT_TRUE(rooms.isInRoom("2"));
  EXPECT_FALSE(rooms.isInRoom("9"));
  // A negative limit of -3 is raised to 1, and a null password becomes an absent one rather than
  // an empty string.
  const QXRoomInfo room = QXRoomInfoManager::createRooomInfo(
      Value::object({{"rid", 7}, {"fightLimit", -3}, {"hasPassword", false}, {"password", Value::null()}}));
  EXPECT_EQ(room.fightLimit, 1);
  EXPECT_FALSE(room.pwd.has_value());

  push(Down::PLAYER_GAME_READY, Value::object({{"readyCount", 2}, {"roomUserArr", Value::array({roomMember("1", false, 5),
                                                                                                 roomMember("2", true, 3)})}}));
  push(Down::TEAM_ROOM_NEW_USER_JOIN,
       Value::object({{"userName", "丙"}, {"roomUserArr", Value::array({roomMember("1", false, 5), roomMember("2", true, 3),
                                                                          roomMember("3", false, 1)})}}));
  // Member "1" goes from a count of 5 to 6. The list in the push replaces the former one, so
  // member "3" is gone again.
  push(Down::SYNC_TEAM_BUY_TEAM_COUNT, Value::object({{"roomUserArr", Value::array({roomMember("1", false, 6),
                                                                                     roomMember("2", true, 3)})}}));
  EXPECT_EQ(rooms.getLeaderUserId(), "1") << "30501 and 30506 keep the leader";
  EXPECT_EQ(rooms.getReadyCount(), 2) << "30501 and 30506 keep the ready count";
  EXPECT_EQ(rooms.getTeamMemberList()->at(0).currentTeamCount, 6);
  // This push carries a new leader and a new count beside the list, so all three change together.
  push(Down::TEAM_ROOM_USER_EXIT_ROOM, Value::object({{"readyCount", 1}, {"leaderUserId", "2"}, {"userName", "甲"},
                                                       {"roomUserArr", Value::array({roomMember("2", false, 3)})}}));
  EXPECT_EQ(rooms.getLeaderUserId(), "2");
  EXPECT_EQ(rooms.getReadyCount(), 1);
  EXPECT_EQ(rooms.getTeamMemberList()->size(), 1u);
  // The own id appears twice, with counts 2 and 9. The account goes from 3 to 2, so the search has
  // to stop at the first match.
  push(Down::SYNC_FIGHT_OVER_ROOM_USERS_INFO,
       Value::object({{"readyCount", 0}, {"roomUserArr", Value::array({roomMember("2", false, 2), roomMember("2", false, 9)})}}));
  EXPECT_EQ(account.teamCount, 2) << "the player's own count comes from the first entry with the own id";
}

// Eight calls give eight requests, and the checks below go by their position in sent; a call added
// in between shifts the indexes after it.
TEST_F(TeamRooms, RequestsCarryTheirKeysAndAnEmptyPasswordGoesOutAsNull) {
  QXRoomInfo room;
  room.tollgateId = 3001;
  room.difficulty = 3;
  room.fightLimit = 1;
  // Creating a room or changing its password turns an empty string into null, meaning no password.
  // Joining a room does not, as the next test shows.
  room.pwd = "";
  rooms.sendCreateRoomInfoToServer(room);
  rooms.sendUpdatePwdToServer("");
  rooms.sendUpdatePwdToServer("k9");
  rooms.sendReadyInfoToServer(true);
  rooms.sendSelectTollgateDiff(4);
  rooms.sendKickMemberInfo("3");
  rooms.sendJoinRoomInviteToServer("5");
  rooms.sendUpdateFightLimitToServer(1);
  ASSERT_EQ(sent.size(), 8u);
  EXPECT_EQ(sent[0].first, Up::CREATE_TEAM_ROOM);
  EXPECT_EQ(sent[0].second["tollgateId"].toInt(), 3001);
  EXPECT_EQ(sent[0].second["difficulty"].toInt(), 3);
  EXPECT_TRUE(sent[0].second["password"].isNull());
  EXPECT_TRUE(sent[1].second["password"].isNull()) << "an empty password removes it";
  EXPECT_EQ(sent[2].second["password"].toText(), "k9");
  EXPECT_TRUE(sent[3].second["isReady"].toBool());
  EXPECT_EQ(sent[4].second["difficulty"].toInt(), 4);
  EXPECT_EQ(sent[5].second["kickUserId"].toText(), "3");
  EXPECT_EQ(sent[6].second["inviteUserId"].toText(), "5");
  EXPECT_EQ(sent[7].second["fightLimit"].toInt(), 1);
}

TEST_F(TeamRooms, AJoinSendsItsPasswordUnchanged) {
  struct Case {
    std::optional<std::string> pwd;
    Value sentAs;
  };
  // Three inputs that must stay distinct: a typed password, an empty one and none at all. Turning
  // the empty one into null would hide from the server that something was entered.
  const Case cases[] = {{"0a9z", Value("0a9z")}, {"", Value("")}, {std::nullopt, Value::null()}};
  for (const Case& c : cases) {
    QXRoomInfo room;
    room.roomId = 101;
    room.pwd = c.pwd;
    // Each case expects exactly one request, so those of the case before are dropped first.
    sent.clear();
    rooms.sendJoinRoomInfoToServer(room);
    QXPlayerWaitWin::close();  // the answer's part
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, Up::JOIN_TEAM_ROOM);
    EXPECT_EQ(sent[0].second["roomId"].toInt(), 101);
    EXPECT_EQ(sent[0].second["password"], c.sentAs) << "an empty password joins as typed, a missing one as null";
  }
}

TEST_F(TeamRooms, BonusTextsOfTheDifficulties) {
  struct Case {
    std::int32_t difficulty;
    const char* drop;
    const char* hp;
  };
  // Each step above difficulty 1 adds 25% to the drop and 12.5% to the monsters' health.
  // Difficulty 3 gives 2 * 12.5 = 25, written without a decimal part.
  for (const Case& c : {Case{1, "+0%", "+0%"}, Case{2, "+25%", "+12.5%"}, Case{3, "+50%", "+25%"}}) {
    EXPECT_EQ(QXRoomInfoManager::getSiegeBattleDropAdd(c.difficulty), c.drop) << c.difficulty;
    EXPECT_EQ(QXRoomInfoManager::getMonsterHpAdd(c.difficulty), c.hp) << c.difficulty;
  }
}

TEST_F(TeamRooms, ARemovalLeavesTheRoomAtOnceOnlyWhenNoDrawIsPending) {
  // False means that a card draw is still pending. The removal then sets the kick flag and leaves
  // the switch to the main screen to the draw.
  QXSession::hasReward() = false;
  push(Down::TICK_TEAM_PLAYER, Value::object({}));
  EXPECT_TRUE(QXSession::isKick()) << "the card draw opens the hall when it is left";
  EXPECT_EQ(mainSwitches, 0);
  // No draw screen runs in this test to use the flag up, so it is cleared by hand before the
  // second case.
  QXSession::isKick() = false;
  QXSession::hasReward() = true;
  push(Down::TICK_TEAM_PLAYER, Value::object({}));
  EXPECT_FALSE(QXSession::isKick());
  EXPECT_EQ(mainSwitches, 1);
}

// The server's order decides, not the room number: 6 is taken before 5 although both fit.
TEST_F(TeamRooms, RandomJoinTakesTheFirstFittingRoomInTheServersOrderOrAsksForANewOne) {
  const auto row = [](std::int32_t rid, bool password, std::int32_t limit, std::int32_t num) {
    return Value::object({{"rid", rid}, {"tid", 3001}, {"diff", 1}, {"status", 1}, {"ps", password}, {"num", num},
                          {"fl", limit}, {"roomCreaterName", "x"}});
  };
  // Room 9 has a password, 8 asks for 5000 against the player's 1000 and 7 already holds two
  // members, so 6 is the first that passes every check.
  enterChannel(Value::array({row(9, true, 1, 1), row(8, false, 5000, 1), row(7, false, 1, 2), row(6, false, 1, 1),
                             row(5, false, 1, 1)}));
  EXPECT_EQ(account.currentTeamTaskInfo["diff"].toInt(), 2);
  ASSERT_EQ(channels.getUserListInfo().size(), 1u) << "a null user entry is skipped";
  EXPECT_EQ(channels.getUserListInfo()[0].fightCapability, 900);
  const auto picked = channels.getRandomJoinRoom(rooms);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->roomId, 6) << "past a password, a fight limit above 1000 and a full room";
  // Finding a room just returns it; the join request is a separate call.
  EXPECT_TRUE(sent.empty());
  // Both remaining rooms fail, one by its password and one by being full, so the result is empty
  // and a request for a new room goes out in its place.
  enterChannel(Value::array({row(9, true, 1, 1), row(7, false, 1, 2)}));
  EXPECT_FALSE(channels.getRandomJoinRoom(rooms).has_value());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, Up::CREATE_TEAM_ROOM);
  EXPECT_EQ(sent[0].second["tollgateId"].toInt(), 3001) << "the channel's first team tollgate in table order";
  EXPECT_EQ(sent[0].second["difficulty"].toInt(), 1);
  EXPECT_EQ(sent[0].second["fightLimit"].toInt(), 0);
  EXPECT_TRUE(sent[0].second["password"].isNull());
}

TEST_F(TeamRooms, TheTeamIslandOpensTheChannelsOnlyWithinTheRowsHours) {
  // Level 15 equals the open_lvl of the row put in below, so the level cannot be what closes the
  // hall there.
  account.setManorLvl(15);
  enter();
  click(*named("mc_island_2"));
  EXPECT_TRUE(logged("[ui]screen QXChannelListComponent not built (componentChannelList)"))
      << "the shipped row spans the day: the island asks for the channel list";
  // Swaps in a row whose start and end times are identical, which leaves no moment inside the
  // opening hours. Its name is also the one that appears in the warning.
  QXTemplateDataManager::instance()->functionOpen = std::make_shared<QXTextLoader<QXFunctionOpenTemplate>>(
      tables::TableBytes{"id\ttype\tname\tsummary\topen_lvl\ttaskid\tstart_time0\tend_time0\tstart_time1\tend_time1\n"
                         "14\t5\t组队大厅\t组队冒险\t15\t0\t2013-1-1-0-0\t2013-1-1-0-0\t2013-1-1-0-0\t2013-1-1-0-0\n"},
      [] {});
  // The scene is entered again so that the second click meets a fresh island with the new row in
  // place.
  enter();
  click(*named("mc_island_2"));
  EXPECT_TRUE(logged("[ui]warn 组队大厅未开放")) << "hours that hold no hour: the team hall is closed";
}

}  // namespace
