/*
 * Fills the talent rows, keeps a pose figure in each princess slot and alternates the talk
 * bubbles. A figure comes either straight from the class space or from a load that ends later, and
 * both paths finish in placeFigure. Each request raises its side's generation counter, which the
 * load callback compares with the number it was started with, so late arrivals cannot replace a
 * newer pose. Talking begins only with start, and disponse ends both the talk and the effect of
 * pending loads.
 */
#include "features/adventure/screens/QXPKPrincessInfo.h"

#include <algorithm>
#include <optional>
#include <string>

#include "battle/objects/QXPrincessInfo.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXRuntimeRandom.h"
#include "core/QXSession.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "templates/QXVersionTemplate.h"
#include "templates/RegistryLookup.h"
#include "features/adventure/screens/PrincessImageMovie.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "ui/SkinParts.h"

using runtime::display::Group;
using SkinParts::field;
using SkinParts::group;

namespace {
// The talk lines, one of which a turn says.
constexpr const char* kTalk[] = {"pkDesc0", "pkDesc1", "pkDesc2", "pkDesc3", "pkDesc4",
                                 "pkDesc5", "pkDesc6", "pkDesc7", "pkDesc8", "pkDesc9"};
}  // namespace

QXPKPrincessInfo::QXPKPrincessInfo(std::shared_ptr<Group> skin, std::vector<std::shared_ptr<QXPrincessInfo>> left,
                                   std::vector<std::shared_ptr<QXPrincessInfo>> right)
    : skin_(std::move(skin)), left_(std::move(left)), right_(std::move(right)) {
  // The sides come before the figures: showSide records the gravity points that loadFigures passes
  // on.
  showSide(true);
  showSide(false);
  loadFigures(true, STANDING);
  loadFigures(false, STANDING);
  for (const char* bubble : {"mc_left", "mc_right"})
    if (auto* b = skin_->childByName(bubble)) {
      b->setVisible(false);
      SkinParts::quiet(b);
    }
}

void QXPKPrincessInfo::showSide(bool isLeft) {
  const auto& list = isLeft ? left_ : right_;
  Group* skills = group(*skin_, isLeft ? "mc_princess_left" : "mc_princess_right");
  Group* figures = group(*skin_, isLeft ? "mc_princessList_0" : "mc_princessList_1");
  for (int i = 0; i < SLOTS; ++i) {
    const bool has = static_cast<std::size_t>(i) < list.size();
    if (Group* slot = figures ? group(*figures, "mc_princess_" + std::to_string(i)) : nullptr) {
      slot->setVisible(has);
      // The marker has to be read now, because placing the first figure empties the holder and
      // removes the marker with it.
      if (const Group* holder = group(*slot, "mc_princessImage"))
        if (const auto* point = holder->childByName("mc_gravityPoint"))
          holderPoints_[isLeft ? 0 : 1][static_cast<std::size_t>(i)] = {point->x(), point->y()};
    }
    Group* row = skills ? group(*skills, "mc_item_" + std::to_string(i)) : nullptr;
    if (row == nullptr) continue;
    SkinParts::quiet(row);
    row->setVisible(has);
    if (!has) continue;
    const auto& princess = list[static_cast<std::size_t>(i)];
    const auto skill = princess->talentSkill();
    // A princess without a talent skill keeps her row visible with the skin's own texts and no
    // picture loaded.
    if (!skill) continue;
    if (auto* name = field(*row, "txt_name")) name->setHtmlText(skill->skill_name.value_or(""));
    // The shown value grows with the skill points: value_a 2 at 3 points reads "6%".
    if (auto* value = field(*row, "txt_value"))
      value->setText(runtime::numberToText(skill->value_a * princess->talentSkillPoint()) + "%");
    if (auto* icon = group(*row, "mc_icon"); icon && princess->getTemplate())
      UIAssetLoader::load(*icon, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID,
                                                                        princess->getTemplate()->assets_id,
                                                                        QXGlobaldef::ASSET_TYPE_GIF));
  }
}

namespace {
// The pose clip of the loaded movie in the holder: started at a random frame, its gravity point on `at`.
void placeFigure(Group& holder, const std::shared_ptr<runtime::display::Node>& movie, const std::string& pose,
                 runtime::display::Point at) {
  auto* root = dynamic_cast<Group*>(movie.get());
  auto* child = root ? root->childByName(pose) : nullptr;
  // This also catches a null movie or one that is not a Group. Returning before the holder is
  // emptied leaves the previous figure standing.
  if (child == nullptr) {
    runtime::trace(runtime::LogLevel::Warn, "[QXPKPrincessInfo]the princess movie has no " + pose);
    return;
  }
  // The shared pointer keeps the clip alive between leaving its movie and joining the holder.
  std::shared_ptr<runtime::display::Node> figure = root->removeChild(*child);
  if (auto* clip = dynamic_cast<runtime::display::Clip*>(figure.get())) {
    // A random start keeps figures of the same pose from moving in step. A draw of 0.5 on 30
    // frames starts at 15; a draw that cuts to 0 is raised to frame 1.
    const int frame = runtime::cutInt32(QXRuntimeRandom::random() * clip->totalFrames());
    clip->gotoAndPlay(std::max(frame, 1));
  }
  holder.removeChildren();
  holder.setScale(QXPKPrincessInfo::FIGURE_SCALE);
  runtime::display::Point gravity{};
  if (const auto* fig = dynamic_cast<Group*>(figure.get()))
    if (const auto* point = fig->childByName("mc_gravityPoint")) gravity = {point->x(), point->y()};
  // Both points are in the holder's units, so its scale does not enter here: with `at` (100, 200)
  // and gravity (30, 180) the figure goes to (70, 20).
  figure->setPosition(at.x - gravity.x, at.y - gravity.y);
  figure->setMouseEnabled(false);
  holder.addChild(std::move(figure));
}
}  // namespace

// The flag decides which slot acts: slot 1 when set, slot 0 otherwise. One draw serves both calls,
// so exactly one side gets the skill poses, and reloading the other returns it to standing if it
// acted before.
void QXPKPrincessInfo::updatePrincess(bool flag) {
  const Poses& skill = flag ? skillGrop1 : skillGrop2;
  const bool leftActs = QXRuntimeRandom::random() < 0.5;
  loadFigures(true, leftActs ? skill : STANDING);
  loadFigures(false, leftActs ? STANDING : skill);
}

void QXPKPrincessInfo::loadFigures(bool isLeft, const Poses& poses) {
  (isLeft ? leftPoses_ : rightPoses_) = poses;
  const std::size_t side = isLeft ? 0 : 1;
  // Raised before any slot is looked at, so older loads of this side go stale even if this call
  // places nothing.
  const int generation = ++(*generation_)[side];
  const auto& list = isLeft ? left_ : right_;
  Group* figures = group(*skin_, isLeft ? "mc_princessList_0" : "mc_princessList_1");
  for (std::size_t i = 0; figures && i < SLOTS && i < list.size(); ++i) {
    Group* slot = group(*figures, "mc_princess_" + std::to_string(i));
    Group* holder = slot ? group(*slot, "mc_princessImage") : nullptr;
    const auto kind = list[i]->getTemplate();
    const auto address = kind ? PrincessImageMovie::address(kind->assets_id) : std::nullopt;
    // A slot without a holder, template or address is skipped and keeps what it shows.
    if (holder == nullptr || !address) continue;
    const std::string className = "princess_image_" + std::to_string(kind->assets_id);
    // A movie already in the class space is not loaded again for every pose change.
    if (const auto movie = QXAssetClassLoader::getObject(QXSession::commonLoaderContext(), className)) {
      placeFigure(*holder, movie, poses[i], holderPoints_[side][i]);
      continue;
    }
    // Weak pointers, because the screen can go away before the movie arrives; the pending load
    // then keeps neither the counters nor the holder alive.
    std::weak_ptr<std::array<int, 2>> current = generation_;
    std::weak_ptr<Group> target = std::static_pointer_cast<Group>(holder->shared_from_this());
    QXAssetClassLoader::load(
        *address,
        [current, target, generation, side, className, pose = poses[i], at = holderPoints_[side][i]](
            std::shared_ptr<runtime::display::Node>, QXAssetClassLoader::LoaderContext space, const std::any*) {
          const auto counts = current.lock();
          const auto shown = target.lock();
          // A load started at generation 3 finds 4 after another pose change and is dropped, as is
          // one whose counters or holder no longer exist.
          if (!counts || !shown || (*counts)[side] != generation) return;
          const auto movie = QXAssetClassLoader::getObject(space, className);
          if (!movie) {
            runtime::trace(runtime::LogLevel::Warn, "[QXPKPrincessInfo]no class " + className);
            return;
          }
          placeFigure(*shown, movie, pose, at);
        },
        {}, {}, nullptr,
        [className] { runtime::trace(runtime::LogLevel::Warn, "[QXPKPrincessInfo]the movie of " + className + " did not load"); });
  }
}

// No bubble shows until the first tick, TALK_MS after this call. The handler captures this, so
// tick_ must not outlive the object.
void QXPKPrincessInfo::start() {
  talkTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), TALK_MS);
  tick_ = talkTimer_->onTimer([this] { talk(); });
  talkTimer_->start();
}

void QXPKPrincessInfo::talk() {
  // The flag starts false and flips first, so the left side speaks first.
  isMeTalk_ = !isMeTalk_;
  auto* left = skin_->childByName("mc_left");
  auto* right = skin_->childByName("mc_right");
  if (left) left->setVisible(isMeTalk_);
  if (right) right->setVisible(!isMeTalk_);
  // Draws below 1 give 0 to 9; the remainder below keeps the index inside the table even for 10.
  const int n = runtime::cutInt32(QXRuntimeRandom::random() * 10);
  const std::string line = QXCoreServices::localMessage(kTalk[n % 10]);
  Group* leftBubble = dynamic_cast<Group*>(left);
  Group* rightBubble = dynamic_cast<Group*>(right);
  if (auto* text = leftBubble ? field(*leftBubble, "txt_left") : nullptr) text->setText(isMeTalk_ ? line : "");
  if (auto* text = rightBubble ? field(*rightBubble, "txt_right") : nullptr) text->setText(isMeTalk_ ? "" : line);
}

// The counters are raised first so that loads still in flight place nothing, then the talk handler
// is dropped and its timer stopped. Figures already shown are left in place.
void QXPKPrincessInfo::disponse() {
  ++(*generation_)[0];
  ++(*generation_)[1];
  tick_.reset();
  if (talkTimer_) talkTimer_->stop();
}
