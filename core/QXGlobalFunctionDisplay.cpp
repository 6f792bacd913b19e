// The display helpers of QXGlobalFunction.
#include <algorithm>
#include <any>
#include <cmath>
#include <numbers>

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXFigureAnimation.h"
#include "core/QXGlobalFunction.h"
#include "core/QXGlobaldef.h"
#include "runtime/display/BitmapView.h"
#include "runtime/display/Button.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/render/Renderer.h"

using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;

namespace {

// Keys of the values kept on nodes. Both figure loaders count their requests under kPriority, so a
// warrior request and a loot request on one holder outdate each other.
constexpr const char* kEnabled = "enabled";
constexpr const char* kCurrentFrameIndex = "currentFrameIndex";
constexpr const char* kAssetUrl = "assetUrl";
constexpr const char* kPriority = "priority";
constexpr const char* kAnimation = "animation";
constexpr const char* kPackageName = "packageName";
constexpr const char* kSelected = "selected";

// The value comes back only if it was stored as exactly T: any_cast does no conversion, so a flag
// stored as bool reads as absent through intProperty(). Writers and readers of a key must agree on
// the type.
template <class T>
std::optional<T> propertyOf(const Node& node, const std::string& key) {
  const std::any* v = node.property(key);
  if (v == nullptr) return std::nullopt;
  if (const T* typed = std::any_cast<T>(v)) return *typed;
  return std::nullopt;
}

int intProperty(const Node& node, const std::string& key) { return propertyOf<int>(node, key).value_or(0); }

std::shared_ptr<QXFigureAnimation> animationOf(const Node& holder) {
  return propertyOf<std::shared_ptr<QXFigureAnimation>>(holder, kAnimation).value_or(nullptr);
}

QXFigureSource& figureSource() {
  auto& source = QXContext::current().slot<QXFigureSourceSlot>().source;
  LOGGER_ASSERT(source != nullptr, "[QXGlobalFunction]no figure source");
  return *source;
}

// Where a figure's gravity point goes: the holder's marker, else its middle.
runtime::display::Point anchorOf(const Group& holder) {
  if (const Node* marker = holder.childByName("mc_gravityPoint")) return {marker->x(), marker->y()};
  return {holder.width() / 2, holder.height() / 2};
}

void showFigure(Group& holder, const std::shared_ptr<QXFigureAnimation>& figure, runtime::display::Point anchor) {
  // The figure is shifted so that its own gravity point lands on the anchor: anchor (50, 80) and
  // own point (20, 60) put it at (30, 20).
  const runtime::display::Point own = figure->gravityPoint();
  figure->setPosition(anchor.x - own.x, anchor.y - own.y);
  holder.setProperty(kAnimation, figure);
  holder.addChild(figure);
  holder.setMouseEnabled(false);
  holder.setMouseChildren(false);
  figure->setMouseEnabled(false);
  figure->setMouseChildren(false);
  figure->play();
}

}  // namespace

void QXGlobalFunction::enableMCButton(Clip* clip, bool enabled) {
  if (clip == nullptr) return;
  clip->gotoAndStop(std::string_view(enabled ? "frame_normal" : "frame_disabled"));
  clip->setProperty(kEnabled, enabled);
  clip->setMouseEnabled(enabled);
  clip->setMouseChildren(enabled);
}

void QXGlobalFunction::enabledButton(Node* object, bool enabled) {
  if (object == nullptr) return;
  if (enabled) object->setFilters({});
  else object->setFilters({runtime::display::ColorMatrixFilter{QXGlobaldef::BLACK_WHITE_FILTER}});
  // A Button holds its own flag and a clip gets the property; any other node changes only its
  // filters, so isEnabled() does not see the change.
  if (auto* button = dynamic_cast<runtime::display::Button*>(object)) button->setEnabled(enabled);
  else if (dynamic_cast<Clip*>(object) != nullptr) object->setProperty(kEnabled, enabled);
}

bool QXGlobalFunction::isEnabled(const Node& object) {
  if (const auto* button = dynamic_cast<const runtime::display::Button*>(&object)) return button->enabled();
  return propertyOf<bool>(object, kEnabled).value_or(true);
}

void QXGlobalFunction::setTextFormat(runtime::display::TextBox* field, const std::string& text, unsigned colour,
                                     double size) {
  if (field == nullptr) return;
  field->setText(text);
  field->setFormat(size, colour & 0xFFFFFFu, field->format().bold);
}

runtime::display::GlowFilter QXGlobalFunction::getPicGlowFileter(unsigned colour) {
  runtime::display::GlowFilter glow;
  glow.color = colour;
  glow.blurX = 5;
  glow.blurY = 5;
  glow.alpha = 0.8;
  glow.strength = 150;
  glow.quality = 1;
  return glow;
}

std::string QXGlobalFunction::handBookTextFormatColor(int state, const std::string& text) {
  const char* colour = state == 0 ? "#9e9fa5" : state == 4 ? "#ffb424" : "#fafafa";
  return std::string("<font color = '") + colour + "'><b>" + text + "</b></font>";
}

std::optional<std::string> QXGlobalFunction::SoulTextFormatColor(int quality) {
  // Qualities 3 to 7 share one colour and 8 to 10 another; outside 1 to 12 the result is nullopt
  // with an error logged, so callers must check it.
  switch (quality) {
    case 1: return "#4c8a23";
    case 2: return "#3a7fc6";
    case 3: case 4: case 5: case 6: case 7: return "#983dcc";
    case 8: case 9: case 10: return "#ff8421";
    case 11: case 12: return "#ffffff";
    default:
      LOGGER_ERROR("[QXAwardUtil.SoulTextFormatColor]: not find the quality!");
      return std::nullopt;
  }
}

std::string QXGlobalFunction::getItemColor(int quality) {
  switch (quality) {
    case 2: return "#006633";
    case 3: return "#0033FF";
    case 4: return "#FF00FF";
    case 5: return "#FF6633";
    default: return "#000000";
  }
}

std::string QXGlobalFunction::getEquipColor(int quality) {
  switch (quality) {
    case 2: return "#4c8a23";
    case 3: return "#3a7fc6";
    case 4: return "#a251ce";
    case 5: return "#ff8421";
    case 6: return "#f20A3c";
    default: return "#000000";
  }
}

// Walks down through clips only: a child that is not a Clip ends its branch, and clips below it
// are not reached.
void QXGlobalFunction::stopClips(Node* clip) {
  auto* c = dynamic_cast<Clip*>(clip);
  if (c == nullptr) return;
  c->stop();
  for (const auto& child : c->children()) stopClips(child.get());
}

void QXGlobalFunction::playClips(Node* clip) {
  auto* c = dynamic_cast<Clip*>(clip);
  if (c == nullptr) return;
  c->play();
  for (const auto& child : c->children()) playClips(child.get());
}

// The frame number counts for the top clip only. Children are called with absolute false and each
// moves one past its own stored index, which counts as 0 when unset, so nested clips step on with
// each call.
void QXGlobalFunction::showFrame(Node* clip, int frame, bool absolute) {
  auto* c = dynamic_cast<Clip*>(clip);
  if (c == nullptr) return;
  int target = absolute ? frame : intProperty(*c, kCurrentFrameIndex) + 1;
  // Past the last frame it starts over: a clip of 3 frames with index 3 asks for 4 and gets 1. An
  // absolute frame beyond the end goes to 1 as well.
  if (target > c->totalFrames()) target = 1;
  c->setProperty(kCurrentFrameIndex, target);
  c->gotoAndStop(target);
  c->stop();
  // Taken after the jump, since the new frame decides which children exist, and copied so that the
  // loop does not run on a list that changes.
  const Group::Children children = c->children();  // the frame's own instances
  for (const auto& child : children) showFrame(child.get(), frame, false);
}

void QXGlobalFunction::removeAnimation(Group& holder) {
  if (auto animation = animationOf(holder)) animation->stop();
  // Figures are gathered first, because removing a child inside the loop would change the list
  // being walked. The vector also keeps them alive until all are detached.
  std::vector<std::shared_ptr<Node>> figures;
  for (const auto& child : holder.children())
    if (dynamic_cast<QXFigureAnimation*>(child.get()) != nullptr) figures.push_back(child);
  for (const auto& f : figures) holder.removeChild(*f);
  holder.removeProperty(kAnimation);
}

void QXGlobalFunction::loadWarriorImageAnimation(const std::shared_ptr<Group>& holder, int id,
                                                 const std::string& playType) {
  if (!holder) return;
  if (id == 0) {
    removeAnimation(*holder);
    return;
  }
  QXFigureSource& source = figureSource();
  const std::optional<std::string> url = source.warriorUrl(id);
  if (!url) {
    // An id without an asset row or directory row shows nothing, as id 0.
    removeAnimation(*holder);
    return;
  }
  if (propertyOf<std::string>(*holder, kAssetUrl) == url) return;  // shown or on its way
  removeAnimation(*holder);
  holder->setProperty(kAssetUrl, *url);
  // Each request takes the next number, set before load() so that a callback can compare even if
  // it runs at once. With requests 1 and 2, a late answer to 1 finds 2 on the holder and stops.
  const int priority = intProperty(*holder, kPriority) + 1;
  holder->setProperty(kPriority, priority);
  std::weak_ptr<Group> weak = holder;
  source.load(*url, [weak, priority, id, playType](const QXFigureSource::Movie& movie) {
    auto h = weak.lock();
    if (!h) return;
    // Measured here, with the old figure already removed and the new one not yet added, so neither
    // figure's size shifts the middle.
    const runtime::display::Point anchor = anchorOf(*h);
    if (priority < intProperty(*h, kPriority)) {
      LOGGER_WARN("[QXGlobalFunction.loadWarriorImageAnimation]low priority");
      return;
    }
    if (!movie) return;
    auto figure = figureSource().warriorFigure(movie, id, playType);
    if (figure) showFigure(*h, figure, anchor);
  });
}

void QXGlobalFunction::loadLootImageAnimation(const std::shared_ptr<Group>& holder,
                                              const std::optional<std::string>& url,
                                              const std::optional<std::string>& className) {
  if (!holder) return;
  // Asking again for the class name on record does nothing. An unset property and an absent name
  // also compare equal, so the second check lets that first request through.
  if (propertyOf<std::optional<std::string>>(*holder, kPackageName) == className &&
      holder->property(kPackageName) != nullptr)
    return;
  holder->setProperty(kPackageName, className);
  if (!url || !className) return;
  const int priority = intProperty(*holder, kPriority) + 1;
  holder->setProperty(kPriority, priority);
  // Measured at request time and captured, while the warrior loader measures on arrival.
  const runtime::display::Point anchor = anchorOf(*holder);
  std::weak_ptr<Group> weak = holder;
  figureSource().load(*url, [weak, priority, anchor, name = *className](const QXFigureSource::Movie& movie) {
    auto h = weak.lock();
    if (!h) return;
    if (priority < intProperty(*h, kPriority)) {
      LOGGER_WARN("[QXGlobalFunction.loadWarriorImageAnimation]low priority");
      return;
    }
    // The old figure stays until the answer for the new one arrives and passes the priority check.
    if (auto old = animationOf(*h)) {
      old->stop();
      h->removeChild(*old);
    }
    if (!movie) return;
    auto figure = figureSource().classFigure(movie, name);
    if (figure) showFigure(*h, figure, anchor);
  });
}

void QXGlobalFunction::clickSelectWarrior(Node& item) {
  Group* parent = item.parent();
  if (parent == nullptr) return;
  for (std::size_t i = 0; i < parent->numChildren(); ++i) {
    Node* entry = parent->childByName("mc_list_item_" + std::to_string(i));
    if (entry == nullptr) continue;
    const bool chosen = entry == &item;
    entry->setProperty(kSelected, chosen);
    if (auto* clip = dynamic_cast<Clip*>(entry)) clip->gotoAndStop(std::string_view(chosen ? "frame_down" : "frame_up"));
  }
}

void QXGlobalFunction::selectCurrentItem(Node& item) {
  Group* parent = item.parent();
  if (parent == nullptr || item.name().empty()) return;
  const char last = item.name().back();
  // The index is the last digit of the name: "mc_list_item_3" gives 3. A name without a final
  // digit gives -1, which matches no entry and hides each mark found.
  const int k = last >= '0' && last <= '9' ? last - '0' : -1;
  for (std::size_t i = 0; i < parent->numChildren(); ++i) {
    Node* entry = parent->childByName("mc_list_item_" + std::to_string(i));
    Group* group = entry != nullptr ? entry->asGroup() : nullptr;
    if (group == nullptr) continue;
    if (Node* mark = group->childByName("mc_selected")) mark->setVisible(static_cast<int>(i) == k);
  }
}

// Mirrors left to right: in a row 4 wide, the pixel at x 0 goes to x 3, and rows keep their place.
// The result is a new pixmap.
runtime::display::PixmapHandle QXGlobalFunction::flipBitmapData(const runtime::display::Pixmap& picture) {
  const int w = picture.width(), h = picture.height();
  std::vector<std::uint32_t> source = runtime::render::pixelsOf(picture);
  std::vector<std::uint32_t> out(source.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[static_cast<std::size_t>(y * w + (w - 1 - x))] = source[static_cast<std::size_t>(y * w + x)];
  auto result = std::make_shared<runtime::display::Pixmap>(w, h);
  result->setPixels(std::move(out));
  return result;
}

void QXGlobalFunction::setRotateMatrix(runtime::display::Matrix& m, double w, double h, double angle, double s) {
  // An s of 0 stands for the side of a square that holds the picture at any angle, its diagonal
  // plus 2: 30 by 40 gives 52.
  if (s == 0) s = std::sqrt(w * w + h * h) + 2;
  const double radians = angle * std::numbers::pi / 180;
  const double c = std::cos(radians), n = std::sin(radians);
  const double ox = std::floor((s - runtime::cutInt32(w)) / 2);
  const double oy = std::floor((s - runtime::cutInt32(h)) / 2);
  const double dx = ox - s / 2, dy = oy - s / 2;
  // The translation keeps the picture's centre on the square's centre. For 30 by 40 in 52, dx is
  // -15 and dy is -20; at 90 degrees the offset is (46, 11), and the picture's middle (15, 20)
  // lands on (26, 26).
  m = {c, n, -n, c, s / 2 + c * dx - n * dy, s / 2 + c * dy + n * dx};
}

runtime::display::PixmapHandle QXGlobalFunction::createRotateBitmapData(const runtime::display::Pixmap& picture,
                                                                        double angle) {
  const double w = picture.width(), h = picture.height();
  const double s = std::sqrt(w * w + h * h) + 2;
  // The extra 2 keeps the side above the diagonal even after the cut to a whole number: for 30 by
  // 41, 52.8 becomes 52 against a diagonal of 50.8.
  auto result = runtime::render::createPixmap(runtime::cutInt32(s), runtime::cutInt32(s));
  runtime::display::Matrix m;
  setRotateMatrix(m, w, h, angle, s);
  auto copy = runtime::render::copyPixmap(picture);
  const runtime::display::BitmapView view(copy, true);
  runtime::render::Renderer().draw(view, *result, m, runtime::render::Quality::High);
  return result;
}
