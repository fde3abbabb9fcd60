// The change set of a database synchronisation: counts and the report text.
#include "project/connections/DatabaseSyncChanges.h"

#include <gtest/gtest.h>

namespace {

const CString kDeletedHeading =
    u"Deleted tables (Deleted tables can be restored under 'Deleted tables' on 'Datasource tables' screen):\r\n";
const CString kChangedHeading = u"Modified tables (\"-\" means deleted field, \"+\" means new field):\r\n";

TEST(DatabaseSyncChangesTest, AnEmptyRecordReportsNothing) {
  DatabaseSyncChanges changes;
  EXPECT_TRUE(changes.IsEmpty());
  EXPECT_EQ(changes.GetReportText(), CString());
  changes.AddNewField(u"t", u"f");
  EXPECT_FALSE(changes.IsEmpty());
  changes.Clear();
  EXPECT_TRUE(changes.IsEmpty());
  EXPECT_EQ(changes.GetChangedTableCount(), 0);
}

TEST(DatabaseSyncChangesTest, ReportListsTablesAndFieldsInCodeUnitOrder) {
  DatabaseSyncChanges changes;
  changes.AddDeletedTable(u"orders");
  changes.AddDeletedTable(u"Archive");
  changes.AddDeletedTable(u"orders");
  changes.AddNewField(u"people", u"email");
  changes.AddNewField(u"people", u"Email");
  changes.AddNewField(u"people", u"email");
  changes.AddDeletedField(u"people", u"fax");
  changes.AddNewField(u"Goods", u"weight");

  EXPECT_EQ(changes.GetDeletedTableCount(), 2);
  EXPECT_EQ(changes.GetChangedTableCount(), 2);
  EXPECT_EQ(changes.GetDeletedFieldCount(), 1);
  EXPECT_EQ(changes.GetNewFieldCount(), 3);
  EXPECT_EQ(changes.GetReportText(), kDeletedHeading +
                                         u"\t\u25CF Archive\n\t\u25CF orders\n\r\n" + kChangedHeading +
                                         u"\t\u25CF Goods:\n\t\t + weight\n"
                                         u"\t\u25CF people:\n\t\t - fax\n\t\t + Email\n\t\t + email");
}

TEST(DatabaseSyncChangesTest, EachBlockAppearsOnlyWithItsList) {
  DatabaseSyncChanges deletedOnly;
  deletedOnly.AddDeletedTable(u"gone");
  EXPECT_EQ(deletedOnly.GetReportText(), kDeletedHeading + u"\t\u25CF gone");

  DatabaseSyncChanges changedOnly;
  changedOnly.AddDeletedField(u"t", u"old");
  EXPECT_EQ(changedOnly.GetReportText(), kChangedHeading + u"\t\u25CF t:\n\t\t - old");
}

}  // namespace
