#pragma once
// What the adventure screens reach of the program around them, installed by
// the entry application when it registers them (the screens are made by
// class name, without arguments). Null members leave the parts that need
// them out.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace runtime::display {
class Group;
}

class QXAdventureProxy;
class QXSendFightKeyInfo;
class QXUserInfo;

struct AdventureServices {
  QXUserInfo* account = nullptr;
  QXAdventureProxy* proxy = nullptr;
  // The entry application's fight request (ENTER_FIGHT_KEY).
  std::function<void(const QXSendFightKeyInfo&)> sendFightKey;
  // The chapter checker's answers: whether a chapter is open (false while the
  // chapter list has not arrived), the size in MB of a newer pack to fetch,
  // and the fetch, whose bar shows over CONTAINER. None: every chapter is shut.
  std::function<bool(std::int32_t chapterId)> chapterOpen;
  std::function<std::optional<double>(std::int32_t chapterId)> chapterUpdate;
  std::function<void(std::int32_t chapterId, std::shared_ptr<runtime::display::Group> container)> loadChapterResource;

  // The services of the current context.
  static AdventureServices& current();
};
