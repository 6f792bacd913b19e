/*
 * Fills one queue from two sides: the chat push appends as it arrives, while the timer adds a
 * filler only when nothing is waiting. The constructor binds both to this object. Nothing here
 * takes a text out, so fillers stay away until whoever reads notices() has emptied the queue.
 */
#include "features/account/QXSystemNoticeManager.h"

#include <vector>

#include "core/QXCoreServices.h"
#include "core/QXGlobalFunction.h"
#include "core/QXRuntimeRandom.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/numbers.h"
#include "templates/QXScrollTemplate.h"
#include "templates/RegistryLookup.h"

using runtime::amf::Value;

namespace {
// Only the address counts: together with this it forms the id under which the handler is
// registered.
const char kPush = 0;
}

QXSystemNoticeManager::QXSystemNoticeManager() {
  bus_.registerFunction(std::to_string(QXDownwardProtocol::USER_CHAT_SEND_OTHER), QXFunctionId{this, &kPush},
                        [this](const QXFunctionArgs& args) { onChatPush(args.get<Value>(0)); });
  if (runtime::Loop* loop = QXCoreServices::findLoop()) {
    timer_ = std::make_unique<runtime::Timer>(*loop, FILLER_DELAY_MS);
    tick_ = timer_->onTimer([this] { onFillerTimer(); });
    timer_->start();
  }
}

void QXSystemNoticeManager::onChatPush(const Value& answer) {
  const Value& result = answer["chatResult"];
  if (!result.isArray() || result.size() < 2) return;
  const std::int32_t kind = result[0].toInt();
  if (kind == CHAT_BACK_STAGE_NOTICE) {
    notices_.push_back(QXGlobalFunction::escapeHtml(result[1].toText()));
  } else if (kind == SYSTEM_NOTICE) {
    const auto row = tables::lookup(&QXTemplateDataManager::scrollLoader, result[1].toInt());
    // A row id that the scroll table lacks drops the notice without queueing anything.
    if (!row) return;
    std::vector<std::string> values;
    const Value& parameters = result[3];
    for (std::size_t i = 0; parameters.isArray() && i < parameters.size(); ++i)
      values.push_back(QXGlobalFunction::escapeHtml(parameters[i].toText()));
    notices_.push_back(QXGlobalFunction::replaceParameters(row->data.value_or(""), values));
  }
}

void QXSystemNoticeManager::onFillerTimer() {
  if (!notices_.empty()) return;
  std::vector<std::string> fillers;
  for (const auto& row : tables::allRows(&QXTemplateDataManager::scrollLoader))
    if (row->type == FILLER_TYPE) fillers.push_back(row->data.value_or(""));
  if (fillers.empty()) return;
  // With 3 fillers a draw of 0.7 gives 2.1, cut to index 2; the min below keeps even a draw of 1.0
  // inside the list.
  const auto index = static_cast<std::size_t>(runtime::cutInt32(QXRuntimeRandom::random() * static_cast<double>(fillers.size())));
  notices_.push_back(fillers[std::min(index, fillers.size() - 1)]);
}
