#pragma once
// The one registry of all static tables: one loader field per table, each
// empty until that table's loader is created.
#include <memory>

#include "data/QXLocalMessage.h"
#include "data/QXTextLoader.h"
#include "templates/TableList.h"

class QXTemplateDataManager {
 public:
  // The registry of the current context; none until init().
  static QXTemplateDataManager* instance();
  // Creates the registry once; a second call keeps the first.
  static void init();

  template <class Row>
  using Loader = std::shared_ptr<QXTextLoader<Row>>;

  Loader<QXLocalMessage> localMessageLoader;
#define QX_TABLES_LOADER_FIELD(field, file, Row) Loader<Row> field;
  QX_RESOURCE_VERSION_TABLES(QX_TABLES_LOADER_FIELD)
  QX_BASE_TABLES(QX_TABLES_LOADER_FIELD)
#undef QX_TABLES_LOADER_FIELD
};
