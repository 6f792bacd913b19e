/*
 * Turns tooltip requests into one instance on the stage: request() stamps a token and finds the
 * skin class, loading the movie first when needed, present() clears the old tip and may start a
 * delay, and finish() attaches, fills and places the new one. The steps share one TipState per
 * context, and the token in it lets late callbacks find out that they have been overtaken. init()
 * must have supplied the stage before a request can show anything. Text tips take the same path,
 * with their fields generated by a prepare step ahead of the filling.
 */
#include "ui/QXToolTip.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "core/QXContext.h"
#include "core/QXCountDownTimer.h"
#include "core/QXGlobaldef.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiFunction.h"

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::Point;
using runtime::display::TextBox;

namespace {

// What one request asks for; `prepare` runs on the fresh instance first (text tips build their lines there).
struct Request {
  std::string sourceID;
  QXToolTip::Entries data;
  bool fixed = false;
  std::optional<Point> fixPosition;
  int timeDuration = 0;
  std::function<void(Group&)> prepare;
  // Set by request(); the public entry points pass 0 as a placeholder.
  std::uint64_t token = 0;
};

struct TipState {
  runtime::display::Stage* stage = nullptr;
  std::shared_ptr<Group> currentTip;
  // Id of the timer behind a delayed show, or -1 when none is pending; delayed() and hide() both
  // test for -1.
  std::int64_t timeout = -1;
  // Null until the movie has arrived, so it also tells request() whether a load is still needed.
  runtime::assets::ClassSpace* toolTipDomain = nullptr;
  std::string lastSourceID;
  // Belongs to lastSourceID and is set together with it. Repeating the same tip then skips the
  // class lookup.
  std::shared_ptr<const runtime::assets::Symbol> lastSourceClass;
  // Raised by every request and every hide: a request whose token is no
  // longer the latest shows nothing.
  std::uint64_t token = 0;
  // Stays true when hide() drops the waiting request: the load goes on, and its result is kept for
  // later tips.
  bool loading = false;
  std::optional<Request> waiting;  // the latest request made while the movie loads
  std::vector<std::shared_ptr<QXCountDownTimer>> countDowns;
  // Pointer-move subscription of a following tip; it stays empty for fixed tips and is reset by
  // hide().
  runtime::Subscription follow;
};

TipState& tipState() { return QXContext::current().slot<TipState>(); }

runtime::Loop* loop() { return QXUiContext::current().loop; }

std::string numberText(const Value& v) {
  if (v.isInt()) return std::to_string(v.toInt());
  if (v.isNumber()) return runtime::numberToText(v.toNumber());
  return v.toText();
}

void stopCountDowns(TipState& s) {
  for (auto& timer : s.countDowns) timer->closeNotCall();
  s.countDowns.clear();
}

// Applies one entry to one child. A child of the wrong kind for the entry's type is skipped
// silently, unlike a missing child, which finish() logs.
void fillEntry(TipState& s, Node& child, const QXToolTipData& entry) {
  const Value& v = entry.value;
  if (entry.type == QXToolTipData::TEXT) {
    // Leaving null alone matters for text tips: their entries carry null because buildLines() has
    // already written the text.
    if (v.isNullish()) return;
    if (auto* box = dynamic_cast<TextBox*>(&child)) box->setHtmlText(numberText(v));
  } else if (entry.type == QXToolTipData::PICTURE) {
    // Through the interface picture cache, as award bars show theirs ("warriorsImages_10001" for its path).
    if (auto* holder = child.asGroup()) QXUiFunction::showPicture(*holder, v.toText());
  } else if (entry.type == QXToolTipData::NUM_STEPPER) {
    auto* clip = child.asGroup();
    if (clip == nullptr) return;
    const int cur = v["curValue"].toInt(), max = v["maxValue"].toInt();
    // Marks and slots are switched separately: curValue 2 with maxValue 4 shows marks 0 and 1 over
    // slots 0 to 3. Values above 5 show all five, and a skin with fewer marks is accepted.
    for (int i = 0; i < 5; ++i) {
      if (Node* mark = clip->childByName("mc_stepper_" + std::to_string(i))) mark->setVisible(i < cur);
      if (Node* slot = clip->childByName("mc_star_bottomt_" + std::to_string(i))) slot->setVisible(i < max);
    }
  } else if (entry.type == QXToolTipData::PROGRESS_BAR) {
    auto* clip = child.asGroup();
    Node* top = clip ? clip->childByName("mc_top_layer") : nullptr;
    Node* track = clip ? clip->childByName("mc_bottom_layer") : nullptr;
    if (top == nullptr || track == nullptr) return;
    // The share is taken of the track's width, not of the bar's own, so filling again does not
    // shrink it further. With curValue 30, maxValue 120 and a track 200 wide, the bar becomes 50
    // wide.
    const int max = v["maxValue"].toInt();
    // No maximum, no share: the bar stays empty.
    top->setWidth(max > 0 ? v["curValue"].toInt() * track->width() / max : 0);
  } else if (entry.type == QXToolTipData::TIME) {
    // The timer is handed a shared pointer to the box, hence the cast from shared_from_this()
    // rather than from the plain reference.
    auto box = std::dynamic_pointer_cast<TextBox>(child.shared_from_this());
    if (!box) return;
    auto timer = QXCountDownTimer::create(v["time"].toInt(), INT_MAX, true);
    timer->setFormat(v["format"].isNullish() ? "hh:mm:ss" : v["format"].toText());
    timer->setShowObject(box);
    // Kept in the state so that hide() can close the timer along with the tip.
    s.countDowns.push_back(std::move(timer));
  } else if (entry.type == QXToolTipData::CLIP_FRAME) {
    auto* clip = dynamic_cast<Clip*>(&child);
    if (clip == nullptr) return;
    // A string is taken as a frame label and anything else as a frame number, so the number 3 and
    // the text "3" take different overloads.
    if (v.isString()) {
      clip->gotoAndStop(std::string_view(v.toText()));
    } else {
      clip->gotoAndStop(v.toInt());
    }
  }
}

// Works in the application's logical coordinates and converts back, because the tip is a child of
// the stage and not of the application. The tip carries the stage scale, so its size is divided by
// it: at scale 2, a tip 200 wide on the stage counts as 100. Called once for a tip placed at the
// pointer, then on every move while it follows.
void place(TipState& s) {
  if (!s.currentTip || s.stage == nullptr) return;
  Group& app = s.stage->application();
  const double scale = s.stage->stageScale() > 0 ? s.stage->stageScale() : 1;
  const Point p = app.globalToLocal(s.stage->pointer());
  const Point at = QXToolTip::placeNextToPointer(p.x, p.y, s.currentTip->width() / scale,
                                                 s.currentTip->height() / scale);
  const Point onStage = app.localToGlobal(at);
  s.currentTip->setPosition(onStage.x, onStage.y);
}

void finish(TipState& s, const std::shared_ptr<Group>& tip, const Request& request) {
  // A delayed show has now fired, so its timer id must not linger for delayed() or hide() to act
  // on.
  s.timeout = -1;
  s.currentTip = tip;
  // The tip lies near the pointer and above everything else; if it took input, it could get in the
  // way of the very item it describes.
  tip->setMouseEnabled(false);
  tip->setMouseChildren(false);
  s.stage->addChild(tip);
  for (const QXToolTipData& entry : request.data) {
    Node* child = tip->childByName(entry.assetName);
    if (child == nullptr) {
      const std::string values[] = {entry.assetName};
      runtime::trace(runtime::LogLevel::Error,
                     tip->name() + " " +
                         QXGlobalFunction::replaceParameters(QXGlobalFunction::getLocalMessage("tipsNull"), values));
      continue;
    }
    fillEntry(s, *child, entry);
  }
  // A fixPosition counts only together with fixed; a following tip ignores it.
  if (request.fixed && request.fixPosition) {
    const Point onStage = s.stage->application().localToGlobal(*request.fixPosition);
    tip->setPosition(onStage.x, onStage.y);
    return;
  }
  // Placed after the filling, since texts and pictures can change the size that decides on which
  // side of the pointer the tip goes.
  place(s);
  if (!request.fixed) {
    s.follow = s.stage->on(runtime::display::EventType::MouseMove, [](runtime::display::Event&) { place(tipState()); });
  }
}

// Takes a finished instance to the screen, at once or after the delay. The delay starts here, so
// time spent loading the movie is not part of it.
void present(std::shared_ptr<Group> tip, Request request) {
  TipState& s = tipState();
  if (request.token != s.token || s.stage == nullptr) return;  // hidden or replaced meanwhile
  if (request.prepare) request.prepare(*tip);
  // Comes after the token check, so an overtaken request cannot remove the tip of a newer one.
  QXToolTip::hide();
  tip->setScale(s.stage->stageScale());
  if (request.timeDuration > 0 && loop() != nullptr) {
    // Read after hide(), which has just raised the count. If the request came with token 7, the
    // state now holds 8, and it is 8 that the timer must compare; request.token would no longer
    // match.
    const std::uint64_t token = s.token;
    // The timer holds the waiting tip; hide() cancels it.
    s.timeout = static_cast<std::int64_t>(loop()->addTimer(request.timeDuration, [tip, token, request] {
      TipState& st = tipState();
      if (token != st.token) return;
      finish(st, tip, request);
    }));
    return;
  }
  finish(s, tip, request);
}

// Returns null when the symbol does not create a Group, and the callers then show nothing. The
// class name becomes the instance name, which finish() puts in its log line for a missing child.
std::shared_ptr<Group> instantiate(const runtime::assets::Symbol& symbol, std::string_view name) {
  auto node = symbol.create();
  auto group = std::dynamic_pointer_cast<Group>(node);
  if (!group) return nullptr;
  group->setName(std::string(name));
  return group;
}

void showFromDomain(TipState& s, Request request) {
  auto symbol = QXAssetClassLoader::getClass(s.toolTipDomain, request.sourceID);
  if (!symbol) {
    runtime::trace(runtime::LogLevel::Warn, "[QXToolTip] the tooltip movie has no class " + request.sourceID);
    return;
  }
  // Remembered only once the class is found, so an unknown name does not displace the last good
  // one.
  s.lastSourceID = request.sourceID;
  s.lastSourceClass = symbol;
  if (auto tip = instantiate(*symbol, request.sourceID)) present(std::move(tip), std::move(request));
}

void loadMovie(TipState& s) {
  const auto path = QXUiFunction::movieAssetPath(QXToolTip::ASSET_ID);
  if (!path) {
    runtime::trace(runtime::LogLevel::Error, "[QXToolTip] no address for the tooltip movie");
    // Neither this exit nor a failed load leaves loading set, so the next request tries again.
    s.waiting.reset();
    return;
  }
  s.loading = true;
  QXAssetClassLoader::load(
      *path,
      [](std::shared_ptr<Node>, runtime::assets::ClassSpace* space, const std::any*) {
        TipState& st = tipState();
        st.loading = false;
        st.toolTipDomain = space;
        // Taken out of the state before it is shown. It is empty when hide() ran during the load;
        // the movie is then kept and nothing appears.
        auto request = std::exchange(st.waiting, std::nullopt);
        if (request) showFromDomain(st, std::move(*request));
      },
      {}, {}, nullptr,
      [] {
        TipState& st = tipState();
        st.loading = false;
        st.waiting.reset();
        runtime::trace(runtime::LogLevel::Error, "[QXToolTip] the tooltip movie did not load");
      });
}

void request(Request r) {
  TipState& s = tipState();
  // Raising the token first makes any earlier delayed show out of date, whichever way this request
  // goes on.
  r.token = ++s.token;
  if (r.sourceID == s.lastSourceID && s.lastSourceClass) {
    if (auto tip = instantiate(*s.lastSourceClass, r.sourceID)) present(std::move(tip), std::move(r));
    return;
  }
  if (s.toolTipDomain != nullptr) {
    showFromDomain(s, std::move(r));
    return;
  }
  // One load at a time: a later request takes the place of an earlier one waiting.
  s.waiting = std::move(r);
  // With a load already under way, replacing the waiting request is enough: the callback picks up
  // whatever waits when it runs.
  if (!s.loading) loadMovie(s);
}

// Byte offsets of a UTF-8 text after `units` UTF-16 units (a pair is not cut).
std::size_t byteAfterUnits(const std::string& text, std::size_t units) {
  // The lead byte gives the length of each character, and a four-byte one counts as two units. For
  // "a苹b" and 2 units the result is 4: one byte for the letter and three for the character. Where
  // the count ends inside a pair, the whole pair is included.
  std::size_t i = 0, count = 0;
  while (i < text.size() && count < units) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    count += len == 4 ? 2 : 1;
    i = std::min(text.size(), i + len);
  }
  return i;
}

// Generates the fields "txt_0", "txt_1" and so on, stacked from y = 5, and fits the background to
// them. Runs before finish(), whose entries look the fields up by these names.
void buildLines(Group& skin, const std::vector<std::string>& lines) {
  std::vector<std::shared_ptr<TextBox>> fields;
  double y = 5, widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto field = std::make_shared<TextBox>();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setFormat(12, 0xF2F2F2, false);
    field->setFilters({runtime::display::GlowFilter{0x000000, 0.9, 2, 2, 5, 1}});
    field->setHtmlText(lines[i]);
    // The width is fitted to the text before wrapping is turned on; the limit then cuts long lines
    // to 250, and the height is read last because wrapping adds rows.
    field->setWidth(field->textWidth() + 5);
    field->setMultiline(true);
    field->setWordWrap(true);
    if (field->boxWidth() > QXToolTip::TEXT_MAX_WIDTH) field->setWidth(QXToolTip::TEXT_MAX_WIDTH);
    field->setHeight(field->textHeight() + 5);
    field->setPosition(10, y);
    field->setName("txt_" + std::to_string(i));
    y += field->boxHeight();
    widest = std::max(widest, field->boxWidth());
    skin.addChild(field);
    fields.push_back(std::move(field));
  }
  // A second pass, because the widest line is known only when all are measured.
  for (auto& field : fields) field->setWidth(widest);
  if (Node* bg = skin.childByName("mc_tip_bg")) {
    // y began at 5, so this is the sum of the field heights plus 10: two fields 20 high give y =
    // 45 and a background of 50. The width adds 10 on each side, matching the x of the fields.
    bg->setHeight(y - 5 + 10);
    bg->setWidth(widest + 20);
  } else {
    runtime::trace(runtime::LogLevel::Error, "[QXToolTip] SingleTextTip has no mc_tip_bg");
  }
}

}  // namespace

void QXToolTip::init(runtime::display::Stage& stage) {
  // Kept as a plain pointer, so the stage must outlive its use here.
  tipState().stage = &stage;
  runtime::trace(runtime::LogLevel::Info, "[QXToolTip.init]");
}

void QXToolTip::show(std::string_view sourceID, Entries data, bool fixed, std::optional<Point> fixPosition,
                     int timeDuration) {
  request({std::string(sourceID), std::move(data), fixed, fixPosition, timeDuration, {}, 0});
}

void QXToolTip::showTextTip(std::vector<std::string> htmlTexts, bool fixed) {
  if (htmlTexts.empty()) return;
  Entries entries;
  // The null entries put no text in; they make finish() look up each generated field and log one
  // that is absent.
  for (std::size_t i = 0; i < htmlTexts.size(); ++i)
    entries.emplace_back(QXToolTipData::TEXT, Value::null(), "txt_" + std::to_string(i));
  request({std::string(TEXT_TIP), std::move(entries), fixed, std::nullopt, 0,
           [lines = std::move(htmlTexts)](Group& skin) { buildLines(skin, lines); }, 0});
}

void QXToolTip::showSimpleTextTip(const std::string& text, bool fixed, int lineMode) {
  showTextTip(simpleTextLines(text, lineMode), fixed);
}

// An empty text still gives one empty line, so showSimpleTextTip() does not take the empty-list
// exit of showTextTip().
std::vector<std::string> QXToolTip::simpleTextLines(const std::string& text, int lineMode) {
  const std::size_t length = runtime::utf16Length(text);
  if (lineMode == 1 || length <= 20) return {text};
  // Rounded up, so the last line takes the shortfall: 22 units give n = 8 and lines of 8, 8 and 6.
  // Cuts fall on characters, not on word or tag boundaries.
  const std::size_t n = (length + 2) / 3;
  const std::size_t a = byteAfterUnits(text, n), b = byteAfterUnits(text, 2 * n);
  return {text.substr(0, a), text.substr(a, b - a), text.substr(b)};
}

void QXToolTip::hide() {
  TipState& s = tipState();
  // Besides cancelling the timer, this makes a delayed callback return early should it still run.
  ++s.token;
  s.waiting.reset();
  if (s.timeout != -1) {
    if (loop() != nullptr) loop()->cancelTimer(static_cast<runtime::Loop::TimerId>(s.timeout));
    s.timeout = -1;
  }
  stopCountDowns(s);
  s.follow.reset();
  // The state lets go of the tip before the node is removed, so code reached through the removal
  // finds no tip on show.
  if (auto tip = std::exchange(s.currentTip, nullptr)) {
    if (tip->parent() != nullptr) tip->parent()->removeChild(*tip);
  }
}

Node* QXToolTip::getCurrentSubChild(std::string_view name) {
  auto& tip = tipState().currentTip;
  return tip ? tip->childByName(name) : nullptr;
}

// Null during a delay, too. The pointer is not owning; do not keep it past the next hide() or
// request.
Group* QXToolTip::currentTip() { return tipState().currentTip.get(); }

bool QXToolTip::delayed() { return tipState().timeout != -1; }

// The corner case is tested first, since there both sides must flip. On the 800 x 480 area, a 100
// x 50 tip at (790, 470) goes to (685, 415). At (100, 200) a tip 300 high fits neither below nor
// above, so it goes to (105, 0).
Point QXToolTip::placeNextToPointer(double px, double py, double w, double h) {
  const double W = runtime::display::kAppWidth, H = runtime::display::kAppHeight, G = GAP;
  if (py + h >= H && px + w >= W) return {px - w - G, py - h - G};
  if (py + h >= H && py - h < 0 && py + h > H) return {px + G, 0};
  if (py + h >= H) return {px + G, py - h - G};
  if (px + w >= W) return {px - w - G, py + G};
  return {px + G, py + G};
}
