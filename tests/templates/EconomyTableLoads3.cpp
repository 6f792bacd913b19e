// Loads of the tables in part 3 of the base tables.
#include "tests/templates/EconomyTableLoads.h"

QX_ECONOMY_TABLE_LOADS(loadFromBaseTables3, QX_BASE_TABLES_3)
