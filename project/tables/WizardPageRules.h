// Rules that the wizard pages and small dialogs apply when they show or
// store one of a table's settings: the list page's scrolling and resizable
// columns against its grid layout, the SQL query page's check of an edited
// query, the gallery mode's option position and the owner fields offered by
// the advanced security settings.
#pragma once

#include <vector>

#include "project/tables/TableInfo.h"

// "Scroll table data" and "Resizeable table columns" are stored as set only
// for the grid layouts that can scroll and resize (0 and 3).
bool GridLayoutAllowsScrolling(int gridLayout);
void StoreListScrolling(TableInfo& table, bool scrollTicked, bool resizeTicked, int gridLayout);
// "Resizeable table columns" shows unticked under the vertical grid (1).
bool ShowsResizeColumnsTicked(TableInfo& table, int gridLayout);

// Leaving the SQL query page with its query tab current: the limit field is
// stored; an unchanged query that ran without error needs no check (false);
// otherwise the edited text becomes the table's query, which is no longer
// verified, and the caller checks it again (true).
bool LeaveSqlQueryPage(TableInfo& table, const CString& editedSql, UINT limitRecords);

// The gallery mode is shown as the position of the chosen option, one less
// than the stored value, and stored as the position plus one.
int GalleryModeToPosition(int galleryMode);
int PositionToGalleryMode(int position);

// The owner field the advanced security settings select when they open: the
// stored one when it is among the fields offered (exactly), else none.
CString SelectOfferedField(const CString& stored, const std::vector<CString>& offered);
