/*
 * Covers mail from the parsing of a single row up to the windows a player clicks through. The
 * fixture collects outgoing requests in a vector and plays server answers by executing the
 * function named after their protocol id; a list answer is also what opens the mail window. From
 * there tests find nodes by name, click them and compare the requests, the account, the item store
 * and the texts on screen. The manager keeps the boxes, so a delete request alone changes nothing
 * in them until an answer is played. The record and preview tests need no fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXTraceGameUi.h"
#include "features/items/QXItemInfoManager.h"
#include "features/social/mail/MailAttachment.h"
#include "features/social/mail/QXEmailManager.h"
#include "features/social/screens/QXEmailTabPanel.h"
#include "features/social/screens/QXPlayerEmailSubPanel.h"
#include "features/social/screens/QXSystemEmailSubPanel.h"
#include "features/social/screens/QXWriteEmailSubPanel.h"
#include "features/social/screens/SocialScreenClasses.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/TextBox.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "ui/QXScrollMessage.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;
using Up = QXUpwardProtocol;
using Down = QXDownwardProtocol;

// A mail row as the server sends it (positional).
Value mailRow(std::int32_t id, const std::string& content, std::int32_t status = 0, Value appendixs = Value::array({}),
              const std::string& sender = "晨风骑士", const std::string& senderId = "20001") {
  // The size is read before the list is moved into the row below. The order of the values is the
  // contract with EmailInfo::fromRow; the title is made from the id, and `id % 10` keeps the
  // minute to one digit, so id 7 gives 10:07.
  const auto count = static_cast<std::int32_t>(appendixs.size());
  return Value::array({Value(id), Value(sender), Value("标题" + std::to_string(id)), Value(content), Value(count),
                       std::move(appendixs), Value("2026-12-28 10:0" + std::to_string(id % 10)), Value(""), Value(status),
                       Value(1), Value(senderId)});
}

// The order is template id, kind, count, the same as in the triple handed to
// MailAttachment::describe.
Value attachment(std::int32_t id, std::int32_t kind, std::int32_t count) {
  return Value::array({Value(id), Value(kind), Value(count)});
}

// Sets up tables, skins and screen classes for the mail window and gives the manager real stores,
// so that a test can follow an answer into the account and the warehouse.
class Mail : public MainSceneFixture {
 protected:
  Mail() {
    auto& r = *QXTemplateDataManager::instance();
    // The four item tables supply the names and pictures of attachments.
    table(r.itemSundryInfoTemplateLoader, "item_sundry_info.txt");
    table(r.itemSoulInfoTemplateLoader, "item_soul_info.txt");
    table(r.equipmentInfoLoader, "equipment_info.txt");
    table(r.lootLoader, "loot_info.txt");
    // The tests compare on-screen messages with their Chinese wording, so they depend on this
    // language file.
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    // Each skin adds one row while its archive is written; the rows are installed once the loop is
    // done. The alert skin is among them because deleting asks for a confirmation.
    std::string rows;
    for (const char* skin : {"EmailPanel", "SelectFriend", "alert"}) {
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
      rows += std::string(skin) + "\t" + skin + ".zip\t1\t2\n";
    }
    setScreenRows(rows);
    SocialScreenClasses::registerAll();
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    // The manager writes currency totals and the unread count to this account and received
    // attachments to this item store.
    mail.setStores(&account, &items);
  }
  // The destructor body runs before the members are destroyed, so windows still open are closed
  // while the manager and the stores exist.
  ~Mail() override { QXCompomentManager::closeAll(); }

  // Stands in for a packet from the server: the key is the id as decimal text, and the settle lets
  // the caller check the result at once.
  void hear(std::int32_t id, const Value& body) {
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  // The mail window opened by a list answer with these boxes, on TAB.
  void open(std::vector<Value> system, std::vector<Value> player, int tab = QXEmailTabPanel::PLAYER_TAB) {
    // The window comes up on the player tab by itself, so only another tab needs a click.
    hear(Down::SHOW_USER_MAIL_INFO,
         Value::object({{"systemMail", Value::array(std::move(system))}, {"playerMail", Value::array(std::move(player))}}));
    if (tab != QXEmailTabPanel::PLAYER_TAB) showTab(tab);
  }
  // Null when the window is closed. Ask again after a step that reopens it instead of keeping an
  // old pointer.
  std::shared_ptr<QXTabPanel> window() {
    return std::dynamic_pointer_cast<QXTabPanel>(QXCompomentManager::getComponentById(QXEmailManager::COMPONENT_EMAIL));
  }
  void showTab(int tab) {
    // A failed ASSERT leaves only this helper, not the test that called it, so tests check the
    // page type themselves after switching tabs.
    ASSERT_TRUE(window() && window()->mainClip());
    click(*uitest::find(*window()->mainClip(), "btn_menu" + std::to_string(tab)));
    settle();
  }
  // Without a page it records a failure and returns an empty group, so lookups by the caller have
  // something to search. The page is fetched anew on each call, which keeps tests right across tab
  // changes and a reopened window.
  Group& page() {
    static Group none;
    auto shown = window();
    if (!shown || !shown->currentSubPanel() || !shown->currentSubPanel()->mainClip()) {
      ADD_FAILURE() << "no mail page shown";
      return none;
    }
    return *shown->currentSubPanel()->mainClip();
  }
  // The cast doubles as a check of which tab is showing: null means no window, or a page of
  // another type.
  template <class Page>
  Page* current() {
    auto shown = window();
    return shown ? dynamic_cast<Page*>(shown->currentSubPanel().get()) : nullptr;
  }
  // The index is the position on the visible page, not a mail id. On the first page of mails 1 to
  // 7, row 0 is mail 1.
  Group& row(int i) {
    static Group none;
    auto* found = dynamic_cast<Group*>(uitest::find(page(), "mc_list_item_" + std::to_string(i)));
    return found ? *found : none;
  }
  void clickIn(Node& root, std::string_view name) {
    Node* target = uitest::find(root, name);
    ASSERT_NE(target, nullptr) << name;
    click(*target);
  }
  // Confirms the latest alert. The settle comes before the button lookup, and the one after the
  // click lets the confirmed action go out before the caller counts requests.
  void answerYes() {
    auto alert = QXAlert::lastShown();
    ASSERT_NE(alert, nullptr);
    settle();
    Node* yes = uitest::find(*alert, "btn_yes");
    ASSERT_NE(yes, nullptr);
    click(*yes);
    settle();
  }
  // Ticked ids in the order they were added, duplicates included. A page that is not a mail box
  // also gives an empty list, so the page type should be checked first.
  std::vector<std::int32_t> selection() {
    auto* box = current<EmailBoxSubPanel>();
    return box ? box->selection().ids() : std::vector<std::int32_t>{};
  }
  // Returns copies in sending order. A stored result does not grow with later requests; call it
  // again for a fresh count.
  std::vector<std::pair<std::int32_t, Value>> ofId(std::int32_t id) const {
    std::vector<std::pair<std::int32_t, Value>> out;
    for (const auto& entry : sent)
      if (entry.first == id) out.push_back(entry);
    return out;
  }
  static std::vector<std::int32_t> ints(const Value& list) {
    std::vector<std::int32_t> out;
    for (const Value& v : list.elements()) out.push_back(v.toInt());
    return out;
  }
  // The newest scroll message, or empty text when there is none.
  std::string lastScroll() const {
    const std::size_t n = QXScrollMessage::lineCount();
    return n == 0 ? std::string() : QXScrollMessage::lineAt(n - 1)->text;
  }

  // Declared before the manager, which holds a pointer to it, and therefore destroyed after it.
  QXItemInfoManager items;
  QXEmailManager mail;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

TEST(MailRecord, RowsArePositionalAndMissingValuesReadEmpty) {
  const EmailInfo full = EmailInfo::fromRow(mailRow(7, "你好", 1, Value::array({attachment(3003, 4, 2)})));
  EXPECT_EQ(full.id, 7);
  EXPECT_EQ(full.sender, "晨风骑士");
  EXPECT_EQ(full.senderId, "20001");
  EXPECT_EQ(full.title, "标题7");
  EXPECT_EQ(full.appendixNum, 1);
  EXPECT_EQ(full.status, 1);
  ASSERT_TRUE(full.attachment(0));
  EXPECT_EQ(full.attachment(0)->count, 2);
  // Asking for an attachment past the end gives an empty result.
  EXPECT_FALSE(full.attachment(1));
  // A row with only an id is accepted: texts come out empty, numbers 0, and there is no
  // attachment.
  const EmailInfo bare = EmailInfo::fromRow(Value::array({Value(3)}));
  EXPECT_EQ(bare.id, 3);
  EXPECT_EQ(bare.sender, "");
  EXPECT_EQ(bare.status, 0);
  EXPECT_FALSE(bare.attachment(0));
}

TEST(MailTexts, PreviewIsSixCharactersAndDots) {
  EXPECT_EQ(QXPlayerEmailSubPanel::preview("你好"), "你好...") << "shorter content still gets the dots";
  // The limit counts characters and not bytes: the six kept here take 18 bytes in UTF-8, while the
  // Latin text below is cut after six bytes.
  EXPECT_EQ(QXPlayerEmailSubPanel::preview("今天一起去打魔王吧"), "今天一起去打...");
  EXPECT_EQ(QXPlayerEmailSubPanel::preview("abcdefgh"), "abcdef...");
}

TEST_F(Mail, AttachmentsShowTheirNameAndPictureByKind) {
  // The picture folders only: skins of the other cases load without a directory table.
  QXTemplateDataManager::instance()->directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
      tables::TableBytes{"id\turl\tdirVersion\tversion\ndefaultImages\tui_assets/default/\t\t1\n"
                         "itemImages\tui_assets/item/\t\t1\ndecorationImages\tui_assets/decoration/\t\t1\n"
                         "equipment\tui_assets/equipment/\t\t1\n"},
      [] {});
  // Kinds 1 to 3 are described without a template id, so 0 will do. Kinds 4 to 7 look the id up in
  // a table. An id that is not in its table and a kind outside the range both give an empty name
  // and picture.
  const struct {
    std::int32_t id, kind;
    const char* name;
    const char* directory;
  } cases[] = {{0, 1, "金币", "default/gold."},        {0, 2, "银币", "default/silver."},
               {0, 3, "装备碎片", "default/piece."},   {3003, 4, "勇士礼物卡", "item/9103."},
               {1001, 5, "木剑", "equipment/8001."},    {1, 6, "圣杯", "decoration/4001."},
               {2001, 7, "攻击之魂", "item/9001."},     {9999, 4, "", ""},
               {0, 8, "", ""}};
  for (const auto& c : cases) {
    const MailAttachment::Shown shown = MailAttachment::describe({c.id, c.kind, 1});
    EXPECT_EQ(shown.name, c.name) << c.kind << " " << c.id;
    // Searching for an empty text succeeds on any string, so this line proves nothing for the two
    // empty cases; the next line covers them. The closing dot in the expected paths keeps a longer
    // file number from matching.
    EXPECT_NE(shown.picture.find(c.directory), std::string::npos) << shown.picture;
    EXPECT_EQ(shown.picture.empty(), std::string(c.directory).empty()) << c.kind << " " << c.id;
  }
}

TEST_F(Mail, ManagerKeepsBoxesTotalsAndTheServersUnreadCount) {
  // Collects the announced keys in order, because the tests below check the sequence and not just
  // the presence. It is declared before the scope, so it is destroyed after it; the callbacks hold
  // a reference to it.
  std::vector<std::string> keys;
  QXFunctionScope scope;
  // Five separate objects, because each registration is told apart by an address and the values
  // play no part.
  const char k1 = 0, k2 = 0, k3 = 0, k4 = 0, k5 = 0;
  for (const auto& [key, id] : {std::pair{QXGlobaldef::UPDATE_EMAIL_NUM, &k1}, std::pair{QXGlobaldef::UPDATE_SYSTEM_EMAIL, &k2},
                                std::pair{QXGlobaldef::UPDATE_PALYER_EMAIL, &k3}, std::pair{QXGlobaldef::REFERSH_SYSTEM_EMAIL, &k4},
                                std::pair{QXGlobaldef::REFERSH_PLAYER_EMAIL, &k5}})
    scope.registerFunction(key, QXFunctionId{this, id}, [&keys, key = std::string(key)](const QXFunctionArgs&) { keys.push_back(key); });

  mail.sendShowEmailsInfo();
  EXPECT_NE(QXPlayerWaitWin::playerWaitView(), nullptr);
  ASSERT_EQ(ofId(Up::SHOW_USER_MAIL_INFO).size(), 1u);
  // Answers with the system box only, to see what happens to the other one.
  hear(Down::SHOW_USER_MAIL_INFO, Value::object({{"systemMail", Value::array({})}}));
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), nullptr);
  EXPECT_TRUE(window()) << "the list answer opens the mail window";
  EXPECT_TRUE(mail.getSystemEmails().empty());
  EXPECT_TRUE(mail.getPlayerEmails().empty()) << "a box the answer lacks is empty";

  hear(Down::SHOW_USER_MAIL_INFO, Value::object({{"systemMail", Value::array({mailRow(1, "a"), mailRow(2, "b")})},
                                                 {"playerMail", Value::array({mailRow(5, "c"), mailRow(6, "d")})}}));
  // Drops what the list answers announced, so that the next comparison sees the delete alone.
  keys.clear();
  // Type 1 is the player box. Id 5 is listed twice and 9 is not in the box, so one mail goes and
  // mail 6 stays. The unread count is taken from the answer as it is: 3, although one mail is
  // left.
  hear(Down::DELETE_USER_MAIL, Value::object({{"state", true}, {"type", 1}, {"mailIds", Value::array({Value(5), Value(5), Value(9)})},
                                              {"noReadCount", 3}}));
  ASSERT_EQ(mail.getPlayerEmails().size(), 1u) << "the same id twice removes one mail";
  EXPECT_EQ(mail.getPlayerEmails()[0].id, 6);
  EXPECT_EQ(account.noReadCount, 3);
  // The box is announced before the count.
  EXPECT_EQ(keys, (std::vector<std::string>{"updatePlayerEmail", "updateEmailNum"}));
  hear(Down::DELETE_USER_MAIL, Value::object({{"state", false}, {"type", 1}, {"mailIds", Value::array({Value(6)})}}));
  EXPECT_EQ(mail.getPlayerEmails().size(), 1u) << "a false state changes nothing";

  // Starting amounts that tell a total from a sum: an answer with gold 150 must give 150, where
  // adding would give 250.
  account.setGold(100);
  account.setSilver(20);
  keys.clear();
  // Type 0 is the system box, and mailIds is a single number here, unlike the list in a delete
  // answer. The gold of 999 is a decoy that must be ignored because hasAccessory is false.
  hear(Down::READ_USER_MAIL, Value::object({{"state", 1}, {"mailIds", 2}, {"type", 0}, {"hasAccessory", false}, {"gold", 999},
                                            {"noReadCount", 2}}));
  EXPECT_EQ(account.gold(), 100) << "no attachments: only the status";
  EXPECT_EQ(mail.getSystemEmails()[1].status, 1);
  hear(Down::READ_USER_MAIL,
       Value::object({{"state", 1}, {"mailIds", 1}, {"type", 0}, {"hasAccessory", true}, {"gold", 150}, {"silver", 70},
                      {"equipmentFragment", 4},
                      {"updateItems", Value::array({Value::object({{"id", 9}, {"num", 2}, {"type", 104}, {"itemId", 3003}, {"addNum", 2}})})},
                      {"noReadCount", 1}}));
  EXPECT_EQ(account.gold(), 150) << "totals, not sums";
  EXPECT_EQ(account.silver(), 70);
  EXPECT_EQ(account.equipmentFragment, 4);
  // The item is found under the type and itemId of the answer's entry, 104 and 3003, not under its
  // own id 9.
  EXPECT_EQ(items.getItemInfosByTemplateId(104, 3003).size(), 1u) << "the attachment lands in the warehouse";
  EXPECT_EQ(lastScroll(), "附件领取成功");
  EXPECT_EQ(account.noReadCount, 1);
  // Two system reads, each announcing the box and then the count; the player box is not announced.
  EXPECT_EQ(keys, (std::vector<std::string>{"refreshSystemEmail", "updateEmailNum", "refreshSystemEmail", "updateEmailNum"}));
  // A player mail that claims attachments and gold. Neither may reach the account, and without
  // noReadCount the earlier value 1 is overwritten.
  hear(Down::READ_USER_MAIL, Value::object({{"state", 1}, {"mailIds", 6}, {"type", 1}, {"hasAccessory", true}, {"gold", 1}}));
  EXPECT_EQ(account.gold(), 150) << "a player mail never touches the account";
  EXPECT_EQ(account.noReadCount, 0) << "a missing count stores 0";

  keys.clear();
  // A pushed mail arrives as one whole row and is appended to the end of its box.
  hear(Down::SEND_MAIL_TO_USER, Value::object({{"mail", mailRow(8, "新邮件")}, {"type", 1}, {"noReadCount", 4}}));
  ASSERT_EQ(mail.getPlayerEmails().size(), 2u);
  EXPECT_EQ(mail.getPlayerEmails()[1].id, 8);
  EXPECT_EQ(account.noReadCount, 4);
  // The reverse of the order after a delete: here the count is announced first.
  EXPECT_EQ(keys, (std::vector<std::string>{"updateEmailNum", "updatePlayerEmail"})) << "an open box shows a pushed mail";
  hear(Down::SEND_MAIL_TO_USER, Value::object({{"mail", mailRow(9, "系统")}, {"noReadCount", 5}}));
  EXPECT_EQ(mail.getSystemEmails().size(), 3u) << "no type: the system box";

  // An absent title must go out as null, which is not the same as an empty text.
  mail.sendWriteMailInfo("月", std::nullopt, "你好", "20002");
  const auto writes = ofId(Up::WRITE_MAIL);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].second["userName"].toText(), "月");
  EXPECT_TRUE(writes[0].second["title"].isNull());
  EXPECT_EQ(writes[0].second["userId"].toText(), "20002");
}

TEST_F(Mail, ARefusedListClosesItsWaitWindow) {
  mail.sendShowEmailsInfo();
  ASSERT_NE(QXPlayerWaitWin::playerWaitView(), nullptr);
  // The refusal carries the id of the request. No list answer follows it, so this is the only
  // thing that can take the wait window down.
  QXFunctionManager::instance().executeFunction(QXGlobaldef::REPLY_REFUSED, std::int32_t{Up::SHOW_USER_MAIL_INFO});
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), nullptr);
}

TEST_F(Mail, PlayerRowsSelectionAndPages) {
  std::vector<Value> player;
  // Seven mails, of which only mail 2 is already read. Seven are enough for a second page, since a
  // page shows five.
  for (int id = 1; id <= 7; ++id) player.push_back(mailRow(id, "内容" + std::to_string(id), id == 2 ? 1 : 0));
  open({}, std::move(player));
  ASSERT_NE(current<QXPlayerEmailSubPanel>(), nullptr) << "the list answer opens tab 0, the player box";
  EXPECT_EQ(text(row(0), "txt_content"), "<b>内容1...</b>") << "unread rows are bold";
  EXPECT_EQ(text(row(1), "txt_content"), "内容2...");
  EXPECT_EQ(frameOf(row(0), "mc_status"), "frame_unread");
  EXPECT_EQ(frameOf(row(1), "mc_status"), "frame_read");
  EXPECT_FALSE(uitest::find(page(), "mc_open_email")->visible());

  clickIn(row(0), "mc_select");
  clickIn(page(), "mc_all_select");
  // The single tick gave 1; select-all then added 1 to 5 without looking for ids already present,
  // so mail 1 is in twice.
  EXPECT_EQ(selection(), (std::vector<std::int32_t>{1, 1, 2, 3, 4, 5})) << "select-all appends every row again";
  clickIn(row(0), "mc_select");
  EXPECT_EQ(selection(), (std::vector<std::int32_t>{2, 3, 4, 5})) << "unticking removes every copy";
  // Losing one row also takes back the select-all mark.
  EXPECT_EQ(frameOf(page(), "mc_all_select"), "frame_unselect");
  clickIn(page(), "btn_delete");
  // The request goes out after the confirmation, with the ticked ids and type 1 for the player
  // box.
  answerYes();
  auto deletes = ofId(Up::DELETE_USER_MAIL);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(ints(deletes[0].second["delMailIds"]), (std::vector<std::int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(deletes[0].second["type"].toInt(), 1);

  // No delete answer was played, so the box still holds all seven mails and row 2 can be ticked
  // again.
  clickIn(row(2), "mc_select");
  clickIn(page(), "btn_nextPage");
  EXPECT_TRUE(selection().empty()) << "a page turn empties the selection";
  // Mails 6 and 7 are on the second page, the last one. One more click must still leave an unread
  // mail in row 0.
  clickIn(page(), "btn_nextPage");
  EXPECT_TRUE(selection().empty());
  EXPECT_EQ(text(row(0), "txt_sender"), "<b>晨风骑士</b>");
  // No alert is answered here: with nothing ticked, the count of delete requests has to stay at
  // the earlier one.
  clickIn(page(), "btn_delete");
  EXPECT_EQ(ofId(Up::DELETE_USER_MAIL).size(), 1u) << "an empty selection deletes nothing";
}

TEST_F(Mail, OpeningReadsDeletesAndRepliesToTheSender) {
  // Mail 1 is unread and its sender's name contains markup, which the display and the reply treat
  // differently further down. Mail 2 is already read.
  open({}, {mailRow(1, "今天一起去打魔王吧", 0, Value::array({}), "<b>骑士</b>", "20003"), mailRow(2, "旧", 1)});
  clickIn(row(1), "btn_open");
  EXPECT_TRUE(ofId(Up::READ_USER_MAIL).empty()) << "a read mail sends no read";
  clickIn(page(), "btn_back");
  EXPECT_TRUE(selection().empty());
  clickIn(row(0), "btn_open");
  // Unread and without attachments, so opening it sends the read request, with one id under
  // mailId.
  ASSERT_EQ(ofId(Up::READ_USER_MAIL).size(), 1u);
  EXPECT_EQ(ofId(Up::READ_USER_MAIL)[0].second["mailId"].toInt(), 1);
  EXPECT_TRUE(uitest::find(page(), "mc_open_email")->visible());
  EXPECT_EQ(text(page(), "txt_show_content"), "今天一起去打魔王吧");
  // Shown text is treated as markup, so the angle brackets of the name have to be replaced or they
  // would act as tags.
  EXPECT_EQ(text(page(), "txt_email_sender"), "&lt;b&gt;骑士&lt;/b&gt;") << "a player's name is escaped";
  // Nothing was ticked, yet a delete goes out: with a mail open, the button acts on that mail.
  clickIn(page(), "btn_delete");
  answerYes();
  ASSERT_EQ(ofId(Up::DELETE_USER_MAIL).size(), 1u);
  EXPECT_EQ(ints(ofId(Up::DELETE_USER_MAIL)[0].second["delMailIds"]), std::vector<std::int32_t>{1}) << "the open mail";
  EXPECT_FALSE(uitest::find(page(), "mc_open_email")->visible());

  // The delete was only requested, so mail 1 is still in row 0 and can be opened once more for the
  // reply.
  clickIn(row(0), "btn_open");
  clickIn(page(), "btn_reply");
  settle();
  auto* write = current<QXWriteEmailSubPanel>();
  ASSERT_NE(write, nullptr) << "reply reopens the window on the write tab";
  // The name field holds the raw name, not the escaped form, because this text is sent back as the
  // recipient.
  EXPECT_EQ(dynamic_cast<TextBox*>(uitest::find(page(), "txt_name"))->text(), "<b>骑士</b>");
  dynamic_cast<TextBox*>(uitest::find(page(), "txt_content"))->setText("好的");
  clickIn(page(), "btn_send");
  const auto writes = ofId(Up::WRITE_MAIL);
  ASSERT_EQ(writes.size(), 1u);
  // 20003 was given to this one row; the helper's default is 20001, so the id must come from the
  // mail being answered.
  EXPECT_EQ(writes[0].second["userId"].toText(), "20003") << "the reply goes to the sender's id";
  EXPECT_EQ(writes[0].second["content"].toText(), "好的");
  // The fields are emptied by the server's success answer, so a test that sends without playing
  // one keeps its text.
  hear(Down::WRITE_MAIL, Value::object({{"state", true}}));
  EXPECT_EQ(dynamic_cast<TextBox*>(uitest::find(page(), "txt_content"))->text(), "") << "a sent mail empties the fields";
  EXPECT_EQ(lastScroll(), "邮件发送成功");
}

TEST_F(Mail, SystemMailsAreReadByTheirRuleAndShowTheirAttachments) {
  // Mail 1 has no attachments and mail 2 has two, which gives one mail for each side of the read
  // rule.
  open({mailRow(1, "通知"), mailRow(2, "礼物", 0, Value::array({attachment(3003, 4, 2), attachment(2001, 7, 1)}))}, {},
       QXEmailTabPanel::SYSTEM_TAB);
  ASSERT_NE(current<QXSystemEmailSubPanel>(), nullptr);
  // The row data names a player as sender; the system page shows its own fixed label instead.
  EXPECT_EQ(text(row(0), "txt_sender"), "<b>系统邮件</b>");
  EXPECT_EQ(text(row(1), "txt_content"), "<b>标题2</b>") << "the title, not the content";
  clickIn(row(1), "btn_open");
  EXPECT_TRUE(ofId(Up::READ_USER_MAIL).empty()) << "an unread mail with attachments waits for the receive button";
  EXPECT_TRUE(uitest::find(page(), "btn_receive")->visible());
  // Slots are filled from 0 in the order of the attachment list, and those left over are hidden:
  // two attachments show slots 0 and 1 but not 2.
  EXPECT_TRUE(uitest::find(page(), "mc_item_0")->visible());
  EXPECT_TRUE(uitest::find(page(), "mc_item_1")->visible());
  EXPECT_FALSE(uitest::find(page(), "mc_item_2")->visible());
  EXPECT_EQ(text(*uitest::find(page(), "mc_item_1"), "txt_name"), "攻击之魂");
  EXPECT_EQ(text(*uitest::find(page(), "mc_item_0"), "txt_num"), "X2");
  // For a mail with attachments this click sends the read request that opening held back.
  clickIn(page(), "btn_receive");
  ASSERT_EQ(ofId(Up::READ_USER_MAIL).size(), 1u);
  hear(Down::READ_USER_MAIL, Value::object({{"state", 1}, {"mailIds", 2}, {"type", 0}, {"hasAccessory", true}, {"gold", 0},
                                            {"updateItems", Value::array({})}, {"noReadCount", 1}}));
  EXPECT_FALSE(uitest::find(page(), "btn_receive")->visible()) << "taken: the button hides";
  EXPECT_EQ(frameOf(row(1), "mc_status"), "frame_read");
  clickIn(page(), "btn_back");
  clickIn(row(0), "btn_open");
  // The first of the two requests came from the receive button, the second from opening mail 1.
  ASSERT_EQ(ofId(Up::READ_USER_MAIL).size(), 2u) << "an unread mail without attachments is read on opening";
}

TEST_F(Mail, WriteNeedsNameAndTextAndKeepsAChosenIdOnlyForItsName) {
  // The friend list is in place before the write page opens; its single entry, id 20002, is the
  // one the popup offers.
  friends.onFriendList(Value::object({{"friendArr", Value::array({Value::array({Value("20002"), Value("月"), Value(9), Value(10001), Value(1)})})}}));
  open({}, {}, QXEmailTabPanel::WRITE_TAB);
  ASSERT_NE(current<QXWriteEmailSubPanel>(), nullptr);
  // Name and text are both still empty, so the click gives a message and no request.
  clickIn(page(), "btn_send");
  EXPECT_TRUE(ofId(Up::WRITE_MAIL).empty());
  EXPECT_EQ(lastScroll(), "收件人和内容都不能为空");
  clickIn(page(), "btn_friends");
  auto popup = QXCompomentManager::getComponentById("componentSelectFriend");
  ASSERT_TRUE(popup && popup->mainClip());
  EXPECT_EQ(text(*popup->mainClip(), "txt_name"), "<b>月</b>");
  EXPECT_EQ(frameOf(*popup->mainClip(), "mc_vip"), "frame_vip");
  // Fills in the name and also remembers the friend's id, which the next send carries along.
  clickIn(*popup->mainClip(), "btn_add_name");
  EXPECT_FALSE(QXCompomentManager::hasComponent("componentSelectFriend")) << "choosing closes the popup";
  auto* name = dynamic_cast<TextBox*>(uitest::find(page(), "txt_name"));
  auto* content = dynamic_cast<TextBox*>(uitest::find(page(), "txt_content"));
  EXPECT_EQ(name->text(), "月");
  content->setText("你好");
  clickIn(page(), "btn_send");
  ASSERT_EQ(ofId(Up::WRITE_MAIL).size(), 1u);
  EXPECT_EQ(ofId(Up::WRITE_MAIL)[0].second["userId"].toText(), "20002");
  // The text box still holds the earlier content, since no success answer was played, so this
  // second send passes the check for empty fields. Only the name differs, and that alone must drop
  // the remembered id.
  name->setText("星河旅者");
  clickIn(page(), "btn_send");
  ASSERT_EQ(ofId(Up::WRITE_MAIL).size(), 2u);
  EXPECT_EQ(ofId(Up::WRITE_MAIL)[1].second["userName"].toText(), "星河旅者");
  EXPECT_TRUE(ofId(Up::WRITE_MAIL)[1].second["userId"].isNull()) << "a name typed over the choice goes without its id";
  clickIn(page(), "btn_clear");
  EXPECT_EQ(content->text(), "");
  EXPECT_EQ(name->text(), "星河旅者") << "clear empties the text only";
}

}  // namespace
