// Lookups over a table's page tabs that other subsystems share.
#pragma once

#include "project/tables/TableInfo.h"

// The first tab whose id equals the layout entry's id exactly and whose kind
// is the one the entry's type stands for (layout 1, 2, 3: tab 0, 1, 2); the
// end for entries that are not tabs or find none.
project::PropertyContainerVector<FormFieldsTab>::Iterator FindLayoutTab(
    const project::PropertyContainerVector<FormFieldsTab>& tabs, const TabbedPageLayoutItem& entry);
