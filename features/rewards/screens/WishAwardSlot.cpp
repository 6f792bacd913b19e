/*
 * Turns wish-pool rows into plain values and later paints one such value onto a slot of the skin.
 * The two halves share nothing but the keys "name", "url" and "quality", so a key renamed in one
 * must be renamed in the other.
 */
#include "features/rewards/screens/WishAwardSlot.h"

#include "battle/objects/UIAssetLoader.h"
#include "runtime/display/Group.h"
#include "templates/QXGlobalFunction.h"
#include "ui/SkinParts.h"

using runtime::amf::Value;

namespace WishAwardSlot {

std::vector<Value> entries(const std::vector<std::shared_ptr<QXPoolVowAwardTemplate>>& rows) {
  std::vector<Value> out;
  for (const auto& row : rows) {
    // Null rows are skipped, so the result can be shorter than the input and its indexes need not
    // line up with the rows.
    if (!row) continue;
    const QXPoolAwardData data = QXGlobalFunction::gainPoolAwardData(*row, 1);
    out.push_back(Value::object({{"id", row->id},
                                 {"name", data.name.value_or("")},
                                 {"url", data.url.value_or("")},
                                 {"quality", data.quality.value_or("#7f623f")}}));
  }
  return out;
}

// A node that is not a group is left untouched, and a skin lacking one of the parts still gets the
// others filled.
void fill(runtime::display::Node& slot, const Value& entry) {
  auto* group = dynamic_cast<runtime::display::Group*>(&slot);
  if (group == nullptr) return;
  SkinParts::quiet(group->childByName("mc_loader"));
  if (auto* icon = SkinParts::group(*group, "mc_loader")) UIAssetLoader::load(*icon, entry["url"].toText());
  if (auto* name = SkinParts::field(*group, "txt_award_name"))
    name->setHtmlText("<font color='" + entry["quality"].toText() + "'><b>" + entry["name"].toText() + "</b></font>");
  if (auto* count = SkinParts::field(*group, "txt_num")) count->setText("x1");
}

}  // namespace WishAwardSlot
