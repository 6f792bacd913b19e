#pragma once
// The update list "config/updates.xml": the application's version and
// package address, the packs with their ids, sizes, versions and addresses,
// and the address of the server's copy.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

struct UpdateListPack {
  std::string id;  // the id as an integer in decimal
  double size = 0;  // MB; missing or unreadable counts 0
  std::string version;
  std::string download;
  std::string nativePath;
};

class UpdateList {
 public:
  static constexpr const char* FILE_NAME = "config/updates.xml";

  // std::nullopt when the text is not a readable list (no "updates" root).
  static std::optional<UpdateList> parse(std::string_view text);

  std::string version() const;
  std::string url() const;
  // Where the server's copy is fetched from.
  std::string listAddress() const;
  std::vector<UpdateListPack> packs() const;
  // The first pack whose id text is `id`.
  std::optional<UpdateListPack> findPack(std::string_view id) const;

  // The packs of `server` that this list lacks or holds in an older version,
  // in the server's order.
  std::vector<UpdateListPack> packsToFetch(const UpdateList& server) const;

  // The XML declaration followed by the list, as stored.
  std::string serialise() const;

 private:
  std::shared_ptr<pugi::xml_document> document_;
};

// "(共" + the total in MB with two decimals + "M)": the update prompt.
std::string updatePromptText(double totalMegabytes);
