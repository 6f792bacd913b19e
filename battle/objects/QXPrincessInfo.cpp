/*
 * Fills a princess record from a server object, finds the table rows it refers to and derives
 * skill figures from its level and points. The two factories share one filling step and differ in
 * a single extra field. Skill lookups go through the princess's own row first, so they depend on
 * princessId being set. The derived figures are kept per record and checked against the revision
 * on each read.
 */
#include "battle/objects/QXPrincessInfo.h"

#include "runtime/numbers.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/RegistryLookup.h"

// The key order must match the order in which lastPoints and canAddNewSkill write their values,
// because names and numbers are paired by position.
const FormulaKeys<1> QXPrincessInfo::SKILL_POINT{"princess_skill_point", {"princess_lv"}};
const FormulaKeys<2> QXPrincessInfo::SKILL_ADD{"princess_skill_add", {"princess_lv", "princess_skill_num"}};

QXPrincessInfo::QXPrincessInfo() : revision_(RecordRevision::current()) {}

namespace {
void fillShared(QXPrincessInfo& p, const runtime::amf::Value& o) {
  p.setImpression(o["impression"].toInt());
  p.setLvl(o["lvl"].toInt());
  p.setPrincessId(o["princessId"].toInt());
  p.setUserPrincessId(o["userPrincessId"].toInt());
  p.setSkill1Point(o["skill1Point"].toInt());
  p.setSkill2Point(o["skill2Point"].toInt());
  // The halo skill is the third slot: its points come from "skill3Point" and its row from
  // passive_skill3_id.
  p.setHaloSkillPoint(o["skill3Point"].toInt());
}
}  // namespace

std::shared_ptr<QXPrincessInfo> QXPrincessInfo::createPrincessInfo(const runtime::amf::Value& object) {
  auto princess = std::make_shared<QXPrincessInfo>();
  fillShared(*princess, object);
  princess->setTalentSkillPoint(object["skill4Point"].toInt());
  return princess;
}

std::shared_ptr<QXPrincessInfo> QXPrincessInfo::createBattlePrincessInfo(const runtime::amf::Value& object) {
  auto princess = std::make_shared<QXPrincessInfo>();
  fillShared(*princess, object);
  princess->setIsReady(object["isReady"].toBool());
  return princess;
}

std::shared_ptr<QXPrincessTemplate> QXPrincessInfo::getTemplate() const {
  return tables::lookup(&QXTemplateDataManager::princessLoader, princessId_);
}

// The column is a pointer to the template member that holds the skill's id, so one lookup serves
// all five skills. The answer is null when the princess has no template row.
std::shared_ptr<QXPrincessSkillTemplate> QXPrincessInfo::skillOf(std::int32_t QXPrincessTemplate::*column) const {
  const auto row = getTemplate();
  return row ? tables::lookup(&QXTemplateDataManager::princessSkillLoader, (*row).*column) : nullptr;
}

std::shared_ptr<QXPrincessSkillTemplate> QXPrincessInfo::activeSkill() const {
  return skillOf(&QXPrincessTemplate::active_skill_id);
}
std::shared_ptr<QXPrincessSkillTemplate> QXPrincessInfo::passiveSkill1() const {
  return skillOf(&QXPrincessTemplate::passive_skill1_id);
}
std::shared_ptr<QXPrincessSkillTemplate> QXPrincessInfo::passiveSkill2() const {
  return skillOf(&QXPrincessTemplate::passive_skill2_id);
}
std::shared_ptr<QXPrincessSkillTemplate> QXPrincessInfo::haloSkill() const {
  return skillOf(&QXPrincessTemplate::passive_skill3_id);
}
std::shared_ptr<QXPrincessSkillTemplate> QXPrincessInfo::talentSkill() const {
  return skillOf(&QXPrincessTemplate::passive_skill4_id);
}

std::int32_t QXPrincessInfo::openSkillLength() const {
  // A slot counts as open from its first point: points of 3, 0, 1 and 0 give 2.
  return (skill1Open() ? 1 : 0) + (skill2Open() ? 1 : 0) + (haloSkillOpen() ? 1 : 0) + (talentSkillOpen() ? 1 : 0);
}

std::int32_t QXPrincessInfo::lastPoints() const {
  // Only the level goes into the formula, so spending a point does not run it again; the spent
  // points are subtracted afterwards.
  const double points = skillPoint_.get(revision_->value(), [this](std::array<double, 1>& v) { v = {double(lvl_)}; });
  // A formula result of 12 with 5, 3, 2 and 0 points spent leaves 2. Nothing clamps the result, so
  // it is negative when more is spent than the formula grants.
  return runtime::cutInt32(points) - skill1Point_ - skill2Point_ - haloSkillPoint_ - talentSkillPoint_;
}

bool QXPrincessInfo::canAddNewSkill() const {
  const double result = skillAdd_.get(revision_->value(), [this](std::array<double, 2>& v) {
    v = {double(lvl_), double(openSkillLength())};
  });
  // Only exactly 1 means yes; any other number, 2 included, means no.
  return runtime::cutInt32(result) == 1;
}
