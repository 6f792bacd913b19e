/*
 * Drives the wish pool screen through its buttons and methods and checks what the player sees and
 * what is sent. The fixture loads the shipped tables, text and skins, opens the screen through the
 * HUD, and records outgoing messages in a list instead of sending them. Replies enter through the
 * function bus, change the pool record held by the manager, and show up in the screen's clips, the
 * fading notices and the scrolling lines. Screens update when the scene is settled or the loop is
 * advanced, so a test must do one of these before it reads the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/IUserInfoSource.h"
#include "core/QXFunctionManager.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/account/hud/HudMenu.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "features/rewards/screens/AwardScreenClasses.h"
#include "features/rewards/screens/QXBlessAwardWarehouse.h"
#include "features/rewards/screens/QXPoolVowPanle.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXItemSundryInfoTemplate.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXPoolVowAwardTemplate.h"
#include "templates/QXWarriorPreferTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXGameUi.h"
#include "ui/QXScrollMessage.h"

namespace {

using namespace mainscenetest;
using runtime::amf::Bytes;
using runtime::display::Clip;
using runtime::display::Node;

// The gold question reads the account's gold.
class AccountGold final : public IUserInfoSource {
 public:
  // Holds a reference and reads the gold on each call, so a case that changes the account is seen
  // at once by the price check. The account must outlive this object's installation; the fixture's
  // destructor uninstalls it for that reason.
  explicit AccountGold(const QXUserInfo& account) : account_(account) {}
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return 12; }
  std::int32_t gold() const override { return account_.gold(); }

 private:
  const QXUserInfo& account_;
};

// The shipped wish pool: row 1 苹果 (1, 11), 2 经验卡 (3, 3001), 4 攻击之魂 (2, 2001), 6 银币卡 (4, 3005);
// the content's formulas: a silver wish 1000 silver, bless magic 10 gold coins.
class WishPoolScreen : public MainSceneFixture {
 protected:
  // Prepares everything a screen needs before one can open: award and item tables, message text,
  // skins with their screen rows, and the screen classes. The expected Chinese strings in the
  // tests come from these loaded files, so a change to the shipped content can change the results.
  WishPoolScreen() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.vowAwardTemplateLoader, "wish_pool.txt");
    table(r.warriorPreferLoader, "warrior_preference.txt");
    table(r.itemSundryInfoTemplateLoader, "item_sundry_info.txt");
    table(r.itemSoulInfoTemplateLoader, "item_soul_info.txt");
    table(r.lootLoader, "loot_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    for (const char* skin : {"PoolVowPanle", "RandomAction", "BlessAwardWarehouse", "alert"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile("content/bundles/" + std::string(skin) + ".json"));
    setScreenRows(
        "PoolVowPanle\tPoolVowPanle.zip\t1\t2\nRandomAction\tRandomAction.zip\t1\t2\n"
        "BlessAwardWarehouse\tBlessAwardWarehouse.zip\t1\t2\nalert\talert.zip\t1\t2\n");
    AwardScreenClasses::registerAll([this] { return &account; });
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    settle();
    QXScrollMessage::init(*stage);
    IUserInfoSource::install(std::make_shared<AccountGold>(account));
    // Outgoing requests end up in sent, as message id and body, which lets a test assert both that
    // something was sent and that nothing was.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    manager.setRecords({&account, nullptr, nullptr});
    account.setGold(100);
    account.setSilver(2000);
  }
  // Screens are closed and settled while the gold source is still installed, and the source is
  // removed last. This body runs before the members and the base class are destroyed, so the
  // account is still alive here.
  ~WishPoolScreen() override {
    QXCompomentManager::closeAll();
    settle();
    IUserInfoSource::install(nullptr);
  }

  // Opens the screen the way the HUD does, then looks it up by component id. It throws instead of
  // using ASSERT, because a gtest ASSERT can't be used in a function that returns a value. The
  // reference is valid while the component stays open.
  QXPoolVowPanle& open() {
    HudMenu::openScreen(ComponentType::COMPONENT_POOL_VOW, "QXPoolVowPanle");
    settle();
    auto* screen = dynamic_cast<QXPoolVowPanle*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_POOL_VOW).get());
    if (screen == nullptr || !screen->mainClip()) throw std::runtime_error("the wish pool did not open");
    return *screen;
  }
  // Packs pairs as a type byte and a four-byte id, highest byte first: (2, 2001) becomes 02 00 00
  // 07 D1.
  static Value blob(std::vector<std::pair<int, int>> pairs) {
    Bytes bytes;
    for (auto [type, id] : pairs) {
      bytes.push_back(static_cast<std::uint8_t>(type));
      for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>((id >> shift) & 0xFF));
    }
    return Value::byteArray(std::move(bytes));
  }
  // Settles after the dispatch, so the screen has caught up with the record when the caller looks
  // at it.
  void reply(std::int32_t id, Value body) {
    body.set("result", 888);
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  // The names the award list shows on its page, in slot order.
  std::vector<std::string> listed(QXPoolVowPanle& screen, std::string_view list = "mc_pool") {
    // Walks the slots from index 0 and stops at the first missing one. Hidden slots are passed
    // over, since they can keep text from an earlier page, and so are slots without a bold name. A
    // list that can't be found gives an empty result.
    std::vector<std::string> out;
    Node* shown = uitest::find(*screen.mainClip(), list);
    for (int i = 0; shown != nullptr; ++i) {
      Node* slot = uitest::find(*shown, "mc_list_item_" + std::to_string(i));
      if (slot == nullptr) break;
      if (!slot->visible()) continue;
      const std::string html = text(*slot, "txt_award_name");
      const auto open = html.find("<b>"), close = html.find("</b>");
      // The 3 is the length of the opening tag, so "<b>苹果</b>" yields 苹果.
      if (open != std::string::npos && close != std::string::npos) out.push_back(html.substr(open + 3, close - open - 3));
    }
    return out;
  }
  // Returns the notices added since the caller noted the count as from. It takes the text between
  // the first '>' and the last "</", which strips one outer tag. Text with neither mark comes back
  // whole, because npos + 1 wraps to 0.
  std::vector<std::string> notices(std::size_t from) const {
    std::vector<std::string> out;
    const auto& all = QXFadeMsgTip::infos();
    for (std::size_t i = from; i < all.size(); ++i) {
      const std::string& value = all[i].info.txt1;
      const auto open = value.find('>'), close = value.rfind("</");
      out.push_back(value.substr(open + 1, close - open - 1));
    }
    return out;
  }
  // The count is tested first because n - 1 on an unsigned zero would wrap to a huge index.
  std::string lastLine() const {
    const std::size_t n = QXScrollMessage::lineCount();
    return n == 0 ? "" : QXScrollMessage::lineAt(n - 1)->text;
  }
  // Flattens the newest message to one string, such as "20098 isGolden=false". Fields appear in
  // the order the body yields them, so the expected strings depend on that order.
  std::string lastSent() const {
    if (sent.empty()) return "";
    const Value& body = sent.back().second;
    std::string out = std::to_string(sent.back().first);
    for (const auto& [key, value] : body.fields()) out += " " + key + "=" + value.toText();
    return out;
  }
  // Gives null both when the name is missing and when the node is not a Clip.
  Clip* clip(QXComponent& screen, std::string_view name) {
    return dynamic_cast<Clip*>(uitest::find(*screen.mainClip(), name));
  }

  QXVowPoolAwardInfoManager manager;
  QXVowPoolAwardInfo& pool = manager.vowPoolAwardInfo;
  // Grows for the whole test; a test clears it before an action whose message it wants to check.
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// Runs a table of wishes against one open screen. The outcome is boiled down to a short text: sent
// at once, asked and then sent, sent to recharge, or refused with a scrolling line.
TEST_F(WishPoolScreen, EachWishIsSentOnlyWhenPaidForAndTheGoldQuestionNamesItsPrice) {
  // One starting state and the outcome expected from it. The price of bless magic covers the
  // missing coins: with 4 of 10 coins, 6 are bought at 10 gold each, so 60 is asked and 50 gold
  // leads to recharge. A silver wish takes a coin or 1000 silver; with 999 silver it is refused,
  // even with 500 gold at hand.
  struct Case {
    const char* wish;
    std::int32_t vowGold, vowSilver, gold, silver;
    const char* expect;
  };
  const std::string gold = "20097 isGolden=true isContinuous=false";
  const std::string silver = "20097 isGolden=false isContinuous=false";
  const std::string bless = "20097 isGolden=true isContinuous=true";
  const Case cases[] = {
      {"gold", 1, 0, 0, 0, "sent"},
      {"gold", 0, 0, 15, 0, "ask 10 购买许愿币， then sent"},
      {"gold", 0, 0, 5, 0, "recharge"},
      {"silver", 0, 1, 0, 0, "sent"},
      {"silver", 0, 0, 0, 1000, "sent"},
      {"silver", 0, 0, 500, 999, "line 银币不足，无法许愿"},
      {"bless", 10, 0, 0, 0, "sent"},
      {"bless", 4, 0, 100, 0, "ask 60 购买许愿币， then sent"},
      {"bless", 4, 0, 50, 0, "recharge"},
      {"bless", 0, 0, 100, 0, "ask 100 购买祝福魔法， then sent"},
      {"bless", 0, 0, 99, 0, "recharge"},
  };
  QXPoolVowPanle& screen = open();
  for (const Case& c : cases) {
    // Each case asks again: a Yes keeps its "don't ask again" box.
    for (std::string_view kind : {GoldConsumptionType::BUY_VOW_GOLD, GoldConsumptionType::BUY_BLESS_MAGIC}) {
      QXGoldConsumTip tip = QXGlobalFunction::goldConsumTips(kind);
      tip.isNotPrompt = false;
      QXSession::localCache()->setData(tip.name, tip.toValue());
    }
    pool.vowGold = c.vowGold;
    pool.vowSilver = c.vowSilver;
    account.setGold(c.gold);
    account.setSilver(c.silver);
    sent.clear();
    // Remembers the line count, so a line left by an earlier case is not taken for this one's
    // answer.
    const std::size_t lines = QXScrollMessage::lineCount();
    const std::string wish = c.wish;
    if (wish == "gold") screen.wishGold();
    else if (wish == "silver") screen.wishSilver();
    else screen.blessMagic();
    settle();
    std::string seen = "nothing";
    // A sent message is looked for first because a wish that is already paid for goes out without
    // a question. If no branch matches, "nothing" remains and fails the comparison.
    if (!sent.empty()) {
      seen = "sent";
    } else if (auto alert = QXAlert::lastShown(); alert && alert->kind() == QXAlert::GOLD_CONSUMPTION) {
      const std::string price = text(*alert, "txt_gold");
      // Skips past the end of the opening tag and reads up to the closing one, leaving the bare
      // number. The sentence is cut before 需要, so the wording after it is not part of the check.
      const auto from = price.find("\">") + 2;
      const std::string content = text(*alert, "txt_content");
      seen = "ask " + price.substr(from, price.find("</") - from) + " " + content.substr(0, content.find("需要"));
      Node* yes = uitest::find(*alert, "btn_yes");
      ASSERT_NE(yes, nullptr);
      click(*yes);
      settle();
      // Confirming must be what sends the wish; a Yes that sent nothing would leave the text
      // without "then sent" and fail.
      if (!sent.empty()) seen += " then sent";
    } else if (alert && alert->kind() == QXAlert::RECHARGE_DIALOG) {
      seen = "recharge";
      // Closed here, otherwise the next case would find this dialog as the last one shown and
      // report "recharge" again.
      alert->dismiss();
      settle();
    } else if (QXScrollMessage::lineCount() > lines) {
      seen = "line " + lastLine();
    }
    // Names the case in the failure message, since the whole table runs inside one test.
    const std::string label = std::string(c.wish) + " coins " + std::to_string(c.vowGold) + "/" +
                              std::to_string(c.vowSilver) + " gold " + std::to_string(c.gold) + " silver " +
                              std::to_string(c.silver);
    EXPECT_EQ(seen, c.expect) << label;
    // Also checks the content: isContinuous is true for bless magic alone, and isGolden is false
    // for silver alone.
    if (!sent.empty()) {
      EXPECT_EQ(lastSent(), wish == "gold" ? gold : wish == "silver" ? silver : bless) << label;
    }
  }
}

// Starts with different awards in the two pools, so the names in the list tell which pool is on
// display.
TEST_F(WishPoolScreen, TheListShowsTheReplysPoolAndTheSelectionFollowsIt) {
  manager.onRecvVowLoginInfo(Value::object({{"wishPoolGoldenCount", 2},
                                            {"wishPoolSilveryCount", 1},
                                            {"wishPoolGolden", blob({{3, 3001}})},
                                            {"wishPoolSilvery", blob({{2, 2001}, {4, 3005}})}}));
  QXPoolVowPanle& screen = open();
  EXPECT_TRUE(screen.goldSelected());
  EXPECT_EQ(listed(screen), (std::vector<std::string>{"经验卡"}));
  EXPECT_EQ(text(*screen.mainClip(), "txt_vow_goldcoin"), "<b>2</b>");
  EXPECT_EQ(text(*screen.mainClip(), "txt_sliver"), "<b>2000</b>");
  EXPECT_EQ(clip(screen, "mc_gold")->currentFrame(), 1);
  EXPECT_FALSE(clip(screen, "mc_silver")->visible());

  // A silver wish's reply while the gold pool is selected.
  const std::size_t shown = QXFadeMsgTip::infos().size();
  // The reply is for silver while gold is selected, so the screen has to switch pools by itself.
  // The drop, 苹果, is also the last pair of the silver blob, which is why it ends the list and
  // appears once as a notice.
  reply(QXDownwardProtocol::WISH, Value::object({{"isGolden", false},
                                                 {"isDice", false},
                                                 {"dicePoint", 1},
                                                 {"dropData", blob({{1, 11}})},
                                                 {"wishPoolGolden", blob({{3, 3001}})},
                                                 {"wishPoolSilvery", blob({{2, 2001}, {4, 3005}, {1, 11}})},
                                                 {"wishPoolSilveryCount", 0},
                                                 {"silver", 1900}}));
  EXPECT_EQ(listed(screen), (std::vector<std::string>{"攻击之魂", "银币卡", "苹果"}));
  EXPECT_FALSE(screen.goldSelected()) << "the selection names the pool shown";
  EXPECT_TRUE(clip(screen, "mc_silver")->visible());
  EXPECT_EQ(clip(screen, "mc_silver")->currentFrame(), 1);
  EXPECT_FALSE(clip(screen, "mc_gold")->visible());
  // Frame 2 goes with the pool on display, the same convention the possible-awards window follows.
  EXPECT_EQ(clip(screen, "mc_silver_pool")->currentFrame(), 2);
  EXPECT_EQ(clip(screen, "mc_expense_prompt")->currentFrame(), 1);
  EXPECT_EQ(text(*screen.mainClip(), "txt_vow_slivercoin"), "<b>0</b>");
  EXPECT_EQ(text(*screen.mainClip(), "txt_sliver"), "<b>1900</b>");
  EXPECT_EQ(notices(shown), (std::vector<std::string>{"苹果×1"}));

  sent.clear();
  click(*uitest::find(*screen.mainClip(), "btn_putin_warehouse"));
  settle();
  // The flag follows the selection that the reply changed, not the pool that was selected when the
  // screen opened.
  EXPECT_EQ(lastSent(), "20098 isGolden=false") << "the pool the player sees goes to the warehouse";
  click(*uitest::find(*screen.mainClip(), "btn_gold_pool"));
  settle();
  EXPECT_TRUE(screen.goldSelected());
  EXPECT_EQ(listed(screen), (std::vector<std::string>{"经验卡"}));
  // Empties the record directly, with no reply and no settling, so the refusal has to come from
  // the pool's content at the moment of the call.
  pool.goldAwardItems.clear();
  sent.clear();
  screen.putInWarehouse();
  EXPECT_TRUE(sent.empty()) << "an empty pool is not cleared";
}

// Follows a dice wish from the reply to the empty list. The draw must stay unannounced until the
// die has shown its face and gone, so each stage is checked just before and just after it is due.
TEST_F(WishPoolScreen, APrincessWishRollsTheDieThenAnnouncesTheDrawTimesThePointsAndEmptiesTheList) {
  manager.onRecvVowLoginInfo(Value::object({{"wishPoolGoldenCount", 0},
                                            {"wishPoolSilveryCount", 0},
                                            {"wishPoolGolden", blob({{3, 3001}})},
                                            {"wishPoolSilvery", blob({})}}));
  QXPoolVowPanle& screen = open();
  // Baselines for the notices and lines, which may already hold entries from opening the screen.
  const std::size_t shown = QXFadeMsgTip::infos().size();
  const std::size_t lines = QXScrollMessage::lineCount();
  reply(QXDownwardProtocol::WISH, Value::object({{"isGolden", true},
                                                 {"isDice", true},
                                                 {"dicePoint", 2},
                                                 {"dropData", blob({{1, 11}, {1, 11}, {2, 2001}})},
                                                 {"wishPoolGolden", blob({})},
                                                 {"wishPoolSilvery", blob({})},
                                                 {"gold", 0}}));
  EXPECT_EQ(listed(screen), (std::vector<std::string>{"经验卡", "苹果", "苹果", "攻击之魂"}))
      << "what the wish moved: the pool, then the draw";
  EXPECT_EQ(notices(shown).size(), 0u) << "nothing announced before the die";
  auto die = QXCompomentManager::getComponentById(ComponentType::COMPONENT_RANDOM_GRIDDLE_ACTION);
  ASSERT_TRUE(die && die->mainClip());
  Clip& face = *die->mainClip();
  int ms = 0;
  // Advances in 20 ms steps until the die stops. The 3000 ms limit turns a die that never stops
  // into a failed assertion instead of an endless loop.
  while (face.isPlaying() && ms < 3000) {
    loop.advance(20);
    ms += 20;
  }
  ASSERT_FALSE(face.isPlaying());
  // Fifteen frames of 40 ms make 600 ms; the 100 ms taken off leaves room for where in a frame the
  // roll began, so the least accepted time is 500 ms.
  EXPECT_GE(ms, 15 * 40 - 100) << "the die rolls until frame 15";
  // The face must agree with dicePoint, which is 2 in the reply.
  EXPECT_EQ(face.currentFrameLabel(), "face_2");
  // From here times count from the moment the stop was noticed, which can be up to 20 ms late. The
  // looks at 150 and 250 ms lie 50 ms either side of the 200 ms tick, so that delay doesn't
  // matter.
  loop.advance(150);
  EXPECT_EQ(QXScrollMessage::lineCount(), lines) << "no blessing at the first tick";
  loop.advance(100);
  // ASSERT rather than EXPECT, because the next two checks index lines that exist only if this
  // holds.
  ASSERT_EQ(QXScrollMessage::lineCount(), lines + 2) << "the blessing at the second tick (200 ms)";
  EXPECT_EQ(QXScrollMessage::lineAt(lines)->text, "公主为你送上了祝福！");
  EXPECT_EQ(QXScrollMessage::lineAt(lines + 1)->text, "奖励翻倍：×2");
  // The running total is now 2050 ms, and the next step makes it 2150, so the die has to close
  // within those 100 ms.
  loop.advance(1800);
  EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_RANDOM_GRIDDLE_ACTION)) << "2050 ms";
  EXPECT_EQ(notices(shown).size(), 0u);
  loop.advance(100);
  settle();
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_RANDOM_GRIDDLE_ACTION)) << "2150 ms";
  // Two 苹果 times 2 points give ×4, and one 攻击之魂 gives ×2. Equal awards are summed before the
  // notice is made, unlike in the list, where they keep separate slots.
  EXPECT_EQ(notices(shown), (std::vector<std::string>{"苹果×4", "攻击之魂×2"})) << "equal awards counted together";
  Clip* action = clip(screen, "mc_warehouse_action");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->visible()) << "the warehouse animation plays";
  // The moved awards are dropped from the record once announced, so they can't be announced or
  // listed a second time.
  EXPECT_TRUE(pool.lastGoldAwardItems.empty());
  EXPECT_TRUE(pool.lastDropItems.empty());
  // Plays the animation to its end with two frames to spare; after that the clip must be hidden,
  // with the list opaque again and empty.
  frames(action->totalFrames() + 2);
  EXPECT_FALSE(action->visible());
  EXPECT_EQ(uitest::find(*screen.mainClip(), "mc_pool")->alpha(), 1.0);
  EXPECT_TRUE(listed(screen).empty());
}

// Swaps in a small table whose row order differs from its sort order. Row 4 has the highest
// sort_id, 999, but zero odds in both pools, so it must appear in neither list.
TEST_F(WishPoolScreen, ThePossibleAwardsAreSortedAndSplitByTheirOdds) {
  QXTemplateDataManager::instance()->vowAwardTemplateLoader = std::make_shared<QXTextLoader<QXPoolVowAwardTemplate>>(tables::TableBytes{
       "id\tdrop_type\tdrop_id\tgolden_odds\tsilvery_odds\tsort_id\tquality\n"
       "1\t1\t11\t10\t20\t101\t1\n2\t3\t3001\t5\t0\t330\t1\n3\t2\t2001\t0\t30\t205\t1\n4\t2\t2101\t0\t0\t999\t1\n"
       "5\t4\t3005\t1\t1\t104\t2\n"}, [] {});
  const auto lists = QXBlessAwardWarehouse::possibleAwards(QXTemplateDataManager::instance()->vowAwardTemplateLoader->getValues());
  const auto ids = [](const QXBlessAwardWarehouse::Rows& rows) {
    std::vector<std::int32_t> out;
    for (const auto& row : rows) out.push_back(row->id);
    return out;
  };
  // Rows 3, 5 and 1 have silver odds, and their sort ids run 205, 104, 101. Row 2 has golden odds
  // alone, so its 330 puts it first in the other list and nowhere in this one.
  EXPECT_EQ(ids(lists.silver), (std::vector<std::int32_t>{3, 5, 1})) << "sort_id from the highest; no odds, no place";
  EXPECT_EQ(ids(lists.gold), (std::vector<std::int32_t>{2, 5, 1}));

  // The second half checks the window itself: it takes over the pool selected on the wish screen,
  // then switches with its own button.
  QXPoolVowPanle& screen = open();
  click(*uitest::find(*screen.mainClip(), "btn_lookup_someting"));
  settle();
  auto list = std::dynamic_pointer_cast<QXBlessAwardWarehouse>(
      QXCompomentManager::getComponentById(ComponentType::COMPONENT_BLESS_WAREHOUSE));
  ASSERT_TRUE(list && list->mainClip());
  EXPECT_FALSE(list->showsSilver()) << "opened from the gold pool";
  EXPECT_EQ(clip(*list, "mc_gold_pool")->currentFrame(), 2);
  click(*uitest::find(*list->mainClip(), "btn_silver_pool"));
  settle();
  EXPECT_TRUE(list->showsSilver());
  // Both tabs are checked after the switch, since the old one has to return to frame 1 when the
  // new one goes to frame 2.
  EXPECT_EQ(clip(*list, "mc_gold_pool")->currentFrame(), 1);
  EXPECT_EQ(clip(*list, "mc_silver_pool")->currentFrame(), 2);
}

}  // namespace
