// The rules of the wizard pages over a table's stored settings.
#include "project/tables/WizardPageRules.h"

#include <algorithm>

bool GridLayoutAllowsScrolling(int gridLayout) { return gridLayout == 0 || gridLayout == 3; }

void StoreListScrolling(TableInfo& table, bool scrollTicked, bool resizeTicked, int gridLayout) {
  const bool allowed = GridLayoutAllowsScrolling(gridLayout);
  table.SetListScroll(scrollTicked && allowed);
  table.SetResizeColumns(resizeTicked && allowed);
}

bool ShowsResizeColumnsTicked(TableInfo& table, int gridLayout) { return gridLayout != 1 && table.GetResizeColumns(); }

bool LeaveSqlQueryPage(TableInfo& table, const CString& editedSql, UINT limitRecords) {
  table.SetLimitRecords(limitRecords);
  if (table.GetSQL() == editedSql && table.GetQueryVerified()) return false;
  table.SetSQL(editedSql);
  table.SetQueryVerified(false);
  return true;
}

int GalleryModeToPosition(int galleryMode) { return galleryMode - 1; }

int PositionToGalleryMode(int position) { return position + 1; }

CString SelectOfferedField(const CString& stored, const std::vector<CString>& offered) {
  return std::find(offered.begin(), offered.end(), stored) != offered.end() ? stored : CString();
}
