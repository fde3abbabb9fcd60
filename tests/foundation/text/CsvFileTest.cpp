#include "foundation/text/CsvFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

std::vector<std::vector<CString>> RowsOf(const CCsvDocument& doc) {
  std::vector<std::vector<CString>> rows;
  for (int i = 0; i < doc.GetRowCount(); ++i) {
    std::vector<CString> fields;
    for (int k = 0; k < doc.GetRow(i)->GetFieldCount(); ++k) fields.push_back(doc.GetRow(i)->GetField(k));
    rows.push_back(fields);
  }
  return rows;
}

// What the label editor does with a file it imports.
std::vector<std::vector<CString>> Import(const std::filesystem::path& file) {
  const std::string bytes = ReadBytes(file);
  const CString text = DecodeCsvFile(CStringA(std::string_view(bytes)));
  CCsvDocument doc(ChooseCsvSeparators(text), u'"');
  doc.ParseText(text);
  return RowsOf(doc);
}

class CsvFileTest : public ::testing::Test {
 protected:
  void TearDown() override { ASSERT_TRUE(platform::SetAnsiCodePage(CP_UTF8)); }
  TempDir m_dir;
};

TEST_F(CsvFileTest, ExportedFileStartsWithAMarkAndImportsBackUnchanged) {
  EXPECT_EQ(GetCsvListSeparator(), u",");
  CCsvDocument doc(GetCsvListSeparator(), u'"');
  doc.AddRow({u"Table", u"Field", u"English", u"Deutsch"});
  doc.AddRow({u"orders", u"note", u"Say \"hi\"\nthen go", u"Sag \"Hallo\""});
  doc.AddRow({u"orders", u"price", u"Price, net", u"Preis; netto"});
  doc.AddRow({u"日本", u"\uFEFFmark", u"\"", u"x"});
  const auto file = m_dir / "labels.csv";
  const CStringA bytes = EncodeCsvFile(doc);
  WriteBytes(file, std::string(bytes.view()));

  const std::string written = ReadBytes(file);
  ASSERT_GE(written.size(), 3u);
  EXPECT_EQ(written.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(Import(file), RowsOf(doc));
}

TEST_F(CsvFileTest, FilesThatAreNotUtf8AreReadInTheAnsiCodePage) {
  ASSERT_TRUE(platform::SetAnsiCodePage(1252));
  const auto file = m_dir / "ansi.csv";
  WriteBytes(file, "Gr\xFC\xDF" "e;x\r\n\"a;b\";\x80\r\n");
  EXPECT_EQ(Import(file), (std::vector<std::vector<CString>>{{u"Grüße", u"x"}, {u"a;b", u"€"}}));
}

TEST_F(CsvFileTest, SeparatorIsChosenFromCharactersOutsideQuotes) {
  struct Case {
    const char16_t* text;
    const char16_t* separators;
  };
  const Case cases[] = {
      {u"a,b;c\td\n", u","},
      {u"a\tb;c\n", u"\t"},
      {u"a;b\n", u";"},
      {u"abc\n", u",\t;"},
      {u"", u",\t;"},
      // Written with semicolons: the comma stands inside a quoted field.
      {u"\"Price, net\";Preis\n", u";"},
      {u"\"a\tb\",c\n", u","},
      {u"\"a,b\"\t\"c;d\"\n", u"\t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8String(c.text));
    EXPECT_EQ(ChooseCsvSeparators(c.text), c.separators);
  }
}

TEST_F(CsvFileTest, SemicolonFileWithCommasInLabelsImports) {
  CCsvDocument doc(u";", u'"');
  doc.AddRow({u"orders", u"Price, net", u"Preis, netto"});
  doc.AddRow({u"items", u"Qty", u"Menge"});
  const auto file = m_dir / "semicolons.csv";
  WriteBytes(file, std::string(EncodeCsvFile(doc).view()));
  EXPECT_EQ(Import(file), RowsOf(doc));
}

}  // namespace
