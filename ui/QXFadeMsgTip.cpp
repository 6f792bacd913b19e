/*
 * Shows short notices one at a time from a queue kept in the current context. Calls such as
 * normMsg build the text and end in showMsg, which queues the notice and, with the skin loaded and
 * no burst running, puts up the background and the first box. From then on frame events drive the
 * work: boxFrame fades the box in, holds it, fades it out, drops the notice from the queue and
 * puts up the next. The stage set by init has to be there before anything is drawn.
 */
#include "ui/QXFadeMsgTip.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXGlobaldef.h"
#include "core/QXLogger.h"
#include "core/QXSession.h"
#include "launcher/QXAssetClassLoader.h"
#include "runtime/Subscription.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "templates/QXAssetPreloadTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXUiContext.h"
#include "ui/QXUiFunction.h"
#include "ui/SkinParts.h"

using runtime::display::Event;
using runtime::display::EventType;
using runtime::display::Group;
using runtime::display::Node;

namespace {

// Goes through three phases told by two flags: fadingIn true, then holding true, then both false
// while it fades out.
struct Box {
  std::shared_ptr<Group> node;
  bool fadingIn = true;
  bool holding = false;
  std::int64_t holdStart = 0;
  runtime::Subscription frame;
};

struct Background {
  std::shared_ptr<Node> node;
  runtime::Subscription frame;
};

struct FadeState {
  runtime::display::Stage* stage = nullptr;
  runtime::assets::ClassSpace* domain = nullptr;
  bool assetTag = false;
  bool loading = false;
  std::deque<QXFadeMsgTip::MsgData> infos;
  // Counts the notices asked for since the queue was last empty: three in a row make it 3, and it
  // returns to 0 when the third has faded.
  int currentIndex = 0;
  std::shared_ptr<Box> shown;
  // Owns the backgrounds while they fade, since their frame handlers hold a bare pointer to the
  // entry.
  std::vector<std::shared_ptr<Background>> fadingBackgrounds;
};

FadeState& fadeState() { return QXContext::current().slot<FadeState>(); }

// A type with no class here, such as 1, gives null; putOnScreen then shows an empty box that still
// takes its turn.
const char* classOf(int type) {
  switch (type) {
    case QXFadeMsgTip::SINGLE_PURE_TEXT: return "SingleTxtMC";
    case QXFadeMsgTip::DOUBLE_PURE_TEXT: return "DoubleTxtMC";
    case QXFadeMsgTip::PIC_PRINCESS_UP: return "TxtProgMC";
    case QXFadeMsgTip::PIC_NORM_AWARD: return "PicDoubleTxtMC";
    case QXFadeMsgTip::PIC_LOOT_AWARD: return "LootWarriorMC";
    default: return nullptr;
  }
}

std::string font(const std::string& text, const char* colour) {
  return "<font size=\"16\" color=\"" + std::string(colour) + "\">" + text + "</font>";
}

// The notice's picture in its holder "loader", fitted into the holder's box:
// the picture class named like the path's file (the movies preloaded at
// start-up carry the interface pictures). A path without such a class
// leaves the holder empty; the notice runs its course.
void showPicture(Group& content, const std::string& path) {
  auto* holder = dynamic_cast<Group*>(content.childByName("loader"));
  if (holder == nullptr || path.empty()) return;
  // The program's picture holder when one is installed (interface picture
  // folders by kind and id, as award notices name them).
  if (QXUiContext::current().loadPicture) {
    QXUiFunction::showPicture(*holder, path);
    return;
  }
  const std::size_t slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // Cut at the first dot: "ui/pic_7.png" gives "pic_7", and "a.b.png" gives "a".
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  const auto symbol = QXAssetClassLoader::getAppClass(name);
  auto picture = symbol ? symbol->create() : nullptr;
  if (!picture) return;
  // Measured before the picture goes in, because a child would change the holder's own size.
  const double boxW = holder->width(), boxH = holder->height();
  const double w = picture->width(), h = picture->height();
  if (w > 0 && h > 0 && boxW > 0 && boxH > 0) {
    // Dividing by the holder's scale gives the units its children use; the smaller ratio keeps the
    // proportions. A holder 60 wide at scale 0.5 has 120 inside, so a picture 240 wide gets 0.5 if
    // the height allows it.
    const double scale = std::min(boxW / holder->scaleX() / w, boxH / holder->scaleY() / h);
    picture->setScale(scale);
  }
  picture->setName("picture");
  holder->addChild(std::move(picture));
}

void fill(Group& content, const QXFadeMsgTip::MsgData& msg) {
  SkinParts::setHtml(content, "txt_0", msg.info.txt0);
  showPicture(content, msg.info.pic);
  if (msg.type != QXFadeMsgTip::SINGLE_PURE_TEXT && msg.type != QXFadeMsgTip::PIC_PRINCESS_UP)
    SkinParts::setHtml(content, "txt_1", msg.info.txt1);
  if (msg.type != QXFadeMsgTip::PIC_PRINCESS_UP) return;
  auto* prog = dynamic_cast<Group*>(content.childByName("prog_0"));
  if (prog == nullptr) return;
  if (auto* value = dynamic_cast<runtime::display::TextBox*>(prog->childByName("txt_value")))
    value->setText(std::to_string(msg.info.curValue) + "/" + std::to_string(msg.info.maxValue));
  Node* top = prog->childByName("mc_top_layer");
  Node* track = prog->childByName("mc_bottom_layer");
  if (top == nullptr || track == nullptr) return;
  // A zero maximum has no share to show: the bar stays empty.
  const double share = msg.info.maxValue > 0 ? static_cast<double>(msg.info.curValue) / msg.info.maxValue : 0;
  // The track gives the full length: 30 of 120 makes the top layer a quarter of its width.
  top->setWidth(track->width() * share);
}

// Centres by the size before scaling, then lifts by 100; at an application width of 1000 a box 450
// wide starts at x 275.
void placeScaled(Node& node, double width, double height, double scale) {
  node.setPosition((runtime::display::kAppWidth - width) / 2, (runtime::display::kAppHeight - height) / 2 - 100);
  node.setScale(scale);
}

// Declared ahead because boxFrame and putOnScreen need each other: the end of one box puts up the
// next.
void putOnScreen(FadeState& s);

void finishBackground(FadeState& s) {
  Node* bg = s.stage->childByName("bg");
  if (bg == nullptr) return;
  for (const auto& fading : s.fadingBackgrounds)
    if (fading->node.get() == bg) return;
  auto entry = std::make_shared<Background>();
  entry->node = bg->shared_from_this();
  Background* raw = entry.get();
  entry->frame = bg->on(EventType::EnterFrame, [raw](Event&) {
    FadeState& st = fadeState();
    raw->node->setAlpha(raw->node->alpha() - QXFadeMsgTip::BG_DOWN_STEP);
    if (raw->node->alpha() >= QXFadeMsgTip::END_ALPHA) return;
    if (raw->node->parent() != nullptr) raw->node->parent()->removeChild(*raw->node);
    // Has to be the last step, since it frees the entry that raw points to.
    std::erase_if(st.fadingBackgrounds, [raw](const auto& b) { return b.get() == raw; });
  });
  s.fadingBackgrounds.push_back(std::move(entry));
}

// One step per frame for the box on screen. Alpha climbs from 0 to 1 in ten frames, stays for
// TIME_INTERVAL, then drops by 0.08 a frame until it is below END_ALPHA, when the box is removed
// while still faintly visible.
void boxFrame(Box& box) {
  FadeState& s = fadeState();
  Node& node = *box.node;
  if (box.fadingIn) {
    node.setAlpha(std::min(1.0, node.alpha() + QXFadeMsgTip::UP_STEP));
    // Ten steps of 0.1 fall short of 1 by a rounding error.
    if (node.alpha() >= 1 - 1e-9) {
      box.fadingIn = false;
      box.holding = true;
      box.holdStart = s.stage->frameTimeMs();
    }
    return;
  }
  if (box.holding) {
    if (s.stage->frameTimeMs() - box.holdStart < QXFadeMsgTip::TIME_INTERVAL) return;
    // The fade-out begins in this same frame: control falls through to the first drop in alpha.
    box.holding = false;
  }
  node.setAlpha(node.alpha() - QXFadeMsgTip::DOWN_STEP);
  if (node.alpha() >= QXFadeMsgTip::END_ALPHA) return;
  // box refers to this same object, so a second owner keeps it alive once shown is reset below.
  auto keep = s.shown;
  keep->frame.reset();
  if (node.parent() != nullptr) node.parent()->removeChild(node);
  s.shown.reset();
  // The finished notice is still at the front and has to go before putOnScreen reads front()
  // again.
  if (!s.infos.empty()) s.infos.pop_front();
  if (!s.infos.empty()) {
    putOnScreen(s);
  } else {
    // Back to 0, so that the next showMsg opens a new burst with its own background.
    s.currentIndex = 0;
    finishBackground(s);
  }
}

// The name set here is what finishBackground looks for on the stage. With the mouse off, presses
// go through to the application underneath.
void addBackground(FadeState& s) {
  auto bg = QXFadeMsgTip::getObject("FadeBG");
  bg->setName("bg");
  bg->setMouseEnabled(false);
  if (Group* g = bg->asGroup()) g->setMouseChildren(false);
  placeScaled(*bg, bg->width(), bg->height(), s.stage->stageScale());
  s.stage->addChild(bg);
}

// Needs a queue that is not empty. The notice stays at the front while its box is shown; boxFrame
// takes it out.
void putOnScreen(FadeState& s) {
  const QXFadeMsgTip::MsgData& msg = s.infos.front();
  auto box = std::make_shared<Box>();
  box->node = std::make_shared<Group>();
  Group& node = *box->node;
  // A fully transparent rectangle gives the box its extent without showing anything.
  node.graphics().beginFill(0x000000, 0);
  node.graphics().drawRect(0, 0, QXFadeMsgTip::BOX_WIDTH, QXFadeMsgTip::BOX_HEIGHT);
  node.graphics().endFill();
  node.setMouseEnabled(false);
  node.setMouseChildren(false);
  node.setAlpha(QXFadeMsgTip::INIT_ALPHA);
  if (const char* cls = classOf(msg.type)) {
    auto content = QXFadeMsgTip::getObject(cls);
    // Filled before it is placed, as texts and picture can change the size used for centring.
    if (Group* g = content->asGroup()) fill(*g, msg);
    content->setPosition((QXFadeMsgTip::BOX_WIDTH - content->width()) / 2,
                         (QXFadeMsgTip::BOX_HEIGHT - content->height()) / 2);
    node.addChild(content);
  }
  placeScaled(node, QXFadeMsgTip::BOX_WIDTH, QXFadeMsgTip::BOX_HEIGHT, s.stage->stageScale());
  s.stage->addChild(box->node);
  Box* raw = box.get();
  // The handler gets a bare pointer: a shared one would make box, node and handler keep each other
  // alive.
  box->frame = node.on(EventType::EnterFrame, [raw](Event&) { boxFrame(*raw); });
  s.shown = std::move(box);
}

// The order sets the layers: the box is added after the background and so lies above it.
void startBurst(FadeState& s) {
  addBackground(s);
  putOnScreen(s);
}

// Starts the skin's load once its address can be known (the tables are in).
void loadSkin(FadeState& s) {
  if (s.loading || s.assetTag) return;
  const auto path = QXUiFunction::movieAssetPath("FadeMsg");
  // Without a path, loading stays false and the next notice tries again.
  if (!path) return;
  // Set before the request, so that notices arriving meanwhile do not ask for the skin again.
  s.loading = true;
  QXAssetClassLoader::load(*path, [](std::shared_ptr<Node>, runtime::assets::ClassSpace* space, const std::any*) {
    FadeState& loaded = fadeState();
    // Has to be set before startBurst, whose getObject calls read it.
    loaded.domain = space;
    loaded.assetTag = true;
    QXLogger::info("[QXFadeMsgTip.notifyLoadComplete]fade effect msg asset load complete...");
    if (!loaded.infos.empty() && !loaded.shown) startBurst(loaded);
  });
}
}  // namespace

void QXFadeMsgTip::init(runtime::display::Stage& stage) {
  FadeState& s = fadeState();
  s.stage = &stage;
  // The application is on the stage before its tables load: the skin then
  // loads with the first notice.
  loadSkin(s);
}

std::shared_ptr<Node> QXFadeMsgTip::getObject(const std::string& className) {
  return QXAssetClassLoader::requireObject(fadeState().domain, "FadeMsg", className);
}

void QXFadeMsgTip::showMsg(Info info, int type) {
  FadeState& s = fadeState();
  // Queued first, because startBurst reads the front of the queue.
  s.infos.push_back({std::move(info), type});
  loadSkin(s);
  // An index of 0 marks the notice that opens a burst; later ones wait for boxFrame to reach them.
  // Notices that come before the skin are counted too, and the load callback opens their burst.
  if (s.currentIndex == 0 && s.domain != nullptr) startBurst(s);
  ++s.currentIndex;
}

void QXFadeMsgTip::normMsg(const std::string& text) {
  showMsg({"<p align=\"center\">" + font(text, "#ff9900") + "</p>", {}, {}, 0, 0}, SINGLE_PURE_TEXT);
}
void QXFadeMsgTip::warnMsg(const std::string& text) {
  showMsg({"<p align=\"center\">" + font(text, "#ff0000") + "</p>", {}, {}, 0, 0}, SINGLE_PURE_TEXT);
}
// ok colours the first line, orange or red; the second is white either way.
void QXFadeMsgTip::doubleLineMsg(const std::string& first, const std::string& second, bool ok) {
  showMsg({font(first, ok ? "#ff9900" : "#ff0000"), font(second, "#ffffff"), {}, 0, 0}, DOUBLE_PURE_TEXT);
}
// txt1 stays empty, as this type has a progress bar in place of a second line.
void QXFadeMsgTip::princessImpressionUp(const std::string& pic, const std::string& text, std::int32_t cur,
                                        std::int32_t max) {
  showMsg({font(text, "#ffffff"), {}, pic, cur, max}, PIC_PRINCESS_UP);
}
void QXFadeMsgTip::normalAwardMsg(const std::string& pic, const std::string& name, const std::string& value) {
  showMsg({font(name, "#ffffff"), font(value, "#33ff00"), pic, 0, 0}, PIC_NORM_AWARD);
}
void QXFadeMsgTip::lootWarriorMsg(const std::string& pic, const std::string& name, const std::string& value) {
  showMsg({font(name, "#ffffff"), font(value, "#ff9900"), pic, 0, 0}, PIC_LOOT_AWARD);
}

// A reference to the live queue, which shrinks as notices finish; a caller who needs a lasting
// list has to copy it.
const std::deque<QXFadeMsgTip::MsgData>& QXFadeMsgTip::infos() { return fadeState().infos; }
int QXFadeMsgTip::currentIndex() { return fadeState().currentIndex; }
bool QXFadeMsgTip::assetTag() { return fadeState().assetTag; }
