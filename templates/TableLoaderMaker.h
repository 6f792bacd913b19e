#pragma once
// Making one table's loader, by its registry field. Only declared here: the
// loaders of every table are made in the TableLoaders*.cpp files, each for
// its part of the table lists, so that the code made per row class is
// compiled in several files side by side (in one file it took a minute and
// 2 GB).
#include "templates/TxtLoadInfo.h"

namespace tables {

// Creates the loader of the registry field `Field` and stores it there.
template <auto Field>
void makeTableLoader(QXTemplateDataManager& registry, TableOrigin origin, TextLoaderBase::Callback onComplete,
                     TextLoaderBase::ErrorCallback onError);

}  // namespace tables
