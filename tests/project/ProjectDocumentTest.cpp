// A project text printed, read again and printed once more is the same text:
// a save followed by a reopen and a save changes nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "project/ProjectDocument.h"

namespace {

struct LayoutCase {
  const char* name;
  const char* body;       // what stands inside <project>
  const char* mustPrint;  // a piece the first print holds
};

const LayoutCase kCases[] = {
    {"a blank written as a reference beside elements", "<list>\n\t<v>a</v>\n&#32;</list>", "<list>\n\t\t<v>a</v>\n\t</list>"},
    {"tab and line feed references beside elements", "<list>&#9;&#10;<v>a</v>&#13;</list>", "<list>\n\t\t<v>a</v>\n\t</list>"},
    {"a reference blank between two elements", "<list><v>a</v>&#32;&#32;<v>b</v></list>", "\t\t<v>a</v>\n\t\t<v>b</v>"},
    {"a value of blanks alone stays", "<name>&#32;&#32;</name>", "<name>  </name>"},
    {"a value of plain blanks alone stays", "<name> </name>", "<name> </name>"},
    {"a blank value in CDATA beside an element stays", "<list><![CDATA[ ]]><v>a</v></list>", "<![CDATA[ ]]>"},
    {"text with letters beside elements stays", "<list>x<v>a</v></list>", "x"},
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class ProjectLayoutTest : public testing::TestWithParam<LayoutCase> {};

std::string PrintOf(const std::string& text) {
  project::ProjectDocument document;
  EXPECT_TRUE(document.LoadText(text)) << text;
  return document.GetXmlText();
}

TEST_P(ProjectLayoutTest, PrintingIsStableAcrossAReading) {
  const LayoutCase& c = GetParam();
  const std::string first = PrintOf(std::string("<project>") + c.body + "</project>");
  EXPECT_NE(first.find(c.mustPrint), std::string::npos) << first;
  EXPECT_EQ(PrintOf(first), first);

  // The compact copies read back to the same document.
  project::ProjectDocument document;
  ASSERT_TRUE(document.LoadText(first));
  EXPECT_EQ(PrintOf(project::PrintCompactText(document.GetDocument())), first);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProjectLayoutTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(ProjectLayoutTest, AValueOfBlanksThatElementsWereWrittenBesideIsDroppedBeforePrinting) {
  // An item read from an element that held only blanks, which then gets its
  // properties written: the blanks would be printed as layout and lost at
  // the next reading.
  project::ProjectDocument document;
  ASSERT_TRUE(document.LoadText("<project><list><v>\n\t\t\t\t</v></list></project>"));
  pugi::xml_node item = document.GetDocument().child("project").child("list").child("v");
  item.append_child("m_strName").text().set("a");
  project::DropLayoutWhitespace(document.GetDocument());
  const std::string printed = document.GetXmlText();
  EXPECT_NE(printed.find("<v>\n\t\t\t<m_strName>a</m_strName>\n\t\t</v>"), std::string::npos) << printed;
  EXPECT_EQ(PrintOf(printed), printed);
}

TEST(ProjectLayoutTest, AVeryDeepDocumentIsCleanedWithoutRecursion) {
  std::string text = "<project>";
  for (int i = 0; i < 20000; ++i) text += "<a>&#32;<b/>";
  for (int i = 0; i < 20000; ++i) text += "</a>";
  text += "</project>";
  project::ProjectDocument document;
  ASSERT_TRUE(document.LoadText(text));
  EXPECT_EQ(project::PrintCompactText(document.GetDocument()).find("> <"), std::string::npos);
}

}  // namespace
