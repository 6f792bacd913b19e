/*
 * Builds the secondary lookups over the registry's tables. Each method hands BuiltIndex::get a
 * table field and a lambda that fills a freshly emptied index, and get decides whether the lambda
 * has to run. The returned reference names the stored index itself, so iterators and element
 * references taken from it do not survive a rebuild.
 */
#include "templates/StaticDataIndexes.h"

#include <algorithm>

#include "core/QXContext.h"

StaticDataIndexes& StaticDataIndexes::current() { return QXContext::current().slot<StaticDataIndexes>(); }

const StaticDataIndexes::Skins& StaticDataIndexes::skins() {
  return skins_.get(&QXTemplateDataManager::warriorSkinLoader, [](Skins& index, const auto& rows) {
    for (const auto& row : rows) {
      // try_emplace leaves an existing key alone: of two rows for warrior 7 and size 1, the first
      // stays here, while byWarrior lists both.
      index.bySkin.try_emplace(SkinKey{row->warrior_id, row->type_size}, row);
      index.byWarrior[row->warrior_id].push_back(row);
    }
  });
}

const std::vector<std::shared_ptr<QXVIPTemplate>>& StaticDataIndexes::vipByRecharge() {
  return vip_.get(&QXTemplateDataManager::vipLoader, [](auto& index, const auto& rows) {
    index = rows;
    // Sorts the index's own copy; `rows` keeps its file order.
    std::stable_sort(index.begin(), index.end(),
                     [](const auto& a, const auto& b) { return a->need_recharge < b->need_recharge; });
  });
}

const std::map<std::int32_t, std::shared_ptr<QXGameInstructTemplate>>& StaticDataIndexes::instructByType() {
  return instruct_.get(&QXTemplateDataManager::gameInstructLoader, [](auto& index, const auto& rows) {
    // The first row of a type wins; later ones are ignored.
    for (const auto& row : rows) index.try_emplace(row->type, row);
  });
}

const std::map<std::int32_t, std::vector<std::shared_ptr<QXTruthTreeTemplate>>>& StaticDataIndexes::leavesByLvl() {
  return leaves_.get(&QXTemplateDataManager::truthTreeLoader, [](auto& index, const auto& rows) {
    for (const auto& row : rows) index[row->lvl].push_back(row);
    // Sorting waits until all leaves are grouped; leaves with equal index keep file order.
    for (auto& [lvl, leaves] : index)
      std::stable_sort(leaves.begin(), leaves.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
  });
}

const std::map<std::int32_t, std::shared_ptr<QXTreeRankTemplate>>& StaticDataIndexes::rankByLvl() {
  return ranks_.get(&QXTemplateDataManager::truthTreeRankLoader, [](auto& index, const auto& rows) {
    for (const auto& row : rows) index.try_emplace(row->lvl, row);
  });
}

const std::map<StaticDataIndexes::DropKey, std::shared_ptr<QXPoolVowAwardTemplate>>& StaticDataIndexes::poolByDrop() {
  return pool_.get(&QXTemplateDataManager::vowAwardTemplateLoader, [](auto& index, const auto& rows) {
    // Both numbers form the key, so drop_id 5 under drop types 1 and 2 gives two entries.
    for (const auto& row : rows) index.try_emplace(DropKey{row->drop_type, row->drop_id}, row);
  });
}
