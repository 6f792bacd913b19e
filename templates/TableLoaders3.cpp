// The loaders of the tables in part 3 of the base tables.
#include "templates/TableLoaderMakerDefinition.h"

QX_BASE_TABLES_3(QX_TABLES_MAKE_LOADER)
