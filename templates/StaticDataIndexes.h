#pragma once
// Secondary indexes of the tables that QXGlobalFunction looks up by another
// column than the key. Each is built from its table once, at the first lookup
// after the table loaded, and again only when the registry holds another
// loader or the loader's row count changed. They live in the context.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "templates/QXGameInstructTemplate.h"
#include "templates/QXPoolVowAwardTemplate.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTreeRankTemplate.h"
#include "templates/QXTruthTreeTemplate.h"
#include "templates/QXVIPTemplate.h"
#include "templates/QXWarriorSkinTemplate.h"

template <class Row, class Index>
class BuiltIndex {
 public:
  using Field = QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*;
  using Rows = std::vector<std::shared_ptr<Row>>;

  template <class Build>
  const Index& get(Field field, Build build) {
    QXTemplateDataManager* registry = QXTemplateDataManager::instance();
    const QXTemplateDataManager::Loader<Row> loader = registry != nullptr ? registry->*field : nullptr;
    const std::size_t rows = loader ? loader->getValueMap().size() : 0;
    // A destroyed loader reads back as null, so a new one at its address is seen.
    if (!built_ || loader != source_.lock() || rows != rows_) {
      index_ = Index{};
      if (loader) build(index_, loader->getValues());
      source_ = loader;
      rows_ = rows;
      built_ = true;
    }
    return index_;
  }

 private:
  std::weak_ptr<QXTextLoader<Row>> source_;
  std::size_t rows_ = 0;
  bool built_ = false;
  Index index_;
};

class StaticDataIndexes {
 public:
  // The indexes of the current context.
  static StaticDataIndexes& current();

  using SkinKey = std::pair<std::int32_t, std::int32_t>;  // warrior_id, type_size
  struct Skins {
    std::map<SkinKey, std::shared_ptr<QXWarriorSkinTemplate>> bySkin;  // first row in file order
    std::map<std::int32_t, std::vector<std::shared_ptr<QXWarriorSkinTemplate>>> byWarrior;
  };
  const Skins& skins();
  // VIP rows in ascending need_recharge (ties in file order).
  const std::vector<std::shared_ptr<QXVIPTemplate>>& vipByRecharge();
  const std::map<std::int32_t, std::shared_ptr<QXGameInstructTemplate>>& instructByType();
  // Leaves of each level in ascending index.
  const std::map<std::int32_t, std::vector<std::shared_ptr<QXTruthTreeTemplate>>>& leavesByLvl();
  const std::map<std::int32_t, std::shared_ptr<QXTreeRankTemplate>>& rankByLvl();
  using DropKey = std::pair<std::int32_t, std::int32_t>;  // drop_type, drop_id
  const std::map<DropKey, std::shared_ptr<QXPoolVowAwardTemplate>>& poolByDrop();

 private:
  BuiltIndex<QXWarriorSkinTemplate, Skins> skins_;
  BuiltIndex<QXVIPTemplate, std::vector<std::shared_ptr<QXVIPTemplate>>> vip_;
  BuiltIndex<QXGameInstructTemplate, std::map<std::int32_t, std::shared_ptr<QXGameInstructTemplate>>> instruct_;
  BuiltIndex<QXTruthTreeTemplate, std::map<std::int32_t, std::vector<std::shared_ptr<QXTruthTreeTemplate>>>> leaves_;
  BuiltIndex<QXTreeRankTemplate, std::map<std::int32_t, std::shared_ptr<QXTreeRankTemplate>>> ranks_;
  BuiltIndex<QXPoolVowAwardTemplate, std::map<DropKey, std::shared_ptr<QXPoolVowAwardTemplate>>> pool_;
};
