/*
 * Keeps the player source in a slot of the current context; installing again replaces it, and a
 * null pointer clears it.
 */
#include "core/IUserInfoSource.h"

#include "core/QXContext.h"

namespace {
struct UserInfoSlot {
  std::shared_ptr<IUserInfoSource> source;
};
}  // namespace

IUserInfoSource* IUserInfoSource::current() { return QXContext::current().slot<UserInfoSlot>().source.get(); }

void IUserInfoSource::install(std::shared_ptr<IUserInfoSource> source) {
  QXContext::current().slot<UserInfoSlot>().source = std::move(source);
}
