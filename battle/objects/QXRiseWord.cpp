/*
 * Shows lists of words that rise one after another from a point and then fade out. A call to show
 * queues a task and starts its first word; each word runs two chained tweens, up and then away.
 * The next word starts either when the frame handler finds enough room below the current one or
 * when a word finishes fading. The task list, the word count and the frame subscription live in
 * the context's state, and the subscription is dropped once list and count are both empty.
 */
#include "battle/objects/QXRiseWord.h"

#include <algorithm>
#include <list>
#include <memory>

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXGlobalFunction.h"
#include "runtime/Subscription.h"
#include "runtime/display/Event.h"
#include "runtime/display/Group.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/display/Tween.h"

using runtime::display::TextBox;

const QXRiseWord::Style QXRiseWord::TYPE_WARN{"#ff5176", {0x742626, 1, 2, 2, 10, 1}};
const QXRiseWord::Style QXRiseWord::TYPE_NORMAL{"#ffc051", {0x744326, 1, 2, 2, 10, 1}};

namespace {

// One call's words and timings. The tween callbacks share ownership of it, so it outlives its
// removal from the list while its words are still moving.
struct Task {
  runtime::display::Point point;
  std::vector<std::string> texts;
  double riseDistance, riseSeconds, disappearDistance, disappearSeconds;
  // Index of the next word to start, already advanced past currentText.
  std::size_t executeIndex = 0;
  std::shared_ptr<TextBox> currentText;
  // Built ahead of its turn, because the frame handler needs its height to decide when it fits.
  std::shared_ptr<TextBox> nextText;
  // Borrowed, not copied: the style passed to show must outlive the task, as the two static styles
  // do.
  const QXRiseWord::Style* type;
};

struct RiseWordState {
  runtime::display::Stage* systemManager = nullptr;
  std::list<std::shared_ptr<Task>> riseTaskList;
  std::int32_t textCount = 0;
  runtime::Subscription frame;
};

RiseWordState& state() { return QXContext::current().slot<RiseWordState>(); }

// A centred word sized to its text, 200 pixels wide before the text is set.
std::shared_ptr<TextBox> makeWord(const std::string& word, const QXRiseWord::Style& style) {
  auto field = std::make_shared<TextBox>();
  field->setWidth(200);
  field->setMouseEnabled(false);
  field->setSelectable(false);
  field->setFilters({style.glow});
  field->setFormat(16, 0xffffff, true);
  // The word is escaped, so markup characters in it appear as text.
  field->setHtmlText(std::string("<b><font color = '") + style.color + "' size = '16'>" +
                     QXGlobalFunction::escapeHtml(word) +
                     "</font></b>");
  // Centred auto-size: the box shrinks to the text around its centre.
  const double width = field->textWidth() + 4, height = field->textHeight() + 4;
  // A text 76 wide gives a box of 80, moved right by 60, so its centre stays 100 from the old left
  // edge.
  field->setX(field->x() + (200 - width) / 2);
  field->setWidth(width);
  field->setHeight(height);
  return field;
}

void detachWhenIdle() {
  auto& s = state();
  if (s.textCount == 0 && s.riseTaskList.empty()) s.frame = {};
}

void startNext(const std::shared_ptr<Task>& task);

void rise(const std::shared_ptr<Task>& task, const std::shared_ptr<TextBox>& word) {
  auto& s = state();
  if (s.systemManager == nullptr) return;
  const double height = word->boxHeight();
  word->setPosition(task->point.x - word->boxWidth() / 2, task->point.y - height);
  s.systemManager->toolTips().addChild(word);
  ++s.textCount;
  runtime::display::Stage* stage = s.systemManager;
  // The fade covers one more word height besides its own distance. With point y 300, height 20,
  // rise 40 and disappear 30, the word starts at 280, rises to 240 and fades out at 190.
  const double fadeTo = task->point.y - height - task->riseDistance - height - task->disappearDistance;
  runtime::display::Tween::to(*stage, word, task->riseSeconds * 1000, {.y = task->point.y - height - task->riseDistance},
                              [stage, task, word, fadeTo] {
                                runtime::display::Tween::to(*stage, word, task->disappearSeconds * 1000,
                                                            {.y = fadeTo, .alpha = 0}, [task, word] {
                                                              if (auto* layer = word->parent()) layer->removeChild(*word);
                                                              // The count drops first, then the next word may
                                                              // raise it again or the task may leave the list;
                                                              // only after both can the idle check judge
                                                              // correctly.
                                                              --state().textCount;
                                                              startNext(task);
                                                              detachWhenIdle();
                                                            });
                              });
}

void startNext(const std::shared_ptr<Task>& task) {
  if (task->texts.empty()) return;
  if (!task->nextText) {
    if (task->executeIndex >= task->texts.size()) {
      // With two words, the end of the first removes the task while the second is still in flight.
      // The end of the second comes here again, and removing an absent task does nothing.
      state().riseTaskList.remove(task);
      return;
    }
    task->currentText = makeWord(task->texts[task->executeIndex], *task->type);
  } else {
    task->currentText = std::move(task->nextText);
    task->nextText = nullptr;
  }
  if (task->executeIndex + 1 < task->texts.size())
    task->nextText = makeWord(task->texts[task->executeIndex + 1], *task->type);
  ++task->executeIndex;
  rise(task, task->currentText);
}

void onFrame() {
  const auto tasks = state().riseTaskList;  // starting a word may end a task
  for (const auto& task : tasks) {
    if (!task->nextText || !task->currentText) continue;
    // This is how far the current word has risen: 0 at its start, and a next word 22 high waits
    // until it reaches 22.
    const double room = task->point.y - task->currentText->y() - task->currentText->boxHeight();
    if (room >= task->nextText->boxHeight()) startNext(task);
  }
}

}  // namespace

void QXRiseWord::init(runtime::display::Stage& systemManager) {
  state().systemManager = &systemManager;
  LOGGER_INFO("[QXRiseWord.init]");
}

void QXRiseWord::show(runtime::display::Point point, const std::vector<std::string>& texts, const Style& type,
                      double riseDistance, double riseSeconds, double disappearDistance, double disappearSeconds) {
  auto& s = state();
  // Nothing is shown before init has set the stage for this context.
  if (s.systemManager == nullptr || texts.empty()) return;
  auto task = std::make_shared<Task>(
      Task{point, texts, riseDistance, riseSeconds, disappearDistance, disappearSeconds, 0, nullptr, nullptr, &type});
  s.riseTaskList.push_back(task);
  startNext(task);
  // One subscription serves all tasks, so a second call during a running one must not add another.
  if (!s.frame)
    s.frame = s.systemManager->toolTips().on(runtime::display::EventType::EnterFrame,
                                             [](runtime::display::Event&) { onFrame(); });
}

std::int32_t QXRiseWord::textCount() { return state().textCount; }
std::size_t QXRiseWord::taskCount() { return state().riseTaskList.size(); }
bool QXRiseWord::runFlag() { return static_cast<bool>(state().frame); }
