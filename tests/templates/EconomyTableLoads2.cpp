// Loads of the tables in part 2 of the base tables.
#include "tests/templates/EconomyTableLoads.h"

QX_ECONOMY_TABLE_LOADS(loadFromBaseTables2, QX_BASE_TABLES_2)
