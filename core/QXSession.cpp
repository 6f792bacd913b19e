/*
 * Defines the session accessors, one for each row of the field list, all reaching the record
 * through data().
 */
#include "core/QXSession.h"

#include "core/QXContext.h"
#include "runtime/assets/ClassSpace.h"

std::shared_ptr<runtime::assets::ClassSpace> makeProgramClassSpace() {
  return std::make_shared<runtime::assets::ClassSpace>();
}

QXSessionData& QXSession::data() { return QXContext::current().session(); }

#define QX_SESSION_DEFINE(type, name, start) \
  type& QXSession::name() { return data().name; }
QX_SESSION_FIELDS(QX_SESSION_DEFINE)
#undef QX_SESSION_DEFINE

bool QXSession::BITMAP_SMOOTHING() {
  const QXSessionData& session = data();
  // Calling an empty function would throw, so it is tested first. Width 961 gives true; 960 falls
  // to the flag.
  if (session.stageWidth && session.stageWidth() > 960) return true;
  return session.bitmapSmoothing;
}

void QXSession::setBITMAP_SMOOTHING(bool smoothing) { data().bitmapSmoothing = smoothing; }
