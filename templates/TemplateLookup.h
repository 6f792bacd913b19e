#pragma once
// Lookups that row classes make in the registry's other tables.
#include <optional>
#include <string>
#include <string_view>

class QXTemplateDataManager;

namespace tables {

// The registry, or null before it exists.
QXTemplateDataManager* registry();

// The local message under `key` with its placeholders filled; none when the
// message table or the row is missing.
std::optional<std::string> localMessage(std::string_view key);

// The versioned picture address of `name` in directory `directoryId` (kind
// 3: ".gif"). The session's cache version is stored in the shared directory
// row first. None when the directory has no row.
std::optional<std::string> pictureUrl(std::string_view directoryId, std::string_view name, int kind);

}  // namespace tables
