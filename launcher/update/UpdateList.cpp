/*
 * Reads an update list from XML and works out which packs of a server's list are newer than the
 * local ones. The parsed document is kept whole, and the accessors read from it on each call. The
 * same document is what serialise writes back out.
 */
#include "launcher/update/UpdateList.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "launcher/update/PackVersion.h"
#include "runtime/numbers.h"
#include "runtime/xml.h"

namespace {

std::string integerText(std::string_view text) {
  return std::to_string(runtime::cutInt32(runtime::textToNumber(text)));
}

// NaN, infinite and negative sizes become 0, so one bad entry cannot spoil the total shown to the
// player.
double megabytes(const pugi::xml_attribute& size) {
  if (!size) return 0;
  const double value = runtime::textToNumber(size.value());
  return std::isfinite(value) && value > 0 ? value : 0;
}

// pugixml gives an empty string for a missing attribute, so no field needs a null check.
UpdateListPack packOf(const pugi::xml_node& update) {
  return {integerText(update.attribute("id").value()), megabytes(update.attribute("size")),
          update.attribute("version").value(), update.attribute("download").value(),
          update.attribute("nativePath").value()};
}

}  // namespace

std::optional<UpdateList> UpdateList::parse(std::string_view text) {
  try {
    auto document = std::make_shared<pugi::xml_document>(runtime::xml::parse(text));
    // An empty document has a null root whose name is "", so it is refused here as well.
    if (std::string_view(document->document_element().name()) != "updates") return std::nullopt;
    UpdateList list;
    // A pugi document cannot be copied, so copies of a list share this one. It is set before the
    // list is returned, and the accessors use it unchecked.
    list.document_ = std::move(document);
    return list;
  } catch (const runtime::xml::Error&) {
    return std::nullopt;
  }
}

std::string UpdateList::version() const { return document_->document_element().attribute("version").value(); }
std::string UpdateList::url() const { return document_->document_element().attribute("url").value(); }
std::string UpdateList::listAddress() const { return document_->document_element().child("version").text().get(); }

// A missing "parts" element yields a null node with no children, and so an empty result.
std::vector<UpdateListPack> UpdateList::packs() const {
  std::vector<UpdateListPack> packs;
  for (const pugi::xml_node update : document_->document_element().child("parts").children("update")) {
    packs.push_back(packOf(update));
  }
  return packs;
}

std::optional<UpdateListPack> UpdateList::findPack(std::string_view id) const {
  for (const pugi::xml_node update : document_->document_element().child("parts").children("update")) {
    if (std::string_view(update.attribute("id").value()) == id) return packOf(update);
  }
  return std::nullopt;
}

std::vector<UpdateListPack> UpdateList::packsToFetch(const UpdateList& server) const {
  std::vector<UpdateListPack> queue;
  for (const UpdateListPack& pack : server.packs()) {
    const std::optional<UpdateListPack> local = findPack(pack.id);
    // Local 1.0.9 against server 1.0.10 is queued because 10 exceeds 9; an equal version is not.
    // Packs found only in the local list are ignored.
    if (!local || pack::isNewerVersion(pack.version, local->version)) queue.push_back(pack);
  }
  return queue;
}

std::string UpdateList::serialise() const {
  std::ostringstream out;
  out << R"(<?xml version="1.0" encoding="UTF-8"?>)" << "\n";
  // Only the root element is printed, which is why the declaration is written by hand above.
  document_->document_element().print(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::string updatePromptText(double totalMegabytes) {
  char total[64];
  // 12.5 becomes "(共12.50M)"; snprintf cuts an overlong number at the buffer's end.
  std::snprintf(total, sizeof total, "%.2f", totalMegabytes);
  return std::string("(共") + total + "M)";
}
