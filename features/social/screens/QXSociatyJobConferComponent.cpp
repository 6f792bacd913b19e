/*
 * Lets the player pick a guild position for one member and sends it. The position record arrives
 * as the component's data and is kept in record_; every draw works out all slots from it through
 * slotsOf, which also stores the picked position in chosen_. Clicking a slot only redraws, and the
 * request goes out on btn_ok.
 */
#include "features/social/screens/QXSociatyJobConferComponent.h"

#include <charconv>

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "enum/ComponentType.h"
#include "features/social/QXSociatyInfo.h"
#include "features/social/QXSociatySystemManager.h"
#include "features/social/screens/SociatyFields.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Group;

namespace {
constexpr std::string_view kSlotPrefix = "mc_item_";

// Already escaped, so callers can set it inside markup as it is.
std::string placesText(std::int32_t left) {
  return QXGlobalFunction::escapeHtml(QXGlobalFunction::replaceParameters(QXCoreServices::localMessage("overplusNum"),
                                                                          std::vector<std::string>{std::to_string(left)}));
}
}  // namespace

QXSociatyJobConferComponent::QXSociatyJobConferComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

// Example: with myposition 3 and pairs (1, 5), (2, 0), (3, 1), a click on slot 0 selects it and
// sets chosen to 1. Slot 1 is full because no place is left, and slot 2 because 3 is not above 3.
std::vector<QXSociatyJobConferComponent::SlotView> QXSociatyJobConferComponent::slotsOf(
    const QXSociatyPositionInfo& record, int clicked, std::int32_t& chosen) {
  std::vector<SlotView> slots;
  for (std::size_t i = 0; i < record.positionArray.size(); ++i) {
    const auto [position, left] = record.positionArray[i];
    // Only a count of exactly 0 means no place is left.
    if (record.myposition <= position || left == 0) {
      slots.push_back({"frame_full", "<font color=\"" + std::string(FULL_COLOUR) + "\">" + placesText(left) + "</font>"});
      continue;
    }
    const bool picked = static_cast<int>(i) == clicked;
    if (picked) chosen = position;
    // The plain member position shows no count of places.
    slots.push_back({picked ? "frame_select" : "frame_no_select",
                     position == QXSociatyInfo::MEMBER ? std::string() : placesText(left)});
  }
  return slots;
}

void QXSociatyJobConferComponent::initializeView() {
  record_ = QXSociatyPositionInfo::fromWire(data().isArray() ? data()[0] : Value());
  // slotsOf sets the choice but never clears it, so a choice from an earlier opening has to be
  // reset here.
  chosen_ = -1;
  draw(-1);
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]guild conferral for " + record_.memberUserId);
}

void QXSociatyJobConferComponent::draw(int clicked) {
  const auto& skin = mainClip();
  Group* jobs = skin ? sociatyfields::groupIn(*skin, "mc_jobs") : nullptr;
  if (jobs == nullptr) return;
  const std::vector<SlotView> slots = slotsOf(record_, clicked, chosen_);
  // The number of slots comes from the skin, not from the record: spare slots are hidden, and
  // pairs beyond the last slot are not drawn.
  const int count = QXUiFunction::countNamed(*jobs, kSlotPrefix);
  for (int i = 0; i < count; ++i) {
    Group* slot = sociatyfields::groupIn(*jobs, std::string(kSlotPrefix) + std::to_string(i));
    if (slot == nullptr) continue;
    const bool used = static_cast<std::size_t>(i) < slots.size();
    slot->setVisible(used);
    if (!used) continue;
    sociatyfields::showHtml(*slot, "txt_count", slots[static_cast<std::size_t>(i)].countHtml);
    if (auto* check = sociatyfields::clipIn(*slot, "mc_check")) check->gotoAndStop(slots[static_cast<std::size_t>(i)].frame);
  }
}

void QXSociatyJobConferComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  if (name == "btn_cancel" || name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_SOCIATY_JOB_CONFER);
  } else if (name == "btn_select") {
    // btn_select lies two levels below its slot, and the prefix test makes sure that the node
    // found really is one.
    const auto* slot = sociatyfields::ancestor(event.target(), 2);
    if (slot == nullptr || !slot->name().starts_with(kSlotPrefix)) return;
    const std::string_view digits = std::string_view(slot->name()).substr(kSlotPrefix.size());
    int index = -1;
    // The slot number is read from the name, so "mc_item_2" gives 2; a name without digits after
    // the prefix fails to parse and the click does nothing.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), index).ec == std::errc()) draw(index);
  } else if (name == "btn_ok") {
    if (chosen_ < 0) return;
    runtime::trace(runtime::LogLevel::Info, "[ui]guild confer " + std::to_string(chosen_) + " on " + record_.memberUserId);
    // The dialog is not closed here after the request is sent.
    if (auto* guilds = QXSociatySystemManager::current()) guilds->sendUpdatePosition(record_.memberUserId, chosen_);
  }
}
