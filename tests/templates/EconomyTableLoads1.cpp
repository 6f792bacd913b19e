// Loads of the tables in part 1 of the base tables.
#include "tests/templates/EconomyTableLoads.h"

QX_ECONOMY_TABLE_LOADS(loadFromBaseTables1, QX_BASE_TABLES_1)
