// Loads of the tables in part 4 of the base tables.
#include "tests/templates/EconomyTableLoads.h"

QX_ECONOMY_TABLE_LOADS(loadFromBaseTables4, QX_BASE_TABLES_4)
