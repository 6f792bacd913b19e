/*
 * Works out whether a set of loots forms a pack, and plays the matching figure from a movie. The
 * constructor settles the class name once, start requests the movie, and the load callback builds
 * the figure and attaches it. The callback may come after the shape is gone or disposed, so it
 * holds only a weak reference and checks the state again before it adds anything.
 */
#include "features/account/hud/LootPackShape.h"

#include <algorithm>
#include <limits>

#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "data/QXFormulaUtil.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"
#include "templates/QXLootTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "ui/QXUiFunction.h"

namespace {
std::int32_t packageOf(const QXLootInfo& loot) {
  const QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  const auto row = registry && registry->lootLoader ? registry->lootLoader->getValue(loot.lootId) : nullptr;
  // A loot without a template row counts as package 0, the value packClassName treats as no
  // package.
  return row ? row->package_id : 0;
}

void logFailure(std::string_view key) {
  runtime::trace(runtime::LogLevel::Warn, "[LootPackShape]" + QXCoreServices::localMessage(key));
}
}  // namespace

std::optional<std::string> LootPackShape::packClassName(const std::vector<QXLootInfo>& loots,
                                                        const std::vector<QXLootInfo>& decorated) {
  if (loots.size() != PACK_SIZE) return std::nullopt;
  const std::int32_t package = packageOf(loots.front());
  // The first loot sets the package and the others must match it: packages 3, 3, 3, 3, 4 give no
  // pack, and neither do five zeros.
  if (package == 0 || !std::all_of(loots.begin(), loots.end(), [&](const QXLootInfo& l) { return packageOf(l) == package; }))
    return std::nullopt;
  std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
  // The minimum runs over the decorated list, not over the five loots; entries at pos -1 or of
  // another package are passed over. Stars 4, 2 and 5 give 2.
  for (const QXLootInfo& loot : decorated)
    if (loot.pos != -1 && packageOf(loot) == package) lowest = std::min(lowest, loot.star);
  // The starting maximum doubles as the mark for "nothing matched", so it must not reach the
  // formula.
  if (lowest == std::numeric_limits<std::int32_t>::max()) {
    logFailure("numberLootOfZero");
    return std::nullopt;
  }
  std::int32_t type = -1;
  // A formula that throws is logged and means no pack, so the exception does not leave the
  // constructor that calls this.
  try {
    type = QXFormulaUtil::runFormulaInt("loot_package_assets_type", {{"loot_lowest_star", lowest}});
  } catch (const std::exception& e) {
    runtime::trace(runtime::LogLevel::Warn, std::string("[LootPackShape]") + e.what());
    return std::nullopt;
  }
  if (type == -1) {
    logFailure("suitsANegative");
    return std::nullopt;
  }
  // Package and type are joined as digits without a separator: package 3 with type 1 gives
  // "MC_Package_31".
  return "MC_Package_" + std::to_string(package) + std::to_string(type);
}

LootPackShape::LootPackShape(std::vector<QXLootInfo> loots, const std::vector<QXLootInfo>& decorated)
    : loots_(std::move(loots)), className_(packClassName(loots_, decorated)) {
  setMouseEnabled(false);
  setMouseChildren(false);
}

void LootPackShape::start() {
  if (!className_) return;
  const auto& source = QXContext::current().slot<QXFigureSourceSlot>().source;
  const auto url = QXUiFunction::movieAssetPath(MOVIE);
  if (!source || !url) return;
  // shared_from_this needs an owning shared_ptr, which does not exist yet during construction;
  // hence the separate start step. The weak copy keeps a pending load from prolonging the shape's
  // life.
  std::weak_ptr<LootPackShape> self = std::static_pointer_cast<LootPackShape>(shared_from_this());
  source->load(*url, [self](const QXFigureSource::Movie& movie) {
    auto shape = self.lock();
    // The figure source is read from the context again, as the slot may have changed by the time
    // the movie arrives.
    const auto& figures = QXContext::current().slot<QXFigureSourceSlot>().source;
    if (!shape || shape->disposed_ || !movie || !figures) return;
    shape->animation_ = figures->classFigure(movie, *shape->className_);
    if (!shape->animation_) return;
    const runtime::display::Point gravity = shape->animation_->gravityPoint();
    // A gravity point of (40, 90) puts the figure at (-40, -90), so that point falls on the
    // shape's own origin.
    shape->animation_->setPosition(-gravity.x, -gravity.y);
    shape->animation_->setMouseEnabled(false);
    shape->addChild(shape->animation_);
    shape->animation_->play();
  });
}

void LootPackShape::dispose() {
  // The flag outlives this call and makes a load callback that arrives later return before it
  // attaches a figure.
  disposed_ = true;
  if (animation_) {
    animation_->stop();
    removeChild(*animation_);
  }
  animation_.reset();
}
