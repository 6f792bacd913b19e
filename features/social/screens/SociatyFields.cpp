/*
 * Finds skin parts by name and casts them to the type wanted, so that a part which is missing or
 * of another type becomes a null or a skipped call. Plain text takes the same path as markup,
 * after escaping.
 */
#include "features/social/screens/SociatyFields.h"

#include "core/QXGlobalFunction.h"
#include "features/social/QXSociatySystemManager.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"

namespace sociatyfields {

void showHtml(const runtime::display::Group& part, std::string_view name, const std::string& html) {
  // The cast gives null both for a missing child and for one that is no text field, so one test
  // covers both.
  auto* field = dynamic_cast<runtime::display::TextBox*>(part.childByName(name));
  if (field == nullptr) return;
  field->setMouseEnabled(false);
  field->setHtmlText(html);
}

void showText(const runtime::display::Group& part, std::string_view name, std::string_view plain) {
  showHtml(part, name, QXGlobalFunction::escapeHtml(plain));
}

void setShown(const runtime::display::Group& part, std::string_view name, bool shown) {
  if (auto* node = part.childByName(name)) node->setVisible(shown);
}

runtime::display::Clip* clipIn(const runtime::display::Group& part, std::string_view name) {
  return dynamic_cast<runtime::display::Clip*>(part.childByName(name));
}

runtime::display::Group* groupIn(const runtime::display::Group& part, std::string_view name) {
  return dynamic_cast<runtime::display::Group*>(part.childByName(name));
}

// Zero levels give the node itself; climbing past the root gives null.
const runtime::display::Node* ancestor(const runtime::display::Node* node, int levels) {
  for (int i = 0; i < levels && node != nullptr; ++i) node = node->parent();
  return node;
}

// The name passed in serves the log line only; callers still have to test the result for null.
QXSociatySystemManager* manager(std::string_view who) {
  QXSociatySystemManager* found = QXSociatySystemManager::current();
  if (found == nullptr) runtime::trace(runtime::LogLevel::Warn, "[guild]" + std::string(who) + " without a guild manager");
  return found;
}

}  // namespace sociatyfields
