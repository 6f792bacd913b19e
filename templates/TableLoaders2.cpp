// The loaders of the tables in part 2 of the base tables.
#include "templates/TableLoaderMakerDefinition.h"

QX_BASE_TABLES_2(QX_TABLES_MAKE_LOADER)
