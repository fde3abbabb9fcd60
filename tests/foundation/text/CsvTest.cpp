#include "foundation/text/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<CString>;

Fields FieldsOf(const CCsvRow& row) {
  Fields f;
  for (int i = 0; i < row.GetFieldCount(); ++i) f.push_back(row.GetField(i));
  return f;
}

std::vector<Fields> RowsOf(const CCsvDocument& doc) {
  std::vector<Fields> rows;
  for (int i = 0; i < doc.GetRowCount(); ++i) rows.push_back(FieldsOf(*doc.GetRow(i)));
  return rows;
}

Fields ParseLine(const CString& separators, char16_t quote, const CString& line) {
  CCsvDocument doc(separators, quote);
  return FieldsOf(CCsvRow(doc, line));
}

TEST(CsvTest, FormatLineQuotesWhatNeedsItAndParseLineReadsItBack) {
  // The apostrophe is the quote character here.
  CCsvDocument doc(u",", u'\'');
  doc.AddRow({u"a", u"b c", u"say 'hi'", u""});
  EXPECT_EQ(doc.GetRow(0)->FormatLine(), u"a,'b c','say ''hi''',");
  // The empty last field is not produced.
  EXPECT_EQ(ParseLine(u",", u'\'', u"a,'b c','say ''hi''',"), (Fields{u"a", u"b c", u"say 'hi'"}));
  // Semicolons and spaces are quoted even when the separator is a comma.
  doc.AddRow({u"x;y", u"p q", u"plain", u"t\tu"});
  EXPECT_EQ(doc.GetRow(1)->FormatLine(), u"'x;y','p q',plain,t\tu");
}

TEST(CsvTest, ParseLineSplitsFields) {
  struct Case {
    const char16_t* separators;
    const char16_t* line;
    Fields fields;
  };
  const std::vector<Case> cases = {
      {u",", u"x,,y", {u"x", u"", u"y"}},
      {u";", u"'1,5';2", {u"1,5", u"2"}},
      {u",", u"a,b,", {u"a", u"b"}},
      {u",", u",a", {u"", u"a"}},
      {u",", u"", {}},
      {u",", u"it's,x", {u"it's", u"x"}},             // a quote inside an unquoted field
      {u",\t;", u"a;b\tc,d", {u"a", u"b", u"c", u"d"}},  // every separator character separates
      {u",", u"'a\nb',c", {u"a\nb", u"c"}},
      {u",", u"'unclosed,x", {u"unclosed,x"}},
      // An empty quoted field, and fields that start or end with a quote.
      {u",", u"'',x", {u"", u"x"}},
      {u",", u"'''',x", {u"'", u"x"}},
      {u",", u"'''a',x", {u"'a", u"x"}},
      {u",", u"x,'a'''", {u"x", u"a'"}},
      {u",", u"x,''", {u"x", u""}},
      // A line that ends in a doubled quote keeps its last field.
      {u",", u"x,ab''", {u"x", u"ab'"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.line));
    EXPECT_EQ(ParseLine(c.separators, u'\'', c.line), c.fields);
  }
}

TEST(CsvTest, ParseTextSplitsLinesOutsideQuotes) {
  struct Case {
    const char16_t* text;
    std::vector<Fields> rows;
  };
  const std::vector<Case> cases = {
      {u"a,b\nc,d\n", {{u"a", u"b"}, {u"c", u"d"}}},
      {u"a,b\r\nc,d\r\n", {{u"a", u"b"}, {u"c", u"d"}}},
      // A last line without a line feed is read; a final line feed adds no row.
      {u"a,b", {{u"a", u"b"}}},
      {u"a,b\nc", {{u"a", u"b"}, {u"c"}}},
      {u"a,b\r", {{u"a", u"b"}}},
      {u"a\n\r", {{u"a"}}},
      {u"", {}},
      {u"\n", {{}}},
      {u"a\n\nb\n", {{u"a"}, {}, {u"b"}}},
      {u"\"x\ny\",z\nw\n", {{u"x\ny", u"z"}, {u"w"}}},
      {u"\"x\r\ny\",z\r\n", {{u"x\r\ny", u"z"}}},
      {u"\"open\nnever closed", {{u"open\nnever closed"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.text));
    CCsvDocument doc(u",", u'"');
    EXPECT_TRUE(doc.ParseText(c.text));
    EXPECT_EQ(RowsOf(doc), c.rows);
  }
  // Parsing replaces the rows.
  CCsvDocument doc(u",", u'"');
  doc.ParseText(u"1\n2\n");
  doc.ParseText(u"3\n");
  EXPECT_EQ(RowsOf(doc), (std::vector<Fields>{{u"3"}}));
}

TEST(CsvTest, AwkwardFieldsSurviveWritingAndReading) {
  const Fields awkward = {u"\"",      u"\"\"",    u"\"a",   u"a\"",    u"a\"\"b", u"",        u",",
                          u"a,b",     u"\n",      u"a\nb",  u"a\r\nb", u" ",      u";",       u"\t",
                          u"x,\"y\"", u"é日😀", u"\"\n\"", u" lead",  u"trail ", u"\"\",\"\""};
  for (const char16_t* separators : {u",", u";", u"\t", u",\t;"}) {
    SCOPED_TRACE(ToUtf8String(separators));
    CCsvDocument doc(separators, u'"');
    // Each awkward field first, in the middle and last (an empty last field is
    // not produced, so every row ends with a plain one).
    for (const auto& f : awkward) {
      doc.AddRow({f, u"end"});
      doc.AddRow({u"start", f, u"end"});
    }
    doc.AddRow(awkward);
    doc.GetRow(doc.GetRowCount() - 1)->AddField(u"end");
    const std::vector<Fields> written = RowsOf(doc);

    CCsvDocument back(separators, u'"');
    back.ParseText(doc.ToText());
    EXPECT_EQ(RowsOf(back), written);
  }
}

// Reading drops carriage returns at the ends of a line, so a field that begins
// or ends with one must be written in quotes to come back whole.
TEST(CsvTest, CarriageReturnsAtTheEndsOfALineSurviveWritingAndReading) {
  const Fields fields = {u"\r", u"a\r", u"\ra", u"\r\r", u"a\rb"};
  for (const char16_t* separators : {u",", u";", u",\t;"}) {
    SCOPED_TRACE(ToUtf8String(separators));
    CCsvDocument doc(separators, u'"');
    for (const auto& f : fields) {
      doc.AddRow({f});
      doc.AddRow({f, u"end"});
      doc.AddRow({u"start", f});
    }
    CCsvDocument back(separators, u'"');
    back.ParseText(doc.ToText());
    EXPECT_EQ(RowsOf(back), RowsOf(doc));
  }
}

TEST(CsvTest, DocumentAccessors) {
  CCsvDocument doc(u"\t", u'"');
  EXPECT_EQ(doc.GetSpecialChars(), u" ,;\n\t\"");
  doc.AddRow({u"a", u"b"});
  doc.AddRow({});
  EXPECT_EQ(doc.GetRowCount(), 2);
  EXPECT_EQ(doc.GetRow(2), nullptr);
  EXPECT_EQ(doc.GetRow(-1), nullptr);
  EXPECT_EQ(doc.GetRow(0)->GetField(5), u"");
  EXPECT_EQ(doc.ToText(), u"a\tb\n\n");
}

}  // namespace
