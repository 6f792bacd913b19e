/*
 * Gives the game one object through which its managers are reached, as public fields that can be
 * used but not re-seated. The field order carries meaning in both directions: managers are
 * constructed from top to bottom and destroyed from bottom to top. A manager that was given a
 * pointer to one declared below it must therefore not use that pointer in its destructor. init()
 * is the way in, since the constructor asks for a token that only this class can make, and
 * instance() finds the result.
 */
#pragma once
// The registry of the 42 managers: made once by init(), which creates them
// in a fixed order (the order of the fields below). Each constructor
// registers its bus handlers, so this order is also the registration order.
// A manager's constructor reaches no field of this registry.
#include <memory>

#include "battle/module/QXBattleGuideManager.h"
#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "core/QXSoundManager.h"
#include "features/account/QXGiftInfoManager.h"
#include "features/account/QXPlayerDetailInfoManager.h"
#include "features/account/QXSystemNoticeManager.h"
#include "features/account/QXUserInfoManager.h"
#include "features/adventure/BeatBossInfoManager.h"
#include "features/adventure/QXAdventureInfoManager.h"
#include "features/adventure/QXArenaInfoManager.h"
#include "features/adventure/QXClassInfoManager.h"
#include "features/adventure/QXPopularStarRankInfoMananger.h"
#include "features/adventure/QXRankingListManager.h"
#include "features/adventure/QXShareReportManager.h"
#include "features/adventure/QXTrialClassInfoManager.h"
#include "features/items/QXEquipmentInfoManager.h"
#include "features/items/QXItemInfoManager.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/QXVowPoolAwardInfoManager.h"
#include "features/rewards/QXAchievementSystemManager.h"
#include "features/rewards/QXActivityInfoManager.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "features/rewards/QXGameInstructInfoManager.h"
#include "features/rewards/QXOlympicManager.h"
#include "features/social/teams/QXChannelInfoManager.h"
#include "features/social/mail/QXEmailManager.h"
#include "features/social/friends/QXFriendInfoManager.h"
#include "features/social/QXFriendsManager.h"
#include "features/social/QXPreferenceTransferManager.h"
#include "features/social/teams/QXRoomInfoManager.h"
#include "features/social/QXSociatySystemManager.h"
#include "features/social/QXTeamManager.h"
#include "features/warriors/QXHandbookManager.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/warriors/QXWarriorSummonInfoManager.h"
#include "features/warriors/QXWarriorTalentSkillManager.h"
#include "game/QXLoginManager.h"
#include "launcher/KerroPayManager.h"
#include "launcher/QXPreloaderManger.h"

// The managers' full headers are included above because the implicit destructor deletes through
// each unique_ptr and needs complete types wherever it is instantiated.
class QXSingletionManager {
  // Only init() can make one: the token's constructor is private, so that
  // neither a name nor a bare {} builds it elsewhere.
  class Token {
    // Lets init(), a member of the enclosing class, reach the private constructor.
    friend class QXSingletionManager;
    // Relies on the C++20 rule that a class with a declared constructor, even a defaulted one, is
    // no aggregate. Under the C++17 rules a bare {} would initialise the token without calling
    // this private constructor.
    Token() = default;
  };

 public:
  // The registry of the current context; null until init().
  static QXSingletionManager* instance();
  // Makes the registry once; a second call fails a LOGGER assertion and
  // leaves the first in place.
  static void init();

  // Public because std::make_unique calls it from outside the class; the token parameter is what
  // restricts it.
  explicit QXSingletionManager(Token);
  // Declaring the copy operations also keeps the compiler from adding moves, so the registry stays
  // at one address for its whole life.
  QXSingletionManager(const QXSingletionManager&) = delete;
  QXSingletionManager& operator=(const QXSingletionManager&) = delete;

  // Constructed first and destroyed last. Moving a field changes the construction order, whatever
  // order the constructor's initialiser list is written in.
  const std::unique_ptr<QXAdventureInfoManager> adventureInfoManager;
  const std::unique_ptr<QXBattleWarriorInfoManager> battleWarriorInfoManager;
  const std::unique_ptr<QXFightPrincessInfoManager> fightPrincessInfoManager;
  // Owns the account record whose address init() hands out. The managers that receive it are
  // declared below this one, so the record outlives them at teardown.
  const std::unique_ptr<QXUserInfoManager> userInfoManager;
  const std::unique_ptr<QXWarriorInfoManager> warriorInfoManager;
  const std::unique_ptr<QXTeamManager> teamManager;
  const std::unique_ptr<QXPrincessInfoManager> princessInfoManager;
  const std::unique_ptr<QXSoundManager> soundManager;
  const std::unique_ptr<QXFightDataManager> fightDataManager;
  const std::unique_ptr<QXChannelInfoManager> channelManager;
  const std::unique_ptr<QXRoomInfoManager> roomInfoManager;
  const std::unique_ptr<QXPreferenceTransferManager> preferenceTransferManager;
  const std::unique_ptr<QXPlayerDetailInfoManager> playerDetailInfoManager;
  // Declared before giftInfoManager, whose addLoots callback holds this manager's raw pointer.
  const std::unique_ptr<QXLootInfoManager> lootInfoManager;
  const std::unique_ptr<QXFriendInfoManager> friendInfoManager;
  // It is given pointers to the equipment manager and to the class and vow pool records, which are
  // declared below and so are gone when its destructor runs.
  const std::unique_ptr<QXItemInfoManager> itemInfoManager;
  const std::unique_ptr<QXLoginManager> loginManager;
  const std::unique_ptr<QXVowPoolAwardInfoManager> vowPoolAwardInfoManager;
  const std::unique_ptr<QXGiftInfoManager> giftInfoManager;
  const std::unique_ptr<QXHandbookManager> handbookSystemManager;
  const std::unique_ptr<QXBattleGuideManager> battleGuideManager;
  // Its classInfo record is shared by address with the gift, arena and item managers.
  const std::unique_ptr<QXClassInfoManager> classInfoManager;
  const std::unique_ptr<QXTrialClassInfoManager> trialInfoManager;
  const std::unique_ptr<QXGameInstructInfoManager> gameInstructInfoManager;
  const std::unique_ptr<QXWarriorTalentSkillManager> warriorTalentManager;
  const std::unique_ptr<QXPreloaderManger> preloaderManager;
  const std::unique_ptr<QXOlympicManager> olympicManager;
  const std::unique_ptr<QXShareReportManager> shareReportManager;
  const std::unique_ptr<QXAchievementSystemManager> achievementSystemManager;
  const std::unique_ptr<BeatBossInfoManager> beatBossInfoManager;
  const std::unique_ptr<QXPopularStarRankInfoMananger> popularStarRankInfoManager;
  const std::unique_ptr<QXArenaInfoManager> arenaInfoManager;
  const std::unique_ptr<QXEquipmentInfoManager> equipmentInfoManager;
  const std::unique_ptr<QXContinueLoginAwardManager> continueLoginManager;
  // Its constructor takes the account record and the item manager, so it must stay below
  // userInfoManager and itemInfoManager. Above them it would read pointers not yet initialised.
  const std::unique_ptr<QXWarriorSummonInfoManager> warriorSummonInfoManager;
  const std::unique_ptr<KerroPayManager> kerroPayManager;
  const std::unique_ptr<QXSociatySystemManager> sociatyManager;
  const std::unique_ptr<QXRankingListManager> rankingListManager;
  const std::unique_ptr<QXEmailManager> emailManager;
  const std::unique_ptr<QXFriendsManager> friendManger;
  const std::unique_ptr<QXSystemNoticeManager> systemNoticeManager;
  // A manager added after this one registers its handlers last and leaves the order of the others
  // unchanged.
  const std::unique_ptr<QXActivityInfoManager> activityInfoManager;
};
