/*
 * Checks how trip messages change the account, the slot list and the scrolling notices, with no
 * screen involved. The fixture dispatches message bodies by numeric id, and the tests read the
 * results from the account, from the trip manager or from callbacks registered for its events. One
 * test covers the list of friends' request ids, one the answer to a help request, and one the
 * slots from login through count-down, level check and later answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/items/QXItemInfoManager.h"
#include "features/social/QXPreferenceTransferManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXScrollMessage.h"

namespace {

using namespace mainscenetest;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

// Builds one slot as the login message carries it. The preference id is the same for all slots,
// since the tests tell them apart by id and position.
Value slot(const char* id, bool open, bool trading, int pos, int countDown) {
  return Value::object({{"id", id}, {"open", open}, {"trading", trading}, {"pos", pos}, {"preferenceId", 11},
                        {"tripCountDown", countDown}});
}

class Trips : public MainSceneFixture {
 protected:
  Trips() {
    auto& r = *QXTemplateDataManager::instance();
    // The shipped message file is loaded here because a test compares the full sentence of the
    // help limit; rewording it in the content means changing that test too.
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    trips.setStores(&account, &items);
  }
  // Server pushes and answers to the client's own requests share this path: an answer arrives
  // under the id of its request, which is why both Up and Down ids are passed in.
  void hear(std::int32_t id, const Value& body) {
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  std::vector<std::string> requestIds() const {
    std::vector<std::string> ids;
    for (const Value& id : account.tripEventIds.elements()) ids.push_back(id.toText());
    return ids;
  }
  std::size_t scrolls() const { return QXScrollMessage::lineCount(); }

  QXItemInfoManager items;
  QXPreferenceTransferManager trips;
};

// The list is capped at eight. Of ten ids, r9 and r10 are dropped; the new id then takes the front
// place and pushes r8 out at the end.
TEST_F(Trips, FriendsRequestIdsKeepTheFirstEightAndANewOneGoesFirst) {
  std::vector<Value> ten;
  for (int i = 1; i <= 10; ++i) ten.emplace_back("r" + std::to_string(i));
  hear(Down::FRIENDS_TRIP_REQUEST_IDS, Value::object({{"friendsTripRequestIds", Value::array(std::move(ten))}}));
  EXPECT_EQ(requestIds(), (std::vector<std::string>{"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}));
  hear(Down::NEW_TRIP_REQUEST, Value::object({{"newTripRequestId", "n"}}));
  EXPECT_EQ(requestIds(), (std::vector<std::string>{"n", "r1", "r2", "r3", "r4", "r5", "r6", "r7"}));
}

TEST_F(Trips, TheHelpLimitMessageAndTheSilverTotal) {
  // Starts at -1 so that a callback that never ran cannot be mistaken for a sum of zero.
  int sums = -1;
  QXFunctionScope scope;
  const char key = 0;
  scope.registerFunction(QXPreferenceTransferManager::TRIP_RESPONSE_COMPLETE, QXFunctionId{this, &key},
                         [&](const QXFunctionArgs& args) { sums = args.get<std::int32_t>(0); });
  // The callback receives the sum of the entries, 30 + 12 = 42, whereas the account takes the
  // separate silver total from the message.
  const Value silverList = Value::array({Value::object({{"addSilver", 30}}), Value::object({{"addSilver", 12}})});
  const std::size_t before = scrolls();
  hear(Up::TRIP_RESPONSE, Value::object({{"silverList", silverList}, {"silver", 900}, {"birdCount", 200}}));
  EXPECT_EQ(scrolls(), before) << "200 is within the limit";
  EXPECT_EQ(sums, 42);
  EXPECT_EQ(account.silver(), 900) << "the answer's total reaches the account";
  // 201 is the first count past the limit, so this pair of messages pins the boundary: 200 stays
  // silent and 201 adds exactly one line.
  hear(Up::TRIP_RESPONSE, Value::object({{"silverList", silverList}, {"silver", 950}, {"birdCount", 201}}));
  ASSERT_EQ(scrolls(), before + 1);
  EXPECT_EQ(QXScrollMessage::lineAt(scrolls() - 1)->text, "今天帮助好友的次数已达上限");
}

TEST_F(Trips, SlotsFromTheLoginAndTheQueriesByLevel) {
  std::vector<std::shared_ptr<QXTripPreferenceInfo>> ended;
  QXFunctionScope scope;
  const char key = 0;
  scope.registerFunction(QXGlobaldef::TIMER_COMPLETE, QXFunctionId{this, &key}, [&](const QXFunctionArgs& args) {
    ended.push_back(args.get<std::shared_ptr<QXTripPreferenceInfo>>(0));
  });
  // s1 is closed and yet carries a count-down of 99, while s2 and s3 share position 2. All three
  // records are kept, but a lookup by position returns the later one.
  QXFunctionManager::instance().executeFunction(std::string(QXGlobaldef::LOGIN_SUCCEEDED),
                                                Value::object({{"tripRequests", Value::array({slot("s1", false, false, 1, 99),
                                                                                              slot("s2", true, false, 2, 0),
                                                                                              slot("s3", true, true, 2, 60)})}}));
  ASSERT_EQ(trips.tripInfoList().size(), 3u);
  EXPECT_EQ(trips.getInfoByPos(2)->id, "s3") << "the last slot of a position";
  EXPECT_EQ(trips.getInfoByPos(7), nullptr);
  frames(10);
  // The timer of s1 completes within ten frames despite the 99 in its message, so a closed slot
  // does not use the count it was sent.
  ASSERT_FALSE(ended.empty()) << "a closed slot's count-down of 0 ends at once";
  EXPECT_EQ(ended.front()->id, "s1");
  account.setManorLvl(1);
  EXPECT_FALSE(trips.hasFreeTripInfo()) << "below the opening level";
  account.setManorLvl(99);
  // s2 is open and idle, which makes it the free slot; the level alone decides whether it counts.
  EXPECT_TRUE(trips.hasFreeTripInfo());
  EXPECT_FALSE(trips.hasAwardTripInfo()) << "the trip still runs";
  // The answer names the slot by position, so s1 is opened in place and the gold total is taken
  // over from the same message.
  hear(Up::ADD_TRIP_REQUEST_SLOT, Value::object({{"pos", 1}, {"gold", 77}}));
  EXPECT_TRUE(trips.getInfoByPos(1)->isOpen);
  EXPECT_EQ(account.gold(), 77);
  hear(Up::TRIP_REQUEST, Value::object({{"pos", 9}, {"tripCountDown", 5}}));
  EXPECT_FALSE(trips.getInfoByPos(1)->isTrading) << "an unknown position changes nothing";
}

}  // namespace
