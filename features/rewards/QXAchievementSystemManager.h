#pragma once
// The player's achievements and worn title. Progress lists hold one value a
// row of "achievement_info" (element id - 1; -1 finished, beyond the end 0);
// only open rows (is_open 1) are ever listed, counted, announced or summed.
//
// The push UPDATE_ACHIEVEMENT_INFO 30016 {"achievementData": big-endian
// shorts} merges into the player's list: the first after login becomes the
// list silently; later ones announce each newly finished row (ascending id,
// one centre notice each) and copy positive progress. A finished row stays
// finished: a later progress value never replaces a stored -1.
// ACHIEVEMENT_TITLE_SETTING 20139 {"id"} asks to wear a title; its answer
// {"achievementTitleId"} sets the account's and the session's worn title and
// runs UPDATE_USE_ACHIEVEMENT_BTN. UPDATE_PLAYER_ACHIEVEMENT_INFO carries
// the other player of the comparison (a friend row, a friend's detail or a
// player card); the last one stays.
//
// One per context, made by the manager registry; its bus handlers live as
// long as it does. Every list it gives is a new one, in ascending id.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"

class QXAchievementTemplate;
class QXUserInfo;

class QXAchievementSystemManager {
 public:
  using Row = std::shared_ptr<QXAchievementTemplate>;
  using Rows = std::vector<Row>;
  using Progress = std::vector<std::int32_t>;

  QXAchievementSystemManager();
  ~QXAchievementSystemManager();
  QXAchievementSystemManager(const QXAchievementSystemManager&) = delete;
  QXAchievementSystemManager& operator=(const QXAchievementSystemManager&) = delete;

  // The one of the current context, or null.
  static QXAchievementSystemManager* current();
  // The account whose list and title are kept (none: kept here only).
  void setAccount(QXUserInfo* account) { account_ = account; }

  // Rows of the table.
  static Row getAchievementTempById(std::int32_t id);
  static Rows getAchievementList();
  static Rows getAchievementListBySort(std::int32_t sort);
  // "achievementPrincess", "achievementWarrior", "achievementGrow", "achievmentOther" for 1 to 4, else "".
  static std::string getAchievementType(std::int32_t sort);

  // The player's achievements.
  const std::optional<Progress>& progress() const;
  Rows getMyAllAchievement() const;
  std::int32_t getAlreadyAchievementCountBySort(std::int32_t sort) const;
  // The list's value of that id (-1 finished); 0 before the first push.
  std::int32_t getAchievementFinishPercentById(std::int32_t id) const;
  // Titles: the worn one, then finished, then unfinished ones.
  Rows getAllAchievementNameList() const;

  // The other player of the comparison.
  const std::optional<Progress>& otherProgress() const { return other_; }
  void setOtherPlayer(Progress list) { other_ = std::move(list); }
  Rows getTaAllAchievement() const;
  std::int32_t getFriendAchievmentBySort(std::int32_t sort) const;
  bool isMyAchievement(std::int32_t id) const;
  bool isTaAchievement(std::int32_t id) const;
  Rows getMyHaveAchievementList() const;
  Rows getTaHaveAchievementList() const;

  void sendUseAchievementInfoToService(std::int32_t id);

  // Title bonuses of the open rows a progress buffer marks finished (null or no buffer: 0).
  static std::int32_t getAppellationAttack(const runtime::amf::Value& achievementData);
  static std::int32_t getAppellationSkill(const runtime::amf::Value& achievementData);
  static std::int32_t getAppellationPrincess(const runtime::amf::Value& achievementData);
  // appellation_train over the player's finished achievements.
  std::int32_t getAppellationTrain() const;

  // The push and the title answer (also what their bus keys run).
  void onProgressPush(const runtime::amf::Value& body);
  void onTitleSetting(const runtime::amf::Value& body);

  // The progress list a buffer of big-endian shorts holds (not a buffer: empty).
  static Progress readProgress(const runtime::amf::Value& achievementData);
  // The finished open rows of a list, in ascending id.
  static Rows finishedRows(const Progress& list);
  // Open rows of a sort (0: all) finished in the list.
  static std::int32_t finishedCount(const Progress& list, std::int32_t sort);

 private:
  std::optional<Progress>& ownList();
  void onOtherPlayer(const QXFunctionArgs& args);

  QXUserInfo* account_ = nullptr;
  std::optional<Progress> detached_;
  std::optional<Progress> other_;
  QXFunctionScope bus_;
};
