/*
 * Shows one talent in the popup: the first element of the popup's data is the talent id, which
 * picks the table row that fills the two text fields.
 */
#include "features/warriors/screens/WarriorTalentDetail.h"

#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXWarriorTalentTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

WarriorTalentDetail::WarriorTalentDetail() {
  setAssetId(std::string(SKIN));
  setAssetName("TalentDetailPanel");
}

void WarriorTalentDetail::initializeView() {
  QXCompomentManager::adjustComponentPosition(*this);
  const auto& skin = mainClip();
  const auto talent = data().isArray() ? tables::lookup(&QXTemplateDataManager::talentSkillLoader, data()[0].toInt()) : nullptr;
  // Data that is not an array, or an id without a row, leaves the skin's own texts in place.
  if (!skin || !talent) return;
  if (auto* name = SkinParts::field(*skin, "txt_name")) name->setHtmlText(talent->name.value_or(""));
  if (auto* description = SkinParts::field(*skin, "txt_desc")) description->setHtmlText(talent->description.value_or(""));
  runtime::trace(runtime::LogLevel::Info, "[ui]talent detail " + std::to_string(talent->id));
}
