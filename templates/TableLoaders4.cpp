// The loaders of the tables in part 4 of the base tables.
#include "templates/TableLoaderMakerDefinition.h"

QX_BASE_TABLES_4(QX_TABLES_MAKE_LOADER)
