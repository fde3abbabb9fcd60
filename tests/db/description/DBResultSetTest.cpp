// Result sets: access that never fails on a bad index where the callers rely
// on it, access that does where they must not, and the XML form.
#include "db/description/DBResultSet.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

DBRecord Row(std::initializer_list<const char16_t*> cells) {
  DBRecord row;
  for (const char16_t* cell : cells) row.Add(cell ? DBField(cell) : DBField::Null());
  return row;
}

DBResultSet People() {
  DBResultSet result;
  result.names = {u"id", u"Name", u"name"};
  result.types = {3, 202, 200};
  result.AddRow(Row({u"1", u"Ann", u"a"}));
  result.AddRow(Row({u"2", nullptr, u""}));
  result.AddRow(Row({u"3"}));  // shorter than the column list
  return result;
}

TEST(DBResultSetTest, ValuesByIndexAndName) {
  DBResultSet result = People();
  EXPECT_EQ(result.GetRowCount(), 3);
  EXPECT_EQ(result.GetValue(0, 1), CString(u"Ann"));
  EXPECT_EQ(result.GetValue(1, 1), CString());  // null
  EXPECT_TRUE(result.IsNull(1, 1));
  EXPECT_FALSE(result.IsNull(1, 2));
  for (auto [row, column] : {std::pair{5, 0}, {-1, 0}, {0, 3}, {0, -1}, {2, 1}}) {
    EXPECT_EQ(result.GetValue(row, column), CString()) << row << "," << column;
  }
  EXPECT_EQ(result.ColumnIndex(u"name"), 2);
  EXPECT_EQ(result.ColumnIndexNoCase(u"NAME"), 1);
  EXPECT_EQ(result.ColumnIndex(u"NAME"), -1);
  EXPECT_EQ(result.GetValueByName(0, u"name"), CString(u"a"));
  EXPECT_EQ(result.GetValueByNameNoCase(0, u"NAME"), CString(u"Ann"));
  EXPECT_EQ(result.GetValueByName(0, u"missing"), CString());

  EXPECT_THROW(result.GetRow(3), std::invalid_argument);
  EXPECT_THROW(result.GetRow(-1), std::invalid_argument);
  EXPECT_THROW(result.GetRow(2).GetField(1), std::invalid_argument);
  EXPECT_EQ(result.GetRow(0).GetField(2).GetValue(), CString(u"a"));
}

TEST(DBResultSetTest, ColumnValuesStopAtAShortRow) {
  DBResultSet result = People();
  std::vector<CString> ids{u"stale"};
  EXPECT_TRUE(result.GetColumnValues(0, ids));
  EXPECT_EQ(ids, (std::vector<CString>{u"1", u"2", u"3"}));

  std::vector<CString> names;
  EXPECT_FALSE(result.GetColumnValues(1, names));
  EXPECT_EQ(names, (std::vector<CString>{u"Ann", u""}));

  CStringArray array;
  array.Add(u"stale");
  EXPECT_FALSE(result.GetColumnValuesByName(u"Name", array));
  ASSERT_EQ(array.GetSize(), 2);
  EXPECT_EQ(array[0], CString(u"Ann"));

  std::vector<CString> untouched{u"kept"};
  EXPECT_FALSE(result.GetColumnValuesByName(u"NAME", untouched));
  EXPECT_EQ(untouched, std::vector<CString>{u"kept"});

  result.Clear();
  EXPECT_EQ(result, DBResultSet());
}

TEST(DBResultSetTest, CellsComeBackFromTheXmlFormExactly) {
  DBResultSet result;
  result.names = {u"v", u"", u"w"};
  result.types = {202, -1, 205};
  const char16_t* tricky[] = {u"a & b < c > d ' e \" f", u"&amp;", u"&lt;", u"&amp;lt;", u"&", u"&bogus;",
                              u"", u"\u00e9\u4e2d"};
  for (const char16_t* value : tricky) result.AddRow(Row({value, nullptr, u"x"}));
  result.AddRow(DBRecord());

  pugi::xml_document written;
  result.WriteXml(written.append_child("rs"));
  std::ostringstream text;
  written.save(text);
  pugi::xml_document read;
  ASSERT_TRUE(read.load_string(text.str().c_str()));
  DBResultSet back;
  back.ReadXml(read.child("rs"));
  EXPECT_EQ(back, result);
  // The written text escapes once more on top of the document's own escaping.
  EXPECT_STREQ(written.child("rs").child("data").first_child().first_child().text().get(),
               "a &amp; b &lt; c &gt; d &apos; e &quot; f");
}

TEST(DBResultSetTest, ReadingAppendsAndTakesNullInAnyCase) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<rs><names><colname>a</colname><x/></names><types><coltype>7</coltype><t>z</t></types>"
                              "<data><record><null/><value>1</value><anything>&amp;lt;</anything></record></data></rs>"));
  DBResultSet result = People();
  result.ReadXml(doc.child("rs"));
  EXPECT_EQ(result.names, (std::vector<CString>{u"id", u"Name", u"name", u"a", u""}));
  EXPECT_EQ(result.types, (std::vector<int>{3, 202, 200, 7, 0}));
  ASSERT_EQ(result.GetRowCount(), 4);
  EXPECT_TRUE(result.IsNull(3, 0));
  EXPECT_EQ(result.GetValue(3, 1), CString(u"1"));
  EXPECT_EQ(result.GetValue(3, 2), CString(u"<"));

  DBResultSet empty;
  empty.ReadXml(doc.child("missing"));
  EXPECT_EQ(empty, DBResultSet());
}

}  // namespace
