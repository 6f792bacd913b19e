#pragma once
// Row classes whose typed form comes with their own tables' work. Until then
// their tables load as plain rows (every cell kept as text by column name).
#include "data/QXPlainTemplate.h"

