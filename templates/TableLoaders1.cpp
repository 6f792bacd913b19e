// The loaders of the resource-version tables and of the tables in part 1 of the base tables.
#include "templates/TableLoaderMakerDefinition.h"

QX_RESOURCE_VERSION_TABLES(QX_TABLES_MAKE_LOADER)
QX_BASE_TABLES_1(QX_TABLES_MAKE_LOADER)
