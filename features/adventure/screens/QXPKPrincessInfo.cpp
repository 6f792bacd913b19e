#include "features/adventure/screens/QXPKPrincessInfo.h"

#include <string>

#include "battle/objects/QXPrincessInfo.h"
#include "battle/objects/UIAssetLoader.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXRuntimeRandom.h"
#include "features/account/hud/SkinParts.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXPrincessTemplate.h"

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
  showSide(true);
  showSide(false);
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
    if (Group* slot = figures ? group(*figures, "mc_princess_" + std::to_string(i)) : nullptr) slot->setVisible(has);
    Group* row = skills ? group(*skills, "mc_item_" + std::to_string(i)) : nullptr;
    if (row == nullptr) continue;
    SkinParts::quiet(row);
    row->setVisible(has);
    if (!has) continue;
    const auto& princess = list[static_cast<std::size_t>(i)];
    const auto skill = princess->talentSkill();
    if (!skill) continue;
    if (auto* name = field(*row, "txt_name")) name->setHtmlText(skill->skill_name.value_or(""));
    if (auto* value = field(*row, "txt_value"))
      value->setText(runtime::numberToText(skill->value_a * princess->talentSkillPoint()) + "%");
    if (auto* icon = group(*row, "mc_icon"); icon && princess->getTemplate())
      UIAssetLoader::load(*icon, QXGlobalFunction::getDirectoryVersion(QXGlobaldef::PRINCESS_ASSETS_ID,
                                                                        princess->getTemplate()->assets_id,
                                                                        QXGlobaldef::ASSET_TYPE_GIF));
  }
}

void QXPKPrincessInfo::start() {
  talkTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), TALK_MS);
  tick_ = talkTimer_->onTimer([this] { talk(); });
  talkTimer_->start();
}

void QXPKPrincessInfo::talk() {
  isMeTalk_ = !isMeTalk_;
  auto* left = skin_->childByName("mc_left");
  auto* right = skin_->childByName("mc_right");
  if (left) left->setVisible(isMeTalk_);
  if (right) right->setVisible(!isMeTalk_);
  const int n = runtime::cutInt32(QXRuntimeRandom::random() * 10);
  const std::string line = QXCoreServices::localMessage(kTalk[n % 10]);
  Group* leftBubble = dynamic_cast<Group*>(left);
  Group* rightBubble = dynamic_cast<Group*>(right);
  if (auto* text = leftBubble ? field(*leftBubble, "txt_left") : nullptr) text->setText(isMeTalk_ ? line : "");
  if (auto* text = rightBubble ? field(*rightBubble, "txt_right") : nullptr) text->setText(isMeTalk_ ? "" : line);
}

void QXPKPrincessInfo::disponse() {
  tick_.reset();
  if (talkTimer_) talkTimer_->stop();
}
