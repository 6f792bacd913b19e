/*
 * Builds the shared record from one list of rows, QX_SESSION_FIELDS, expanded three times: as
 * members of QXSessionData, as accessor declarations in QXSession and as the accessor bodies in
 * the source file. A new row therefore adds a field together with its accessor. A read or write
 * goes from the static accessor through QXSession::data() to the record, and nothing is notified
 * of a change. The smoothing flag and the stage width stand outside the list, because
 * BITMAP_SMOOTHING() combines them into one answer.
 */
#pragma once
// The run-wide record: versions and configuration, the connection managers,
// the application container, the logged-in user, login flags, the running
// battle and progress lists. Every field is reached through a static accessor
// returning a reference into the current context:
//   QXSession::localUserID() = "42";   if (QXSession::battleEnd()) ...
// Fields of classes from later layers are empty until those layers fill them
// at start-up.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXGlobaldef.h"
#include "runtime/amf/Value.h"

namespace runtime::assets {
class ClassSpace;
}
// Names are enough here: the list holds these classes through std::shared_ptr, which takes its
// deleter when it is given an object, so the record can be built and destroyed while they are
// incomplete. A std::unique_ptr row would need the full class wherever the record is destroyed.
class ChapterUpdateChecker;
class Main;
class QXBasePlatform;
class QXConnectionManager;
class QXLoadConfig;
class QXLocalCacheUtil;
class QXRandomSeed;
class QXRandomTollgateInfo;
class QXRoomInfo;
class QXScene;
class SoundController;

// Defined in full because QXFightServers stores it by value. The list sits in a std::optional, so
// "no list set" differs from a list without entries. Using operator[] with an unknown number
// inserts an entry with an empty ip and port 0; find() leaves the map as it is.
struct QXFightServer {
  std::string ip;
  std::int32_t port = 0;
};

// Field list: type, name, start value.
#define QX_SESSION_FIELDS(X)                                                             \
  /* versions, configuration and platform */                                             \
  X(std::string, gameVersion, {})                                                        \
  X(std::string, cacheVersion, {})                                                       \
  X(std::int32_t, formulaVersion, 0)                                                     \
  X(std::shared_ptr<QXLoadConfig>, xmlConfig, {})                                        \
  X(std::shared_ptr<QXBasePlatform>, currentPlatform, {})                                \
  X(bool, isSubReplayMode, false)                                                        \
  X(bool, isConnectHttp, false)                                                          \
  X(std::int32_t, gameLoadTime, 0)                                                       \
  X(bool, isRefreshGame, false)                                                          \
  X(std::int32_t, gameQuality, QXGlobaldef::GAME_QUALITY_MIDDLE)                         \
  /* connections */                                                                      \
  X(std::shared_ptr<QXConnectionManager>, nonFightConnectionManager, {})                 \
  X(std::shared_ptr<QXConnectionManager>, loginConnectionManager, {})                    \
  X(std::shared_ptr<QXConnectionManager>, fightConnectionManager, {})                    \
  X(std::optional<QXFightServers>, fightServers, {})                                     \
  X(std::optional<QXFightChannels>, fightChannels, {})                                   \
  /* loading contexts: both name the program's one class space; the battle's is set */   \
  /* only while a battle module is open */                                               \
  X(runtime::assets::ClassSpace*, commonLoaderContext, programClassSpace.get())          \
  X(runtime::assets::ClassSpace*, fightLoaderContext, nullptr)                           \
  /* application, user and login */                                                      \
  X(std::shared_ptr<Main>, appContainer, {})                                             \
  X(std::shared_ptr<QXLocalCacheUtil>, localCache, {})                                   \
  X(std::optional<std::string>, localUserID, {})                                         \
  X(std::optional<std::string>, realLocalUserID, {})                                     \
  X(bool, loginSuccess, false)                                                           \
  X(bool, loadAssetSourceComplete, false)                                                \
  X(std::int32_t, loginTime, -1)                                                         \
  X(double, deltaServerTime, 0)                                                          \
  X(bool, isPopChooseWarrior, false)                                                     \
  X(bool, isNewPlayer, false)                                                            \
  /* login awards */                                                                     \
  X(std::int32_t, successiveDays, 0)                                                     \
  X(double, lastSuccessiveTime, 0)                                                       \
  X(bool, isSuccessiveAward, false)                                                      \
  X(bool, isVipDailyAward, false)                                                        \
  X(bool, isAmbritDailyAward, false)                                                     \
  X(bool, isMalowayDailyAward, false)                                                    \
  X(bool, isRecAllAward, false)                                                          \
  /* progress and adventure; flag i of tollgateList: tollgate i + 1 finished */          \
  X(std::vector<bool>, tollgateList, {})                                                 \
  X(std::vector<bool>, chapterTotalList, {})                                             \
  X(runtime::amf::Value, smallTollgateList, {})                                          \
  X(std::int32_t, currentChapter, 1)                                                     \
  X(std::int32_t, lastTollgateId, 0)                                                     \
  X(std::int32_t, autoPopAdventureType, 0)                                               \
  X(std::int32_t, defaultJuiceId, 1)                                                     \
  X(std::shared_ptr<QXRandomTollgateInfo>, randomTollgateInfo, {})                       \
  X(std::int32_t, randomFightMaxStarLevel, 0)                                            \
  X(std::int32_t, currentAchievementId, 0)                                               \
  X(bool, isManorLvlUp, false)                                                           \
  X(bool, isUserLvlUp, false)                                                            \
  X(runtime::amf::Value, awards, {})                                                     \
  /* battle */                                                                           \
  X(std::shared_ptr<QXScene>, currentScene, {})                                          \
  X(std::shared_ptr<QXRandomSeed>, fightRandomSeed, {})                                  \
  X(std::int32_t, currentBattleType, 0)                                                  \
  X(bool, isInBattleModule, false)                                                       \
  X(bool, battleEnd, false)                                                              \
  X(bool, isBattleReplay, false)                                                         \
  X(std::int32_t, battleDelayToolTimerTick, 0)                                           \
  X(bool, playMusic, true)                                                               \
  X(bool, isReturnFromBattle, false)                                                     \
  X(bool, autoFightBattleAwardFlag, false)                                               \
  X(std::int32_t, preTick, 0)                                                            \
  X(std::int32_t, serverTick, 0)                                                         \
  X(std::int32_t, appTick, 0)                                                            \
  /* features and display */                                                             \
  X(std::shared_ptr<SoundController>, sndController, {})                                 \
  X(std::shared_ptr<ChapterUpdateChecker>, chapterChecker, {})                           \
  X(std::string, sceneState, std::string(QXGlobaldef::SELF))                             \
  X(bool, isDecorating, false)                                                           \
  X(bool, isOpenNoticePanel, true)                                                       \
  X(std::int32_t, enterFightTime, -1)                                                    \
  X(std::shared_ptr<QXRoomInfo>, roomInfo, {})                                           \
  X(bool, hasReward, true)                                                               \
  X(bool, isKick, false)                                                                 \
  X(bool, isRefreshAreanData, false)                                                     \
  X(bool, warriorsRequest, false)                                                        \
  X(runtime::amf::Value, shareBox, runtime::amf::Value::array())

using QXFightServers = std::map<std::int32_t, QXFightServer>;
using QXFightChannels = std::map<std::int32_t, std::int32_t>;

// A function, because std::make_shared needs the complete ClassSpace and this header has only its
// name. Each call makes a separate space.
std::shared_ptr<runtime::assets::ClassSpace> makeProgramClassSpace();

// The fields themselves, owned by the context.
struct QXSessionData {
  // The running program's class space: the loaded movies' classes of this run.
  std::shared_ptr<runtime::assets::ClassSpace> programClassSpace = makeProgramClassSpace();

// X(std::int32_t, loginTime, -1) becomes the member std::int32_t loginTime = -1. The preprocessor
// splits a row at commas, and neither angle brackets nor braces protect them: a std::map type
// written out in a row would count as two arguments. The aliases QXFightServers and
// QXFightChannels avoid that, and they need to exist only by this expansion, not where the list is
// written.
#define QX_SESSION_DECLARE(type, name, start) type name = start;
  // Members are initialized in declaration order, so the list must stay below programClassSpace:
  // commonLoaderContext starts as programClassSpace.get(). That plain pointer owns nothing and
  // does not follow its source; whoever replaces programClassSpace has to set it again.
  QX_SESSION_FIELDS(QX_SESSION_DECLARE)
#undef QX_SESSION_DECLARE

  // The stored flag behind BITMAP_SMOOTHING.
  bool bitmapSmoothing = false;
  // Width of the stage; empty while the application or its stage does not exist.
  std::function<int()> stageWidth;
};

class QXSession {
 public:
  // Asks for the current context at each call. A reference kept from an accessor stays with the
  // record it came from, so it does not follow a change of context and must not outlive that
  // record.
  static QXSessionData& data();

// The start value goes unused here: X(bool, battleEnd, false) gives static bool& battleEnd(). In a
// pointer row the reference is to the pointer itself, so assigning to fightLoaderContext()
// repoints it and leaves the ClassSpace untouched.
#define QX_SESSION_ACCESSOR(type, name, start) static type& name();
  QX_SESSION_FIELDS(QX_SESSION_ACCESSOR)
#undef QX_SESSION_ACCESSOR

  // True on a stage wider than 960 pixels, else the stored flag; setting sets the flag.
  static bool BITMAP_SMOOTHING();
  // Changes the stored flag alone: after setting false, a stage 1024 wide still reads true, while
  // one 960 wide, or a record without a stage width, reads false.
  static void setBITMAP_SMOOTHING(bool smoothing);
};
