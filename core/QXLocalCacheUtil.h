#pragma once
// Per-user settings over the persistent store "localData": every key is
// prefixed with the logged-in user's id and ":" ("null:" before login), so
// several players on one device keep their own.
#include <string>
#include <string_view>

#include "runtime/Store.h"
#include "runtime/amf/Value.h"

class QXLocalCacheUtil {
 public:
  explicit QXLocalCacheUtil(runtime::Store& store) : store_(&store) {}

  // Stores and flushes at once. A store that refuses is reported to the
  // player ("askAllowCache") and the value is not kept.
  void setData(std::string_view key, const runtime::amf::Value& value);
  // The stored value, or the default when nothing (or null) is stored or the
  // store cannot be read. A stored false or 0 comes back as it is.
  runtime::amf::Value getData(std::string_view key, const runtime::amf::Value& defaultValue = {}) const;
  void removeData(std::string_view key);

  // The key as it is written in the store.
  static std::string storedKey(std::string_view key);

 private:
  runtime::Store* store_;
};
