// Economy table cells from outside: any cell text under the real headers must
// load (award strings included), and every getter that reads cells or looks
// into the other tables (costs, dates, lists, award lists) must answer
// without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/QXContext.h"
#include "templates/QXTemplateDataManager.h"
#include "tests/support/RowTable.h"

namespace {

// Row is deduced from the field, so a table cannot be loaded with another table's row type.
template <class Row>
void load(QXTemplateDataManager::Loader<Row>& field, const std::string& cells) {
  field = testsupport::loadRows<Row>(cells);
}

// The loader is const but its rows are not, which lets the task callback below take a mutable row
// while the others take const ones.
template <class Row, class Fn>
void eachRow(const QXTemplateDataManager::Loader<Row>& loader, Fn&& fn) {
  for (const auto& row : loader->getValues()) fn(*row);
}

// Stands in for the real formulas: it ignores the name and adds up the arguments, so 3 and 1 give
// 4 and no arguments give 0. The same input therefore gives the same result on each run.
double fakeFormula(std::string_view, const FormulaArgs& args) {
  double sum = 0;
  for (const auto& [key, value] : args) sum += value;
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string cells(reinterpret_cast<const char*>(data), size);
  QXContext context;
  QXContext::Scope scope(context);
  // Must follow the scope, so that the manager is set up in this input's own context.
  QXTemplateDataManager::init();
  QXTemplateDataManager& r = *QXTemplateDataManager::instance();

  // The same cells fill every table, so that ids in one find rows in another.
  load(r.localMessageLoader, cells);
  load(r.directoryVersionLoader, cells);
  load(r.tollgateLoader, cells);
  load(r.giftLoader, cells);
  load(r.lootLoader, cells);
  load(r.warriorLoader, cells);
  load(r.warriorPreferLoader, cells);
  load(r.itemSoulInfoTemplateLoader, cells);
  load(r.itemSundryInfoTemplateLoader, cells);
  load(r.cardsMappingLoader, cells);
  load(r.equipmentInfoLoader, cells);
  load(r.equipmentMakeLoader, cells);
  load(r.truthTreeLoader, cells);
  load(r.truthTreeRankLoader, cells);
  load(r.vowAwardTemplateLoader, cells);
  load(r.taskLoader, cells);
  load(r.taskLineLoader, cells);
  load(r.dailyActivityLoader, cells);
  load(r.dailyAwardLoader, cells);
  load(r.areanRewardLoader, cells);

  // Award texts get their formula and colours from this environment. One function serves both
  // colour lookups and answers any number with the same colour.
  GiftAwardEnv env;
  env.runFormula = fakeFormula;
  env.soulColor = env.gainColor = [](std::int32_t) { return std::optional<std::string>("#000000"); };
  eachRow(r.giftLoader, [&](const QXGiftTemplate& row) { (void)row.getAwardContent(env); });
  // A constant is passed instead of the current time, so a finding repeats whenever the input is
  // replayed.
  eachRow(r.warriorLoader, [](const QXWarriorTemplate& row) {
    (void)row.isActive(1.7e12);
    (void)row.qualityColor();
    (void)row.qualityChStr();
  });
  // Called on the class, not on a row, so it runs once per input: stars 0, 1 and 2, with the flag
  // true only for star 1.
  for (int star = 0; star < 3; ++star) (void)QXCardsMappingTemplate::getValue(star, star == 1);
  eachRow(r.equipmentInfoLoader, [](const QXEquipInfoTemp& row) { (void)row.typeString(); });
  eachRow(r.equipmentMakeLoader, [](const QXEquipMakeTemp& row) {
    (void)row.totalCost();
    // The levels come from here and not from the cells, so each row is asked about a negative
    // level, zero and a spread up to 100, whatever its own cells say.
    for (int level : {-1, 0, 1, 9, 19, 39, 99, 100}) {
      (void)row.getNextLvlPieceCount(level);
      (void)row.getNextLvlSilverCount(level);
    }
  });
  eachRow(r.truthTreeLoader, [](const QXTruthTreeTemplate& row) { (void)row.nodeProperty(); });
  eachRow(r.truthTreeRankLoader, [](const QXTreeRankTemplate& row) { (void)row.nodeProperties(); });
  eachRow(r.vowAwardTemplateLoader, [](const QXPoolVowAwardTemplate& row) { (void)row.itemQuality(); });
  eachRow(r.taskLoader, [](QXTaskTemplate& row) {
    (void)row.getObjective();
    (void)row.giftTemplate();
    (void)row.startDialogs();
  });
  eachRow(r.taskLineLoader, [](const QXTaskLineTemplate& row) { (void)row.contextArray(); });
  eachRow(r.dailyActivityLoader,
          [](const QXDailyActivityTemplate& row) { (void)row.getActStartTime(1.7e12); });
  // The formula is passed directly here, not through the award environment used for gifts.
  eachRow(r.dailyAwardLoader, [](const QXDailyAwardTemplate& row) { (void)row.giftTemplate(3, 1, fakeFormula); });
  // Passes the id instead of the row, so the static function has to find the reward by itself.
  eachRow(r.areanRewardLoader, [](const QXAreanRewardTemp& row) { (void)QXAreanRewardTemp::getRewardDesc(row.id); });
  return 0;
}
