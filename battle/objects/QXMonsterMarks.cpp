/*
 * Builds and places a monster's display marks: resistance animations that take turns on the owner,
 * resistance icons put into the slots of a holder clip, and a focus logo. Each kind is made on its
 * first request and kept, and later requests return at once. Missing art is logged and replaced by
 * nothing or by an empty group, so the code after it needs no special case.
 */
#include "battle/objects/QXMonsterMarks.h"

#include <string>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BattleClips.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXSceneObject.h"
#include "core/QXLogger.h"
#include "core/QXSession.h"
#include "runtime/assets/ClassSpace.h"

namespace {
// Same values as the MONSTER_RESISTANCE_TYPE constants of QXMonster; they must change together.
constexpr std::int32_t kPositive = 1, kNegative = 2;

// The cached clip of a mark's class, or null (logged) when it has no source.
std::shared_ptr<BitmapClip> markClip(const QXMonsterResistanceTemplate& row, const char* where) {
  if (!row.source_name || row.source_name->empty()) {
    QXLogger::warn(std::string("[QXMonster.") + where + "]resistanceSourceName = null, buffType:" +
                   std::to_string(row.buff_type));
    return nullptr;
  }
  return BattleClips::one(*row.source_name);
}
}  // namespace

// hide() leaves the list filled, so a mark can be disposed there and once more here.
QXMonsterMarks::~QXMonsterMarks() {
  for (const auto& mark : positive_) mark->dispose();
}

std::shared_ptr<runtime::display::Node> QXMonsterMarks::fightAssetClip(std::string_view className) {
  return BattleClips::hasClass(className) ? QXSession::fightLoaderContext()->instantiate(className) : nullptr;
}

// Without a gravity child the node's own origin lands on the point. With one at (5, 12) and a
// target of (50, 80), the node goes to (45, 68).
void QXMonsterMarks::placeByGravityChild(runtime::display::Node& node, runtime::display::Point at) {
  runtime::display::Point g{};
  if (auto* group = dynamic_cast<runtime::display::Group*>(&node))
    if (const auto* point = group->childByName("mc_gravityPoint")) g = {point->x(), point->y()};
  node.setPosition(at.x - g.x, at.y - g.y);
}

// The flag is set before the map is tested, so a first call with a null map also uses up the one
// chance to build these marks.
void QXMonsterMarks::showPositive(const ResistanceMap* resistances, QXSceneObject& owner) {
  if (positiveMade_) return;
  positiveMade_ = true;
  if (!resistances) return;
  for (const auto& [type, row] : *resistances) {
    if (row->type != kPositive) continue;
    if (auto clip = markClip(*row, "createPositiveResistanceAnimationList")) {
      auto mark = std::make_shared<BaseAnimation>(std::move(clip));
      mark->setMouseEnabled(false);
      positive_.push_back(std::move(mark));
    }
  }
  if (!positive_.empty()) playPositive(owner);
}

// Needs at least one mark, since it takes the index modulo the count. The index only grows: with
// three marks, 0, 1, 2, 3 picks the first, second, third and first again. A lone mark gets no
// last-frame script, as it has no turn to pass on.
void QXMonsterMarks::playPositive(QXSceneObject& owner) {
  const auto n = static_cast<int>(positive_.size());
  const auto& mark = positive_[static_cast<std::size_t>(positiveIndex_ % n)];
  const auto at = owner.getGravityPoint(false);
  const auto g = mark->getGravityPoint(false);
  mark->setPosition(at.x - g.x, at.y - g.y);
  mark->setVisible(true);
  owner.addObjectChild(mark, false);
  if (n == 1) {
    mark->play(false);
    return;
  }
  QXSceneObject* o = &owner;
  // Holds plain pointers to this object and the owner, so both must outlive the playing. The
  // finished mark is taken off before the next is added.
  mark->addLastFrameScript([this, o](BaseAnimation& done) {
    o->removeObjectChild(done, false);
    ++positiveIndex_;
    playPositive(*o);
  });
  mark->play(true);
}

void QXMonsterMarks::showNegative(const ResistanceMap* resistances, runtime::display::Group& owner,
                                  runtime::display::Point head) {
  if (negativeMade_) return;
  negativeMade_ = true;
  if (resistances) {
    for (const auto& [type, row] : *resistances) {
      if (row->type != kNegative) continue;
      if (auto clip = markClip(*row, "createNegativeResistanceIconList")) negativeIcons_.push_back(clip->getBitmapData(0));
    }
  }
  negativeHolder_ = std::dynamic_pointer_cast<runtime::display::Group>(fightAssetClip(MONSTER_NEGATIVE_ICON));
  if (!negativeHolder_) {
    QXLogger::warn("[QXMonster.createNegativeResistanceIconList]no " + MONSTER_NEGATIVE_ICON);
    negativeHolder_ = std::make_shared<runtime::display::Group>();
  }
  negativeHolder_->setMouseEnabled(false);
  negativeHolder_->setMouseChildren(false);
  owner.addChild(negativeHolder_);
  placeByGravityChild(*negativeHolder_, head);
  fillNegative();
}

// The holder clip sets how many icons fit. With four slots and two icons, slots 0 and 1 show and 2
// and 3 are hidden; icons beyond the last slot are not shown.
void QXMonsterMarks::fillNegative() {
  auto* list = dynamic_cast<runtime::display::Group*>(negativeHolder_->childByName("mc_iconList"));
  if (!list) return;
  const std::size_t slots = list->numChildren();
  for (std::size_t i = 0; i < slots; ++i) {
    auto* slot = dynamic_cast<runtime::display::Group*>(list->childByName("mc_icon_" + std::to_string(i)));
    if (!slot) continue;
    auto* view = dynamic_cast<runtime::display::BitmapView*>(slot->childByName("iconView"));
    if (!view) {
      auto made = std::make_shared<runtime::display::BitmapView>();
      made->setName("iconView");
      view = made.get();
      slot->addChild(std::move(made));
    }
    const bool shown = i < negativeIcons_.size();
    view->setSource(shown ? negativeIcons_[i] : nullptr);
    slot->setVisible(shown);
  }
}

void QXMonsterMarks::showFocus(runtime::display::Group& owner, runtime::display::Point head) {
  if (focus_) return;
  focus_ = fightAssetClip(BEING_AIMED_LOGO);
  if (!focus_) {
    QXLogger::warn("[QXMonster.showBeingAimedLogo]no " + BEING_AIMED_LOGO);
    focus_ = std::make_shared<runtime::display::Group>();
  }
  focus_->setMouseEnabled(false);
  if (auto* group = dynamic_cast<runtime::display::Group*>(focus_.get())) group->setMouseChildren(false);
  owner.addChild(focus_);
  placeByGravityChild(*focus_, head);
}

// The made flags and the nodes stay set, so marks already built are not brought back by a later
// show call.
void QXMonsterMarks::hide() {
  if (negativeHolder_) negativeHolder_->setVisible(false);
  for (const auto& mark : positive_) {
    mark->dispose();
    mark->setVisible(false);
  }
  if (focus_) focus_->setVisible(false);
}
