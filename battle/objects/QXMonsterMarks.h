#pragma once
// The marks a monster shows of its own, besides its body and health bar:
//   - positive marks: a clip per resistance of the monster (type 1), played
//     in its below layer on its gravity point; one loops, several take turns
//     one cycle each;
//   - the negative icon holder ("common.MonsterNegativeIcon"), made for every
//     monster on its head point: slot i of "mc_iconList" shows the first frame
//     of the i-th weakness clip (type 2), unused slots are hidden;
//   - the focus mark ("common.BeingAimedLogo") on the head point, made once.
// Rows without a source name are logged and show nothing. Display only:
// nothing in the battle reads the marks. The owner calls `hide` at death and
// at disposal (marks disposed and hidden, holder and focus mark hidden).
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/BitmapView.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"
#include "templates/QXMonsterResistanceTemplate.h"
#include "templates/QXTollgateMonsterTemplate.h"

class BaseAnimation;
class QXSceneObject;

class QXMonsterMarks {
 public:
  using ResistanceMap = QXTollgateMonsterTemplate::ResistanceMap;
  static inline const std::string MONSTER_NEGATIVE_ICON = "common.MonsterNegativeIcon";
  static inline const std::string BEING_AIMED_LOGO = "common.BeingAimedLogo";

  QXMonsterMarks() = default;
  ~QXMonsterMarks();
  QXMonsterMarks(const QXMonsterMarks&) = delete;
  QXMonsterMarks& operator=(const QXMonsterMarks&) = delete;

  // A new instance of a class of the battle's class space; null without one.
  static std::shared_ptr<runtime::display::Node> fightAssetClip(std::string_view className);

  // Makes the positive marks once and starts the first.
  void showPositive(const ResistanceMap* resistances, QXSceneObject& owner);
  // Makes the holder once, on the owner's head point, and fills its slots.
  void showNegative(const ResistanceMap* resistances, runtime::display::Group& owner, runtime::display::Point head);
  // Makes the focus mark on the first call; later calls change nothing.
  void showFocus(runtime::display::Group& owner, runtime::display::Point head);
  void hide();

  const std::vector<std::shared_ptr<BaseAnimation>>& positiveMarks() const { return positive_; }
  int positiveIndex() const { return positiveIndex_; }
  const std::shared_ptr<runtime::display::Group>& negativeHolder() const { return negativeHolder_; }
  std::size_t negativeIconCount() const { return negativeIcons_.size(); }
  const std::shared_ptr<runtime::display::Node>& focusMark() const { return focus_; }

 private:
  void playPositive(QXSceneObject& owner);
  void fillNegative();
  // Places `node` so that its "mc_gravityPoint" child lies on `at`.
  static void placeByGravityChild(runtime::display::Node& node, runtime::display::Point at);

  std::vector<std::shared_ptr<BaseAnimation>> positive_;
  bool positiveMade_ = false;
  int positiveIndex_ = 0;
  std::vector<std::shared_ptr<runtime::display::PictureSource>> negativeIcons_;
  bool negativeMade_ = false;
  std::shared_ptr<runtime::display::Group> negativeHolder_;
  std::shared_ptr<runtime::display::Node> focus_;
};
