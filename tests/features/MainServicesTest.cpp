/*
 * Checks the services around the main scene by publishing server answers on the function bus and
 * reading the account, the screens, the log and the requests that follow. answer() uses the
 * protocol id as decimal text for the key, and a service hears it only once constructed, so each
 * case builds its objects first. Timers move when a case advances loop. Gift and scroll tables are
 * small replacements with known rows, which is where the expected amounts and texts come from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXGlobaldef.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXRuntimeRandom.h"
#include "core/SoundController.h"
#include "enum/ComponentType.h"
#include "features/account/QXBaseCityProxy.h"
#include "features/account/QXGiftInfoManager.h"
#include "features/account/QXImposeProxy.h"
#include "features/account/QXInnGuestInfo.h"
#include "features/account/QXSystemNoticeManager.h"
#include "features/account/QXUserInfoManager.h"
#include "features/account/QXVieSeatProxy.h"
#include "features/adventure/QXClassInfoManager.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "features/account/hud/SystemNoticeMenu.h"
#include "features/account/screens/QXGMOrderComponent.h"
#include "features/account/screens/SystemSettingComponent.h"
#include "features/rewards/screens/QXImposeComponent.h"
#include "features/rewards/screens/QXRewardListComponent.h"
#include "launcher/QXAssetClassLoader.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "runtime/display/TextMeasurer.h"
#include "templates/QXGiftTemplate.h"
#include "templates/QXScrollTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "core/QXTraceGameUi.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXGameUi.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::TextBox;

// Every text 300 px wide, whatever it says.
class Width300 final : public runtime::display::TextMeasurer {
 public:
  // A fixed width makes the ticker's end position independent of fonts, so the case can state it
  // in pixels.
  runtime::display::TextMetrics measure(std::string_view, const runtime::display::TextFormat&, double) const override {
    return {300, 20, 1};
  }
};

class MainServices : public MainSceneFixture {
 protected:
  // The proxy timer manager is set on this loop first, since the notice ticker registers with it.
  // The tables are replaced after the base constructor has loaded the shipped ones.
  MainServices() {
    QXProxyTimerManager::init(loop);
    previousSink = runtime::setLogSink([this](runtime::LogLevel, std::string_view text) { lines.emplace_back(text); });
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    auto& r = *QXTemplateDataManager::instance();
    // Row 2 is the template for announcements and names {0} twice on purpose; rows 1 and 3, of
    // type 7, are the fillers that the minute timer may pick.
    r.scrollLoader = std::make_shared<QXTextLoader<QXScrollTemplate>>(
        tables::TableBytes{"id\ttype\tdata\trecord\tque\tcondition\ttime\n"
                           "1\t7\tfiller one\t0\t0\t\t0\n"
                           "2\t4\t{0} beat {1}, {0}!\t0\t0\t\t0\n"
                           "3\t7\tfiller two\t0\t0\t\t0\n"},
        [] {});
    // Takes the shipped header line with its newline, so the rows below are read under the real
    // column names and must follow that column order.
    const std::string giftHeader = testsupport::sourceFile("content/rsc/settings/base_data/gift_info.txt").substr(
        0, testsupport::sourceFile("content/rsc/settings/base_data/gift_info.txt").find('\n') + 1);
    // Gift 7: 100 gold and 10 silver; gift 9: 3 energy; gift 11: nothing.
    r.giftLoader = std::make_shared<QXTextLoader<QXGiftTemplate>>(
        tables::TableBytes{giftHeader + "7\tseven\t0\t100\t0\t10\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
                                        "9\tnine\t0\t0\t0\t0\t0\t0\t0\t0\t3\t0\t0\t0\t0\t0\t0\t0\t0\n"
                                        "11\televen\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"},
        [] {});
    // A screen needs both: its row in this list and its archive written below. The base's call had
    // listed only the scene's own skins, which setScreenRows adds again.
    setScreenRows("SystemSettings\tSystemSettings.zip\t1\t2\nGMPanel\tGMPanel.zip\t1\t2\n"
                  "Impose\tImpose.zip\t1\t2\nRewardList\tRewardList.zip\t1\t2\n");
    for (const char* skin : {"SystemSettings", "GMPanel", "Impose", "RewardList"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile("content/bundles/" + std::string(skin) + ".json"));
    // The reward sync opens its list by class name, which works only for a registered class.
    QXComponentClasses::instance().registerClass<QXRewardListComponent>("QXRewardListComponent");
  }
  // Screens are closed first, while the account, the labels and the log recorder still exist; the
  // base destructor then closes the scene.
  ~MainServices() override {
    QXCompomentManager::closeAll();
    runtime::setLogSink(previousSink);
  }

  // Returns what follows the prefix, in log order. rfind with position 0 can match only at the
  // start of a line, so a prefix in the middle does not count.
  std::vector<std::string> logged(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& line : lines)
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  std::vector<std::int32_t> sentIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& [id, body] : sent) ids.push_back(id);
    return ids;
  }
  // The bus keys answers by the id's decimal text, and the call reaches the listeners before it
  // returns, so a case can check the effects on the next line.
  static void answer(std::int32_t id, const Value& body) {
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
  }
  // Hides the fixture's frameOf: this one searches a screen's main clip, not a given root.
  static std::string frameOf(QXComponent& screen, std::string_view clip) {
    auto* c = dynamic_cast<Clip*>(uitest::find(*screen.mainClip(), clip));
    return c ? std::string(c->currentLabel()) : "<none>";
  }
  // A failed ASSERT_NE leaves only this helper; the calling test goes on with its next step.
  void clickIn(QXComponent& screen, std::string_view name) {
    runtime::display::Node* node = uitest::find(*screen.mainClip(), name);
    ASSERT_NE(node, nullptr) << name;
    click(*node);
  }

  runtime::LogSink previousSink;
  std::vector<std::string> lines;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// ---- the reward sync

struct SyncCase {
  // An empty mode asks for tips and the panel mode for the list, so a case fills tips or listRows,
  // or neither when nothing is granted.
  const char* what;
  Value answer;
  std::string mode;
  std::vector<std::string> tips;      // "[ui]award tip ..." lines, in order
  std::vector<std::string> listRows;  // the reward list's rows "name×count"; empty: no list
};

// A repeated gift is handled once with its amounts multiplied: gift 7 three times gives 100 x 3
// gold and 10 x 3 silver in one pair of tips. Factors apply to each amount and are cut afterwards,
// so 10 x 0.75 = 7.5 silver shows as 7. An id without a row is passed over and does not stop the
// ids after it.
TEST_F(MainServices, TheRewardSyncShowsTipsOrTheRewardList) {
  // Screens opened by class name through the real screen registry.
  QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
  QXGiftInfoManager::Records records;
  records.account = &account;
  // Not called below: it hears the sync key on the bus from its construction on, so it has to live
  // through the loop.
  QXGiftInfoManager gifts(records);
  const Value salary = Value::array({30, 2, 1});
  const SyncCase cases[] = {
      {"a repeated gift: its tips once, each amount times the repeats",
       Value::object({{"gifts", Value::array({7, 7, 7})}, {"isSame", true}}), "", {"gold×300", "silverCoin×30"}, {}},
      {"two gifts in list mode: one list, 7's entries then 9's, no tips",
       Value::object({{"gifts", Value::array({7, 9})}}), QXGiftInfoManager::SHOW_REWARD_TYPE_PANEL, {},
       {"gold×100", "silverCoin×10", "energy×3"}},
      {"an arena stage of factor 1.5", Value::object({{"gifts", Value::array({7})}, {"stageNum", 2}}), "",
       {"gold×150", "silverCoin×15"}, {}},
      {"a salary of factor 0.75, cut to whole amounts", Value::object({{"gifts", Value::array({7})}, {"salaryArray", salary}}),
       "", {"gold×75", "silverCoin×7"}, {}},
      {"a repeated gift in list mode is listed with its repeats",
       Value::object({{"gifts", Value::array({9, 9})}, {"isSame", true}}), QXGiftInfoManager::SHOW_REWARD_TYPE_PANEL, {},
       {"energy×6"}},
      {"a gift that grants nothing in list mode opens no list", Value::object({{"gifts", Value::array({11})}}),
       QXGiftInfoManager::SHOW_REWARD_TYPE_PANEL, {}, {}},
      {"a gift the table lacks is skipped", Value::object({{"gifts", Value::array({404, 9})}}), "", {"energy×3"}, {}},
  };
  for (const SyncCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The list of the case before would still count as open. The log is cleared only after closing
    // has settled, so its lines do not mix with the new tips.
    QXCompomentManager::closeAll();
    settle();
    lines.clear();
    // Arguments in the order the sync takes them: the answer, whether to show anything, and the
    // mode.
    QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, c.answer, true, c.mode);
    settle();
    std::vector<std::string> tips;
    for (const std::string& tip : logged("[ui]award tip ")) tips.push_back(tip);
    EXPECT_EQ(tips, c.tips);
    const bool listOpen = QXCompomentManager::hasComponent(ComponentType::COMPONENT_REWARD_LIST);
    EXPECT_EQ(listOpen, !c.listRows.empty());
    std::vector<std::string> rows;
    for (std::size_t i = 0; listOpen; ++i) {
      auto* row = uitest::find(*stage, "mc_list_item_" + std::to_string(i));
      // A hidden row ends the list just as a missing one does, so rows of the skin that are not
      // filled add no entries.
      if (row == nullptr || !row->visible()) break;
      rows.push_back(dynamic_cast<TextBox*>(row->asGroup()->childByName("txt_award_name"))->text() + "×" +
                     dynamic_cast<TextBox*>(row->asGroup()->childByName("txt_award_count"))->text());
    }
    EXPECT_EQ(rows, c.listRows);
  }
}

// Keys of one answer go to different records: silver to the account, honourPoint to the class
// info, wishGoldenCount to the vow pool. A missing key means unchanged, not zero, so gold stays at
// 500, energy at 20, and only silver is announced.
TEST_F(MainServices, TheRewardSyncCopiesOnlyTheCountersAnAnswerCarries) {
  QXUserClassInfo knight;
  QXVowPoolAwardInfo pool;
  QXGiftInfoManager::Records records;
  records.account = &account;
  records.classInfo = &knight;
  records.vowPool = &pool;
  QXGiftInfoManager gifts(records);
  // Set before the listeners are registered, so that these changes do not appear in announced.
  account.setGold(500);
  account.setSilver(5000);
  account.energy = 20;
  std::vector<std::string> announced;
  QXFunctionScope bus;
  // Only its address is used, as the identity of the registration.
  const char owner = 0;
  for (const auto key : {QXGlobaldef::USER_GOLD_CHANGE, QXGlobaldef::USER_SILVER_CHANGE})
    bus.registerFunction(key, QXFunctionId{&owner, &key}, [&announced, key](const QXFunctionArgs&) { announced.emplace_back(key); });
  // Gift 7 is in the answer, yet its 100 gold is not added to the account: the counters come from
  // the answer's own keys, and gifts only describe what to show.
  gifts.syncGiftAwardUserInfo(Value::object({{"silver", 5100}, {"honourPoint", 7}, {"wishGoldenCount", 2},
                                             {"gifts", Value::array({7})}}),
                              false);
  EXPECT_EQ(account.gold(), 500) << "no \"gold\": left as it was";
  EXPECT_EQ(account.silver(), 5100);
  EXPECT_EQ(account.energy, 20);
  EXPECT_EQ(knight.honourPoint, 7);
  EXPECT_EQ(pool.vowGold, 2);
  EXPECT_EQ(pool.vowSilver, 0);
  EXPECT_EQ(announced, std::vector<std::string>{std::string(QXGlobaldef::USER_SILVER_CHANGE)});
  EXPECT_TRUE(logged("[ui]award tip ").empty()) << "show tips false: nothing shown";
}

// ---- the seat contest

class SeatContest : public MainServices {
 protected:
  // The contest is built before the answer is published, or it would miss it. next is the length
  // in ms of the window over which the count runs from current to dummy.
  std::unique_ptr<QXVieSeatProxy> join(std::int32_t current, std::int32_t dummy, std::int32_t next = 4000) {
    auto contest = std::make_unique<QXVieSeatProxy>(&seat, &watchers, nullptr, nullptr, nullptr);
    answer(QXUpwardProtocol::JOIN_SEAT_CHANNEL,
           Value::object({{"current", current}, {"dummy", dummy}, {"count", 3}, {"next", next}}));
    return contest;
  }
  // Handed to the contest as plain pointers; as members they outlive the contest that a case holds
  // locally.
  TextBox seat, watchers;
};

// current is the count at the push, dummy the one expected at the end of the window, and count
// what must be shown after that many ms.
struct WindowCase {
  std::int32_t current, dummy;
  std::int64_t after;  // ms after the push
  std::int32_t count;
};

// The count is current + (dummy - current) x after / next: 100 + 40 x 1000 / 4000 = 110. It is not
// stopped at the window's end, so 5000 ms give 150. With dummy below current it does not fall but
// stays at 140.
TEST_F(SeatContest, TheCountRisesOverTheWindowAndOnUntilTheNextPush) {
  const WindowCase cases[] = {
      {100, 140, 1000, 110}, {100, 140, 4000, 140}, {100, 140, 5000, 150}, {140, 100, 3000, 140}, {100, 100, 2000, 100},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " to " + std::to_string(c.dummy) + " after " + std::to_string(c.after));
    auto contest = join(0, 0);
    loop.advance(QXVieSeatProxy::TIMER_DELAY);  // the push comes with a refresh
    // Carries no "next", so the window of 4000 ms from joining stays in force.
    answer(QXDownwardProtocol::SEAT_COUNT_SYNCHRONIZED, Value::object({{"current", c.current}, {"dummy", c.dummy}, {"count", 4}}));
    loop.advance(c.after);
    EXPECT_EQ(contest->actualValue(), c.count);
    EXPECT_EQ(watchers.text(), "4");
    // The next pass makes another contest on the same two labels, so this one must stop writing to
    // them.
    contest->close();
  }
}

TEST_F(SeatContest, TheSeatTextWrapsAtTheSeatsAndALevyHitSetsTheCount) {
  auto contest = join(100, 100);
  EXPECT_EQ(QXVieSeatProxy::MAX_SEAT_NUM, 500) << "the content's max_castle_num";
  // Seats are numbered from 1 to 500 as count % 500 + 1: 1234 leaves 234 and shows 235, 499 shows
  // 500, and 500 starts again at 1.
  const std::pair<std::int32_t, std::string> texts[] = {{1234, "235"}, {499, "500"}, {500, "1"}};
  for (const auto& [count, text] : texts) EXPECT_EQ(QXVieSeatProxy::seatText(count), text) << count;
  // A static shared by all contests, so it is put back right after the check; otherwise the hit of
  // 506 below would show another seat.
  QXVieSeatProxy::MAX_SEAT_NUM = 0;
  EXPECT_EQ(QXVieSeatProxy::seatText(1234), "1235") << "no seats in the table: no modulo by zero";
  QXVieSeatProxy::MAX_SEAT_NUM = 500;

  loop.advance(150);
  ASSERT_EQ(contest->actualValue(), 100);
  // Joining again with 95 for both ends gives a steady count, so the hit of 90 that follows lies
  // below it.
  answer(QXUpwardProtocol::JOIN_SEAT_CHANNEL, Value::object({{"current", 95}, {"dummy", 95}, {"count", 3}, {"next", 4000}}));
  loop.advance(100);
  seat.setText("before");
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SILVER_IMPOSE_SEAT_CHANGE,
                                                Value::object({{"hitSeat", 90}, {"luckyType", 0}}));
  EXPECT_EQ(seat.text(), "before") << "a hit below the count shown changes no text at once";
  EXPECT_TRUE(logged("[ui]scroll").empty());
  loop.advance(100);
  EXPECT_EQ(contest->actualValue(), 90) << "the refreshes go on from the hit";
  // 506 % 500 + 1 = 7, written without waiting for a refresh.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SILVER_IMPOSE_SEAT_CHANGE,
                                                Value::object({{"hitSeat", 506}, {"luckyType", 1}}));
  EXPECT_EQ(seat.text(), "7") << "a hit above shows at once";
  // Drops the join and anything else sent so far, leaving only what close() sends.
  sent.clear();
  contest->close();
  EXPECT_EQ(sentIds(), std::vector<std::int32_t>{QXUpwardProtocol::LEAVE_SEAT_CHANNEL});
  // Neither number may move towards 300. They differ because the last hit set the current seat to
  // 506, while no refresh ran after it to carry actualValue on from 90.
  answer(QXDownwardProtocol::SEAT_COUNT_SYNCHRONIZED, Value::object({{"current", 300}, {"dummy", 340}, {"count", 4}}));
  loop.advance(1000);
  EXPECT_EQ(contest->currentSeatNum(), 506) << "closed: no push reaches it";
  EXPECT_EQ(contest->actualValue(), 90) << "nor a refresh";
}

// ---- system notices

struct NoticeCase {
  // chatResult is an array led by its kind. For kind 4 the second entry is the scroll row and the
  // fourth its parameters; for kind 5 the second entry is the text itself.
  const char* what;
  Value chatResult;
  std::vector<std::string> queued;
};

// Only kinds 4 and 5 reach the queue. Their outside text is escaped because the ticker shows
// queued texts as HTML, where a raw tag would act as markup. Each placeholder is filled once, at
// its first place, and an unknown row queues nothing.
TEST_F(MainServices, ChatPushesQueueAnnouncementsByKind) {
  QXSystemNoticeManager manager;
  const NoticeCase cases[] = {
      {"kind 4: the row with its parameters, the second {0} left", Value::array({4, 2, "", Value::array({"A", "B"})}),
       {"A beat B, {0}!"}},
      {"kind 4: parameters are escaped", Value::array({4, 2, "", Value::array({"<i>x</i>", "&"})}),
       {"&lt;i&gt;x&lt;/i&gt; beat &amp;, {0}!"}},
      {"kind 4 of a row the table lacks", Value::array({4, 99, "", Value::array({"A"})}), {}},
      {"kind 5: the operators' text, escaped", Value::array({5, "<b>维护</b>"}), {"&lt;b&gt;维护&lt;/b&gt;"}},
      {"kind 1", Value::array({1, "hello"}), {}},
      {"kind 3", Value::array({3, "hello"}), {}},
      {"no chat result", Value(), {}},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.what);
    manager.notices().clear();
    Value push = Value::object({});
    // Set only when defined, so the last case publishes a push without the key at all.
    if (!c.chatResult.isUndefined()) push.set("chatResult", c.chatResult);
    answer(QXDownwardProtocol::USER_CHAT_SEND_OTHER, push);
    EXPECT_EQ(std::vector<std::string>(manager.notices().begin(), manager.notices().end()), c.queued);
  }
}

// The filler is drawn at random from the rows of type 7, so the seed is set before the minute runs
// out. Row 2, a template with open placeholders, must not turn up here.
TEST_F(MainServices, TheMinuteTimerQueuesOneSeededFillerOnlyIntoAnEmptyQueue) {
  QXSystemNoticeManager manager;
  QXRuntimeRandom::seed(5);
  loop.advance(60000);
  ASSERT_EQ(manager.notices().size(), 1U);
  const std::string first = manager.notices().front();
  EXPECT_TRUE(first == "filler one" || first == "filler two") << first;
  loop.advance(60000);
  EXPECT_EQ(manager.notices().size(), 1U) << "a waiting text: no filler";
  // An empty queue lets the next minute add a text again, and the repeated seed must lead to the
  // same row.
  manager.notices().clear();
  QXRuntimeRandom::seed(5);
  loop.advance(60000);
  EXPECT_EQ(manager.notices().front(), first) << "the same seed, the same filler";
}

// A text starts at 467 and moves 2 px with each update: after 389 calls it stands at 467 - 778 =
// -311, and call 390 brings it to the end position of -313, where the next text takes over. The
// distance follows the number of calls and not the tick passed in, as the second run from 0 to 389
// shows.
TEST_F(MainServices, TheTickerScrollsEachTextOffAndWaitsForTheNext) {
  // The menu works on this very queue, as the text pushed later proves, so it is declared first
  // and outlives the menu.
  std::deque<std::string> queue{"first", "second"};
  auto skin = QXAssetClassLoader::requireObject(nullptr, "mainscene", QXMainScene::SKIN_CLASS);
  auto& manorClip = dynamic_cast<runtime::display::Group&>(*skin);
  // Static because the text box is given only a pointer to it.
  static const Width300 width300;
  // Must come before initialize, so that the end position is worked out with the width of 300.
  dynamic_cast<TextBox*>(uitest::find(manorClip, "txt_system_notice"))->setMeasurer(&width300);
  auto menu = std::make_shared<SystemNoticeMenu>(queue);
  SystemNoticeMenu& ticker = *menu;
  ticker.initialize(manorClip);
  TextBox* text = ticker.text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->htmlText(), "first");
  EXPECT_EQ(text->x(), 467);
  EXPECT_EQ(ticker.endPos(), -313);
  for (int tick = 1; tick < 390; ++tick) ticker.update(tick);
  EXPECT_EQ(text->x(), -311);
  EXPECT_EQ(text->htmlText(), "first");
  ticker.update(390);  // 15.6 s at 25 ticks a second
  EXPECT_EQ(text->htmlText(), "second");
  EXPECT_EQ(text->x(), 467);
  for (int tick = 0; tick < 390; ++tick) ticker.update(tick);
  auto* clip = uitest::find(ticker, "mc_system_notice");
  EXPECT_FALSE(clip->visible()) << "the queue is empty: the ticker hides";
  EXPECT_TRUE(ticker.waiting());
  queue.push_back("third");
  ticker.update(0);
  EXPECT_TRUE(clip->visible());
  EXPECT_EQ(text->htmlText(), "third") << "a text queued later shows at the next tick";
  EXPECT_FALSE(ticker.waiting()) << "and ends the wait, which could otherwise cut it short";
  ticker.dispose();
}

// An empty queue at the start puts the ticker into its wait, where a timer of its own looks for
// new texts. Showing one ends the wait and registers the ticker for updates again, and dispose
// must take that registration back.
TEST_F(MainServices, TheTickerOfAnEmptyQueueShowsATextByTheWaitTimer) {
  std::deque<std::string> queue;
  auto skin = QXAssetClassLoader::requireObject(nullptr, "mainscene", QXMainScene::SKIN_CLASS);
  auto menu = std::make_shared<SystemNoticeMenu>(queue);
  SystemNoticeMenu& ticker = *menu;
  ticker.initialize(dynamic_cast<runtime::display::Group&>(*skin));
  QXProxyTimerManager::defaultInstance().removeTask(ticker);  // only the wait timer looks
  EXPECT_TRUE(ticker.waiting());
  queue.push_back("later");
  loop.advance(5000);
  EXPECT_EQ(ticker.text()->htmlText(), "later");
  EXPECT_FALSE(ticker.waiting());
  EXPECT_TRUE(QXProxyTimerManager::defaultInstance().hasTask(ticker)) << "back on the tick clock";
  ticker.dispose();
  EXPECT_FALSE(QXProxyTimerManager::defaultInstance().hasTask(ticker));
}

// ---- settings and the GM console

struct SettingsCase {
  // clicks are button names pressed in order on a freshly opened screen; the other fields are what
  // must hold after it is closed and reopened.
  const char* what;
  std::vector<const char*> clicks;
  bool soundMuted, musicMuted, smooth;
  const char *soundFrame, *musicFrame, *smoothFrame;
};

// Muting the sound also mutes the music and blocks its switch, so btn_music_mute changes nothing
// while the sound is off. Turning the sound on again turns both on, even when the music had been
// muted alone before: btn_music, btn_sound, btn_sound_mute ends with no mute stored.
TEST_F(MainServices, SettingsClicksStoreTheFlagsAndShowThem) {
  const SettingsCase cases[] = {
      {"never stored", {}, false, false, false, "frame_normal", "frame_normal", "frame_disabled"},
      {"sound muted, then the music switch does nothing", {"btn_sound", "btn_music_mute"}, true, true, false,
       "frame_disabled", "frame_disabled", "frame_disabled"},
      {"sound muted then on: both on", {"btn_sound", "btn_music_mute", "btn_sound_mute"}, false, false, false,
       "frame_normal", "frame_normal", "frame_disabled"},
      {"music muted, then all sound off and on: the music is on", {"btn_music", "btn_sound", "btn_sound_mute"}, false,
       false, false, "frame_normal", "frame_normal", "frame_disabled"},
      {"music alone", {"btn_music"}, false, true, false, "frame_normal", "frame_disabled", "frame_disabled"},
      {"smoothing on then off", {"btn_smooth", "btn_fix"}, false, false, false, "frame_normal", "frame_normal",
       "frame_disabled"},
      {"smoothing on", {"btn_smooth"}, false, false, true, "frame_normal", "frame_normal", "frame_normal"},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed and not set to false, so each case starts from the state of a player who never
    // stored anything. The smoothing in force is kept apart from the stored flag and is reset
    // separately.
    for (const auto key : {QXGlobaldef::MUTE_TAG, QXGlobaldef::BG_MUTE_TAG, QXGlobaldef::PIC_SMOOTH})
      QXSession::localCache()->removeData(key);
    QXSession::setBITMAP_SMOOTHING(false);
    auto screen = QXCompomentManager::open<SystemSettingComponent>(ComponentType::COMPONENT_SETTING);
    settle();
    for (const char* name : c.clicks) clickIn(*screen, name);
    // Closed and opened again: the state clips come from the stored flags.
    QXCompomentManager::close(ComponentType::COMPONENT_SETTING);
    settle();
    screen = QXCompomentManager::open<SystemSettingComponent>(ComponentType::COMPONENT_SETTING);
    settle();
    EXPECT_EQ(SystemSettingComponent::storedFlag(QXGlobaldef::MUTE_TAG), c.soundMuted);
    EXPECT_EQ(SystemSettingComponent::storedFlag(QXGlobaldef::BG_MUTE_TAG), c.musicMuted);
    EXPECT_EQ(SystemSettingComponent::storedFlag(QXGlobaldef::PIC_SMOOTH), c.smooth);
    EXPECT_EQ(QXSession::BITMAP_SMOOTHING(), c.smooth);
    // The stored flag and the sound actually in force are separate, and a click has to change
    // both.
    EXPECT_EQ(SoundController::getInstance().mute(), c.soundMuted);
    EXPECT_EQ(frameOf(*screen, "mc_sound"), c.soundFrame);
    EXPECT_EQ(frameOf(*screen, "mc_music"), c.musicFrame);
    EXPECT_EQ(frameOf(*screen, "mc_smooth"), c.smoothFrame);
    QXCompomentManager::close(ComponentType::COMPONENT_SETTING);
    settle();
  }
}

TEST_F(MainServices, TheMainSceneTakesTheStoredSoundAndSmoothingAtItsStart) {
  QXSession::localCache()->setData(QXGlobaldef::MUTE_TAG, Value(true));
  QXSession::localCache()->setData(QXGlobaldef::PIC_SMOOTH, Value(true));
  // The values in force are the opposite of the stored ones, so only entering the scene can bring
  // them to true.
  QXSession::setBITMAP_SMOOTHING(false);
  SoundController::getInstance().setMute(false);
  enter();
  EXPECT_TRUE(SoundController::getInstance().mute());
  EXPECT_TRUE(QXSession::BITMAP_SMOOTHING());
}

// The answer goes into the field as plain text, so a tag in the server's message is shown as typed
// and not taken as markup.
TEST_F(MainServices, TheGmConsoleSendsATypedLineAndShowsTheAnswerAsPlainText) {
  auto screen = QXCompomentManager::open<QXGMOrderComponent>(ComponentType::COMPONENT_GM_COMMAND);
  settle();
  clickIn(*screen, "btn_ok");
  EXPECT_TRUE(sent.empty()) << "an empty line sends nothing";
  auto* order = dynamic_cast<TextBox*>(uitest::find(*screen->mainClip(), "txt_order"));
  order->setText("gold 100");
  clickIn(*screen, "btn_ok");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::GM_COMMAND_EXECUTE);
  EXPECT_EQ(sent[0].second["command"].toText(), "gold 100");
  EXPECT_EQ(order->text(), "gold 100") << "the line is kept";
  answer(QXDownwardProtocol::GM_COMMAND_EXECUTE, Value::object({{"message", "ok: <b>gold</b>"}}));
  auto* content = dynamic_cast<TextBox*>(uitest::find(*screen->mainClip(), "txt_content"));
  EXPECT_EQ(content->text(), "ok: <b>gold</b>");
  EXPECT_FALSE(content->isHtml());
  QXCompomentManager::close(ComponentType::COMPONENT_GM_COMMAND);
  settle();
  answer(QXDownwardProtocol::GM_COMMAND_EXECUTE, Value::object({{"message", "late"}}));  // nobody listens: no crash
}

// ---- the levy screen

TEST_F(MainServices, TheLevyScreenSendsTheLevyAndTakesItsAnswer) {
  // Not called below, but it must exist before the answers are published in order to hear them.
  QXImposeProxy levyAnswers;
  account.collectCount = 5;
  account.setSilver(5000);
  // Opened with a factory because the screen needs the account, which opening by type alone does
  // not hand over.
  auto screen = std::dynamic_pointer_cast<QXImposeComponent>(QXCompomentManager::open(
      ComponentType::COMPONENT_IMPOSE, [this] { return QXComponent::create<QXImposeComponent>(&account); }));
  settle();
  EXPECT_EQ(sentIds(), std::vector<std::int32_t>{QXUpwardProtocol::JOIN_SEAT_CHANNEL});
  EXPECT_FALSE(uitest::find(*screen->mainClip(), "btn_clearTimer")->visible()) << "the cool-down clearing stays hidden";
  clickIn(*screen, "btn_enforceImpose");
  // The join sent on opening is sent[0], so the levy is the second request.
  ASSERT_EQ(sent.size(), 2U) << "the first enforced levy is free: no question";
  EXPECT_EQ(sent[1].first, QXUpwardProtocol::SILVER_IMPOSE);
  EXPECT_TRUE(sent[1].second["isRobbery"].toBool());
  // One answer with two hearers: silver and collectCount go to the account, while hitSeat goes to
  // the screen's seat contest.
  answer(QXDownwardProtocol::SILVER_IMPOSE,
         Value::object({{"silver", 5200}, {"collectCount", 4}, {"hitSeat", 130}, {"luckyType", 0}}));
  EXPECT_EQ(account.silver(), 5200);
  EXPECT_EQ(account.collectCount, 4);
  EXPECT_EQ(screen->seatProxy()->currentSeatNum(), 130) << "the seat contest heard the same answer";
  // Carries only gold: collectStatus turns true from the answer's arrival, and collectCount keeps
  // the 4 of the answer before.
  answer(QXDownwardProtocol::COLLECTION_COOL_DOWN, Value::object({{"gold", 3}}));
  EXPECT_EQ(account.gold(), 3);
  EXPECT_TRUE(account.collectStatus);
  EXPECT_EQ(account.collectCount, 4) << "a key the answer lacks stays";
  sent.clear();
  // Closing the screen must close its seat contest too, seen from the leave request.
  QXCompomentManager::close(ComponentType::COMPONENT_IMPOSE);
  settle();
  EXPECT_EQ(sentIds(), std::vector<std::int32_t>{QXUpwardProtocol::LEAVE_SEAT_CHANNEL});
}

}  // namespace

namespace {

using namespace mainscenetest;

// Adds nothing to the fixture; it gives the inn case a suite name of its own.
class Inn : public MainSceneFixture {};

TEST_F(Inn, ACheckInAddsTheGuestToTheVisitedInnAndStartsTheStay) {
  // Holds its own user and friend records, separate from the fixture's account, and is passed by
  // pointer, so it is declared before the proxy.
  QXUserInfoManager accounts;
  accounts.userInfo().userId = "10001";
  accounts.userInfo().setUserName("演示玩家");
  accounts.userInfo().setSilver(5000);
  QXBaseCityProxy inn;
  inn.setAccounts(&accounts);
  ASSERT_TRUE(accounts.friendInfo().innList.empty()) << "the visited friend's record has no guest list yet";
  // The answer names no guest: the new entry takes id and name from the player's own record. Its
  // stay is stayHours in seconds, 2 x 3600 = 7200, while the proxy's own timer runs from
  // checkoutCountDown.
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::CHECK_IN),
                                                Value::object({{"silver", 5100}, {"guestNum", 2}, {"checkoutCountDown", 7200},
                                                               {"stayHours", 2}, {"award", 100}}));
  ASSERT_EQ(accounts.friendInfo().innList.size(), 1U);
  EXPECT_EQ(accounts.friendInfo().innList[0]->guestId, "10001");
  EXPECT_EQ(accounts.friendInfo().innList[0]->guestName, "演示玩家");
  EXPECT_EQ(accounts.userInfo().silver(), 5100);
  EXPECT_EQ(accounts.userInfo().userWorkNum, 2);
  EXPECT_EQ(inn.checkInCDTimer()->interval(), 7200);
  EXPECT_EQ(accounts.friendInfo().innList[0]->cdTimer->interval(), 7200) << "two hours' stay, counted in seconds";
  EXPECT_FALSE(QXFadeMsgTip::infos().empty()) << "the award's notice";

  Value guests;
  QXFunctionScope bus;
  const char owner = 0;
  // Registered before the tax answer, since the guests it carries are passed on only as an
  // argument of this call.
  bus.registerFunction(QXBaseCityProxy::COLLECT_TAX_COMPLETE, QXFunctionId{&owner, &owner},
                       [&guests](const QXFunctionArgs& args) { guests = args.get<Value>(0); });
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::TAX),
                                                Value::object({{"silver", 5300}, {"guests", Value::array({1, 2})}}));
  EXPECT_EQ(accounts.userInfo().silver(), 5300);
  EXPECT_EQ(guests.size(), 2U);
  // Stops the stay's countdowns while the local accounts and proxy still exist; the fixture's own
  // clean-up runs only after both are gone.
  for (const auto& countdown : QXCountDownTimer::runningObjects()) countdown->closeNotCall();
}

}  // namespace
