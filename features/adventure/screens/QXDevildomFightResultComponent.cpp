/*
 * Writes one trial result record into the text fields of a popup. A click on either of its two
 * buttons closes the popup and then runs the callback that leads back to the main screen. The
 * constructor only names the skin; the record is read in initializeView.
 */
#include "features/adventure/screens/QXDevildomFightResultComponent.h"

#include <string>

#include "enum/ComponentType.h"
#include "features/adventure/QXTrialClassInfoManager.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"
#include "ui/SkinParts.h"

QXDevildomFightResultComponent::QXDevildomFightResultComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN_CLASS));
}

void QXDevildomFightResultComponent::initializeView() {
  QXBaseComponent::initializeView();
  // The record may arrive bare or as the first element of an array: [{batch: 5}] and {batch: 5}
  // both show wave 5.
  const runtime::amf::Value& result = data().isArray() ? data()[0] : data();
  const auto* skin = mainClip().get();
  for (const auto& [field, key] : {std::pair{"txt_wave_index", "batch"}, {"txt_silver_award", "addSilver"},
                                   {"txt_cur_score", "preScore"}, {"txt_next_score", "score"},
                                   {"txt_honour_award", "addHonours"}})
    SkinParts::setText(skin, field, result[key].toText());
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]trials result wave " + result["batch"].toText() + ", silver " +
                                              result["addSilver"].toText() + ", score " + result["preScore"].toText() +
                                              " -> " + result["score"].toText());
}

void QXDevildomFightResultComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name != "btn_close" && name != "btn_return") return;
  QXCompomentManager::close(ComponentType::COMPONENT_TRIAL_RESULT);
  QXTrialClassInfoManager* trials = QXTrialClassInfoManager::current();
  // The manager and its callback may each be absent; the click then only closes the popup.
  if (trials != nullptr && trials->roads().toMainUIModule) trials->roads().toMainUIModule();
}
