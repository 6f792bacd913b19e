// Battle table cells from outside: any cell text under the real headers must
// load, and every getter that reads cells (lists, dates, addresses, skill
// descriptions, lookups into the other tables) must answer without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/QXContext.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "templates/QXGridTemplate.h"
#include "templates/QXMonsterHandBookData.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/RowTable.h"

namespace {

// Row is named by the caller, since the cells are the same text for each table and cannot tell the
// type.
template <class Row>
std::shared_ptr<QXTextLoader<Row>> load(const std::string& cells) {
  return testsupport::loadRows<Row>(cells);
}

// Rows are handed over as mutable references because the callbacks here take Row&, not const Row&.
template <class Row, class Fn>
void eachRow(const std::shared_ptr<QXTextLoader<Row>>& loader, Fn&& fn) {
  for (const auto& row : loader->getValues()) fn(*row);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string cells(reinterpret_cast<const char*>(data), size);
  QXContext context;
  // The scope makes the fresh context current before the init calls below, and both are locals, so
  // no input inherits tables from the one before it.
  QXContext::Scope scope(context);
  runtime::ManualClock clock;
  // The clock is declared before the loop that is built on it, so it is also destroyed after it.
  // Nothing here advances it.
  runtime::Loop loop(clock);
  QXProxyTimerManager::init(loop);
  QXTemplateDataManager::init();
  // A reference to the current instance, not a copy: loaders assigned through it are the ones that
  // getters find in their lookups.
  QXTemplateDataManager& r = *QXTemplateDataManager::instance();

  // The same cells fill every table, so that ids in one find rows in another.
  r.directoryVersionLoader = load<QXDirectoryVersionTemplate>(cells);
  r.taskDialogLoader = load<QXDialogTemplate>(cells);
  r.monsterLoader = load<QXMonsterTemplate>(cells);
  r.monsterSkillLoader = load<QXMonsterSkillTemplate>(cells);
  r.monsterResistanceTemplateLoader = load<QXMonsterResistanceTemplate>(cells);
  r.surfaceElementTemplateLoader = load<QXSurfaceElementTemplate>(cells);
  r.tollgateLoader = load<QXTollgateTemplate>(cells);
  r.chapterLoader = load<QXChapterTemplate>(cells);
  r.bossRandAwardLoader = load<BossRandAwardTemplate>(cells);

  // Getters run only after the shared tables above are filled; started earlier, their lookups
  // would meet missing tables instead of fuzzed rows. Results are thrown away, as a crash or a
  // sanitizer report is the finding.
  eachRow(r.tollgateLoader, [](QXTollgateTemplate& row) {
    (void)row.getCenterPoint();
    (void)row.getStartDialogTemplateList();
    (void)row.getEndDialogTemplateList();
    (void)row.isActive(0);
    (void)row.isActive();
  });
  eachRow(r.chapterLoader, [](QXChapterTemplate& row) {
    (void)row.getCustomsIdList();
    (void)row.giftTemplate();
  });
  // This loader is a temporary that is not stored in the manager. It lives until the end of the
  // full statement, so its rows stay valid for the whole loop.
  eachRow(load<QXWorldMapChapterTemplate>(cells), [](QXWorldMapChapterTemplate& row) { (void)row.getChapters(); });
  eachRow(load<QXTollgateMonsterTemplate>(cells), [](QXTollgateMonsterTemplate& row) {
    (void)row.monsterCount();
    (void)row.getMonsterResistanceTemplateMap();
  });
  eachRow(r.monsterLoader, [](QXMonsterTemplate& row) {
    (void)row.getMonsterSKillTemplateList();
    (void)QXMonsterHandBookData::fromTemplate(row, false);
  });
  eachRow(r.monsterSkillLoader, [](QXMonsterSkillTemplate& row) {
    (void)row.getSkillCastTimingTick();
    (void)row.getCastTimingGridObject();
  });
  eachRow(load<QXTollgatePromptTemplate>(cells), [](QXTollgatePromptTemplate& row) { (void)row.forteString(); });
  eachRow(load<QXBattleGuideInfoTemplate>(cells),
          [](QXBattleGuideInfoTemplate& row) { (void)row.clickAreaWidthAndHeight(); });
  eachRow(load<QXMapSourceTemplate>(cells), [](QXMapSourceTemplate& row) { (void)row.getTxtUrl(); });
  eachRow(load<QXMapThemeSourceTemplate>(cells), [](QXMapThemeSourceTemplate& row) { (void)row.getMapThemeUrl(); });
  eachRow(r.surfaceElementTemplateLoader, [](QXSurfaceElementTemplate& row) { (void)row.getValue(5); });
  // The lookup key for the warrior comes from the row's own cell, so it can be any number the cell
  // text yields, with or without a matching row.
  eachRow(load<QXGridTemplate>(cells), [](QXGridTemplate& row) {
    (void)(row.row() + row.col());
    (void)row.getSurfaceElementTemplate();
    (void)row.getWarriorTemplate(row.npcValue);
  });
  (void)load<QXWarriorSkillTemplate>(cells);  // its endFill rewrites the description
  (void)load<QXPrincessSkillTemplate>(cells);
  (void)BossRandAwardTemplate::getAwardTemplate(1, 1);
  return 0;
}
