/*
 * Turns warnings, alerts, opened components and the fight loading into info lines of the trace,
 * through one helper that adds the shared prefix. Closing components and adding or removing
 * pop-ups leave no line. Nothing is kept between calls, so they may come in any order.
 */
#include "core/QXTraceGameUi.h"

#include "runtime/Log.h"

namespace {
void show(const std::string& line) { runtime::trace(runtime::LogLevel::Info, "[ui]" + line); }
}  // namespace

void QXTraceGameUi::scrollWarn(const std::string& text) {
  if (!text.empty()) show("warn " + text);
}

void QXTraceGameUi::showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                                  AlertAnswer /*answer*/) {
  show("alert " + std::string(kind) + " " + title + ": " + text);
}

void QXTraceGameUi::openComponent(std::string_view componentId, std::string_view componentClass,
                                  const runtime::amf::Value& /*data*/, bool /*modal*/, std::string_view /*popUpList*/) {
  show("open " + std::string(componentId) + " " + std::string(componentClass));
}

void QXTraceGameUi::closeComponentList(const std::vector<std::string>& /*componentIds*/) {}

void QXTraceGameUi::addPopUp(std::shared_ptr<runtime::display::Node> /*popUp*/, bool /*modal*/) {}

void QXTraceGameUi::removePopUp(const runtime::display::Node& /*popUp*/) {}

void QXTraceGameUi::addFightLoading() { show("fight loading"); }

void QXTraceGameUi::setFightLoadMsg(const std::string& text) { show("fight loading " + text); }

// Runs done before returning, so the caller's next statement already sees its effects; calling an
// empty function would throw.
void QXTraceGameUi::stopFightLoading(std::function<void()> done) {
  if (done) done();
}
