/*
 * Builds the managers as one object, hands its ownership to a slot of the current context, and
 * then introduces the managers to each other. Construction comes first, in field order, and only
 * the warrior summon manager is handed other managers' data at that point. The remaining links are
 * made in init(), which passes references and raw pointers taken from the finished registry, so a
 * manager may depend on one constructed after it. After that instance() is a plain lookup in the
 * context's slot.
 */
#include "game/QXSingletionManager.h"

#include "battle/module/QXBattleRecordSources.h"
#include "features/adventure/TruthTreeAccountTerms.h"
#include "features/items/LootAccountTerms.h"
#include "features/warriors/HandbookAccountTerms.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/social/QXChatMsgManager.h"

#include "core/LOGGER.h"
#include "core/QXContext.h"

namespace {
// Slots are found by type name: the name is unique in the program.
struct ManagerRegistrySlot {
  // Owns the registry and, through its fields, the managers; empty until init() moves the finished
  // object in.
  std::unique_ptr<QXSingletionManager> instance;
};
}  // namespace

QXSingletionManager* QXSingletionManager::instance() {
  // A context without the slot and a slot that is still empty both come out as null, so a caller
  // that may run before init() has to check the result.
  ManagerRegistrySlot* slot = QXContext::current().findSlot<ManagerRegistrySlot>();
  return slot ? slot->instance.get() : nullptr;
}

void QXSingletionManager::init() {
  LOGGER_INFO("[QXSingletionManager.init]");
  // Tested before construction, because the managers' constructors register handlers and a second
  // set would register theirs beside the first.
  LOGGER_ASSERT(instance() == nullptr, "[QXSingletionManager.init]already made");
  // instance stays none until the last one is made.
  auto made = std::make_unique<QXSingletionManager>(Token{});
  // Taken before `made` is moved from. The move hands over ownership only, the object stays where
  // it is, so `m` remains valid for the wiring below.
  QXSingletionManager& m = *made;
  // Stored before the wiring, so that code reached from the calls below already finds instance().
  // The constructors, which ran earlier, would still have got null.
  QXContext::current().slot<ManagerRegistrySlot>().instance = std::move(made);
  // What the warrior records read of the battle, and what the valuation rates.
  QXBattleWarriorSources::install(
      std::make_shared<QXBattleRecordSources>(*m.fightDataManager, *m.fightPrincessInfoManager));
  // Both managers listened to are declared before fightDataManager, so they are destroyed after
  // it.
  m.fightDataManager->listen(*m.battleWarriorInfoManager, *m.fightPrincessInfoManager);
  QXForceValuationSystem::install(*m.warriorInfoManager, m.userInfoManager->userInfo());
  // userInfo() gives a reference, and its address is passed on repeatedly below: the managers are
  // pointed at one account record, and init() makes no copy of it.
  m.warriorInfoManager->setAccount(&m.userInfoManager->userInfo());
  m.warriorTalentManager->setRecords(m.warriorInfoManager.get(), &m.userInfoManager->userInfo());
  // The reward sync's records, now that the knight-class manager made after it exists.
  QXGiftInfoManager::Records records;
  // The three pointers lead into records that other managers own, so they are good only as long as
  // the registry lives.
  records.account = &m.userInfoManager->userInfo();
  records.classInfo = &m.classInfoManager->classInfo;
  records.vowPool = &m.vowPoolAwardInfoManager->vowPoolAwardInfo;
  // A reward's new loots reach the loot store (and so the hints). Its item
  // rows stay with the handlers that apply them before the sync.
  records.addLoots = [loots = m.lootInfoManager.get()](const runtime::amf::Value& rows) { loots->addLoots(rows); };
  // The addLoots callback holds the loot store's raw pointer, not the registry. That pointer
  // cannot be re-seated, since the field is a const unique_ptr.
  m.giftInfoManager->setRecords(std::move(records));
  // A static call, unlike its neighbours: the chat message manager has no field in this registry.
  QXChatMsgManager::setAccount(&m.userInfoManager->userInfo());
  m.sociatyManager->setAccount(&m.userInfoManager->userInfo());
  m.olympicManager->setAccount(&m.userInfoManager->userInfo());
  m.achievementSystemManager->setAccount(&m.userInfoManager->userInfo());
  m.vowPoolAwardInfoManager->setRecords(
      {&m.userInfoManager->userInfo(), m.itemInfoManager.get(), m.lootInfoManager.get()});
  m.emailManager->setStores(&m.userInfoManager->userInfo(), m.itemInfoManager.get());
  m.preferenceTransferManager->setStores(&m.userInfoManager->userInfo(), m.itemInfoManager.get());
  // The truth tree lives on the account record; its sums reach the warrior stats.
  m.classInfoManager->setAccount(&m.userInfoManager->userInfo());
  m.arenaInfoManager->setRecords(&m.userInfoManager->userInfo(), &m.classInfoManager->classInfo);
  // ... and so do the handbook sets' bonus and the enshrined loots' strengths.
  m.handbookSystemManager->setWarriors(m.warriorInfoManager.get());
  // Built from the inside out: the truth tree's terms are wrapped by the handbook's, and those by
  // the loots'. Only the outermost object is installed, so a layer left out of this nesting is not
  // reached through it.
  QXWarriorAccountTerms::install(std::make_shared<LootAccountTerms>(
      std::make_shared<HandbookAccountTerms>(std::make_shared<TruthTreeAccountTerms>(*m.classInfoManager),
                                             *m.handbookSystemManager),
      *m.lootInfoManager));
  m.equipmentInfoManager->setRecords(m.warriorInfoManager.get(), &m.userInfoManager->userInfo(),
                                     m.itemInfoManager.get());
  m.popularStarRankInfoManager->setVowPool(&m.vowPoolAwardInfoManager->vowPoolAwardInfo);
  // The braces are matched by position, so their order has to follow that of the receiving type,
  // here and in the calls written the same way.
  m.gameInstructInfoManager->setRecords({&m.userInfoManager->userInfo(), m.lootInfoManager.get(),
                                         m.warriorInfoManager.get(), m.equipmentInfoManager.get(),
                                         m.classInfoManager.get()});
  // The equipment, class and vow pool managers are constructed after itemInfoManager, so its
  // constructor could not have been given them. It receives the class and vow pool records
  // themselves, not their managers.
  m.itemInfoManager->setReplyRecords({&m.userInfoManager->userInfo(), m.equipmentInfoManager.get(),
                                      m.lootInfoManager.get(), m.princessInfoManager.get(), &m.classInfoManager->classInfo,
                                      &m.vowPoolAwardInfoManager->vowPoolAwardInfo});
}

// Members are initialised in declaration order, which is the creation order.
QXSingletionManager::QXSingletionManager(Token)
    : adventureInfoManager(std::make_unique<QXAdventureInfoManager>()),
      battleWarriorInfoManager(std::make_unique<QXBattleWarriorInfoManager>()),
      fightPrincessInfoManager(std::make_unique<QXFightPrincessInfoManager>()),
      userInfoManager(std::make_unique<QXUserInfoManager>()),
      warriorInfoManager(std::make_unique<QXWarriorInfoManager>()),
      teamManager(std::make_unique<QXTeamManager>()),
      princessInfoManager(std::make_unique<QXPrincessInfoManager>()),
      soundManager(std::make_unique<QXSoundManager>()),
      fightDataManager(std::make_unique<QXFightDataManager>()),
      channelManager(std::make_unique<QXChannelInfoManager>()),
      roomInfoManager(std::make_unique<QXRoomInfoManager>()),
      preferenceTransferManager(std::make_unique<QXPreferenceTransferManager>()),
      playerDetailInfoManager(std::make_unique<QXPlayerDetailInfoManager>()),
      lootInfoManager(std::make_unique<QXLootInfoManager>()),
      friendInfoManager(std::make_unique<QXFriendInfoManager>()),
      itemInfoManager(std::make_unique<QXItemInfoManager>()),
      loginManager(std::make_unique<QXLoginManager>()),
      vowPoolAwardInfoManager(std::make_unique<QXVowPoolAwardInfoManager>()),
      giftInfoManager(std::make_unique<QXGiftInfoManager>()),
      handbookSystemManager(std::make_unique<QXHandbookManager>()),
      battleGuideManager(std::make_unique<QXBattleGuideManager>()),
      classInfoManager(std::make_unique<QXClassInfoManager>()),
      trialInfoManager(std::make_unique<QXTrialClassInfoManager>()),
      gameInstructInfoManager(std::make_unique<QXGameInstructInfoManager>()),
      warriorTalentManager(std::make_unique<QXWarriorTalentSkillManager>()),
      preloaderManager(std::make_unique<QXPreloaderManger>()),
      olympicManager(std::make_unique<QXOlympicManager>()),
      shareReportManager(std::make_unique<QXShareReportManager>()),
      achievementSystemManager(std::make_unique<QXAchievementSystemManager>()),
      beatBossInfoManager(std::make_unique<BeatBossInfoManager>()),
      popularStarRankInfoManager(std::make_unique<QXPopularStarRankInfoMananger>()),
      arenaInfoManager(std::make_unique<QXArenaInfoManager>()),
      equipmentInfoManager(std::make_unique<QXEquipmentInfoManager>()),
      continueLoginManager(std::make_unique<QXContinueLoginAwardManager>()),
      warriorSummonInfoManager(
          std::make_unique<QXWarriorSummonInfoManager>(&userInfoManager->userInfo(), itemInfoManager.get())),
      kerroPayManager(std::make_unique<KerroPayManager>()),
      sociatyManager(std::make_unique<QXSociatySystemManager>()),
      rankingListManager(std::make_unique<QXRankingListManager>()),
      emailManager(std::make_unique<QXEmailManager>()),
      friendManger(std::make_unique<QXFriendsManager>()),
      systemNoticeManager(std::make_unique<QXSystemNoticeManager>()),
      activityInfoManager(std::make_unique<QXActivityInfoManager>()) {}
