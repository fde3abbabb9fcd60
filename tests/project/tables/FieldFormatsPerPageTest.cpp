// Which format entry serves a page, splitting the shared entries into one
// per page and merging them back, single-page entries and the box size.
#include <gtest/gtest.h>

#include "project/tables/Field.h"
#include "project/tables/PageTypes.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::LoadDocument;

std::string Keys(CField::EditFormats list) {
  std::string keys;
  for (auto it = list.Begin(); it.IsValid(); it.Next()) keys += ToUtf8String(it.Get()->GetPage()) + " ";
  return keys;
}
std::string Keys(CField::ViewFormats list) {
  std::string keys;
  for (auto it = list.Begin(); it.IsValid(); it.Next()) keys += ToUtf8String(it.Get()->GetPage()) + " ";
  return keys;
}

std::string Pairs(CEditFormatObj* format) {
  std::string text;
  auto pairs = format->GetLookup().GetAutocompletionPairs();
  for (auto it = pairs.Begin(); it.IsValid(); it.Next()) {
    text += ToUtf8String(it.Get()->GetMasterField()) + "=" + ToUtf8String(it.Get()->GetLookupField()) + " ";
  }
  return text;
}

std::string Entries(const char* tag, std::initializer_list<const char*> keys) {
  std::string text = std::string("<") + tag + ">";
  for (const char* key : keys) text += std::string("<v><m_page>") + key + "</m_page></v>";
  return text + "</" + tag + ">";
}

TEST(FieldFormatsPerPageTest, TheSharedEntryAndThePagesEntry) {
  struct Case {
    std::initializer_list<const char*> edits;
    std::initializer_list<const char*> views;
    const char* sharedEdit;
    const char* sharedView;
  } cases[] = {
      {{"add", "search"}, {"list", "report"}, "search", "report"},
      {{"search", "edit"}, {"view", "chart", "report"}, "edit", "chart"},
      {{"add", "view"}, {"list", "print"}, "add", "list"},
      {{}, {}, "", ""},
  };
  for (const Case& c : cases) {
    auto document = LoadDocument("<r><v><m_bSeparateEditAndView>1</m_bSeparateEditAndView>" +
                                 Entries("m_editFormats", c.edits) + Entries("m_viewFormats", c.views) + "</v></r>");
    CField field(At(*document, "r/v"), nullptr);
    auto edit = field.GetCommonEditFormat();
    auto view = field.GetCommonViewFormat();
    EXPECT_EQ(edit.IsValid() ? ToUtf8String(edit.Get()->GetPage()) : "", c.sharedEdit);
    EXPECT_EQ(view.IsValid() ? ToUtf8String(view.Get()->GetPage()) : "", c.sharedView);
  }

  auto document = LoadDocument("<r><v><m_bSeparateEditAndView>1</m_bSeparateEditAndView>" +
                               Entries("m_editFormats", {"add", "search"}) +
                               Entries("m_viewFormats", {"list", "report"}) + "</v></r>");
  CField field(At(*document, "r/v"), nullptr);
  EXPECT_EQ(field.GetEditFormat(9).Get()->GetPage(), CString(u"add"));
  EXPECT_EQ(field.GetEditFormat(10).Get()->GetPage(), CString(u"search"));
  EXPECT_EQ(field.GetViewFormat(11).Get()->GetPage(), CString(u"list"));
  field.SetBool(CField::Key::m_bSeparateEditAndView, false);
  EXPECT_EQ(field.GetEditFormat(9).Get()->GetPage(), CString(u"search"));
  EXPECT_EQ(field.GetViewFormat(11).Get()->GetPage(), CString(u"report"));
}

const char* const kLookupField =
    "<r><v><m_editFormats><v><m_page>edit</m_page><m_strEditFormat>Lookup wizard</m_strEditFormat>"
    "<m_pLookupObj><m_nLookupType>1</m_nLookupType><m_strTable>customers</m_strTable>"
    "<m_bAutofillEdit>0</m_bAutofillEdit><m_arrLookupAutocompletionPairs>"
    "<v><m_strMasterField>city</m_strMasterField><m_strLookupField>town</m_strLookupField></v>"
    "<v><m_strMasterField>zip</m_strMasterField><m_strLookupField>postcode</m_strLookupField></v>"
    "</m_arrLookupAutocompletionPairs></m_pLookupObj></v></m_editFormats>"
    "<m_viewFormats><v><m_page>view</m_page><m_strViewFormat>Number</m_strViewFormat></v></m_viewFormats></v></r>";

TEST(FieldFormatsPerPageTest, SplittingAndMergingAutocompletionRoundTrips) {
  struct Case {
    const char* what;
    bool autofillEdit;
    std::vector<int> pages;
    const char* addPairs;
    const char* editPairs;
    const char* searchPairs;
    bool mergedAutofill;
  } cases[] = {
      {"autofill on edit off", false, {9, 10, 16, 11, 12, 17}, "city=town zip=postcode ", "", "", false},
      {"autofill on edit on", true, {9, 10, 16, 11, 12, 17}, "city=town zip=postcode ", "city=town zip=postcode ", "",
       true},
      // The add page comes last: its copy still starts from the shared entry's pairs.
      {"the add page after the edit page", false, {10, 16, 9}, "city=town zip=postcode ", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto document = LoadDocument(kLookupField);
    CField field(At(*document, "r/v"), nullptr);
    field.GetCommonEditFormat().Get()->GetLookup().SetBool(CLookupObj::Key::m_bAutofillEdit, c.autofillEdit);
    field.SetBool(CField::Key::m_bSeparateEditAndView, true);
    field.SplitFormatsByPages(c.pages);
    auto edits = field.GetEditFormats();
    EXPECT_EQ(edits.Count(), 3);
    EXPECT_EQ(Pairs(edits.Find(u"add").Get()), c.addPairs);
    EXPECT_EQ(Pairs(edits.Find(u"edit").Get()), c.editPairs);
    EXPECT_EQ(Pairs(edits.Find(u"search").Get()), c.searchPairs);
    if (c.pages.size() > 3) {
      EXPECT_EQ(Keys(field.GetViewFormats()), "view list print ");
    }

    field.MergeFormats();
    field.SetBool(CField::Key::m_bSeparateEditAndView, false);
    EXPECT_EQ(Keys(field.GetEditFormats()), "edit ");
    EXPECT_EQ(Keys(field.GetViewFormats()), "view ");
    auto shared = field.GetCommonEditFormat();
    CEditFormatObj* merged = shared.Get();
    EXPECT_EQ(Pairs(merged), "city=town zip=postcode ");
    EXPECT_EQ(merged->GetLookup().GetBool(CLookupObj::Key::m_bAutofillEdit), c.mergedAutofill);
  }
}

TEST(FieldFormatsPerPageTest, SplittingKeepsEntriesThatAlreadyExist) {
  auto document = LoadDocument(
      "<r><v><m_editFormats><v><m_page>edit</m_page><m_nSize>10</m_nSize></v>"
      "<v><m_page>search</m_page><m_nSize>99</m_nSize></v></m_editFormats>"
      "<m_viewFormats><v><m_page>view</m_page></v></m_viewFormats></v></r>");
  CField field(At(*document, "r/v"), nullptr);
  field.SplitFormatsByPages({9, 16, 3, 34});
  auto edits = field.GetEditFormats();
  EXPECT_EQ(Keys(edits), "edit search add register ");
  EXPECT_EQ(edits.Find(u"search").Get()->GetInt(CEditFormatObj::Key::m_nSize), 99);
  EXPECT_EQ(edits.Find(u"register").Get()->GetInt(CEditFormatObj::Key::m_nSize), 10);
  EXPECT_EQ(Keys(field.GetViewFormats()), "view ");
}

TEST(FieldFormatsPerPageTest, OnePagesOwnEntryComesAndGoes) {
  auto document = LoadDocument(kLookupField);
  CField field(At(*document, "r/v"), nullptr);
  field.SetOwnViewFormat(u"print", true);
  field.SetOwnViewFormat(u"print", true);
  EXPECT_EQ(Keys(field.GetViewFormats()), "view print ");
  EXPECT_EQ(field.GetViewFormats().Find(u"print").Get()->GetViewFormat(), CString(u"Number"));
  field.SetOwnViewFormat(u"print", false);
  EXPECT_EQ(Keys(field.GetViewFormats()), "view ");
  field.SetOwnEditFormat(u"add", true);
  EXPECT_EQ(Keys(field.GetEditFormats()), "edit add ");

  // Replacing a page's entry with itself keeps it, under its key, once.
  field.ReplaceEditFormat(9, field.GetEditFormats().Find(u"add"));
  EXPECT_EQ(Keys(field.GetEditFormats()), "edit add ");

  auto source = LoadDocument("<r><v><m_page>edit</m_page><m_strEditFormat>Date</m_strEditFormat></v></r>");
  CField::EditFormats sources(At(*source, "r"), CEditFormatObj::Key::m_page, nullptr);
  field.ReplaceEditFormat(16, sources.Begin());
  EXPECT_EQ(Keys(field.GetEditFormats()), "edit add search ");
  EXPECT_EQ(field.GetEditFormats().Find(u"search").Get()->GetEditFormat(), CString(u"Date"));
  field.ReplaceEditFormat(9, sources.Begin());
  EXPECT_EQ(Keys(field.GetEditFormats()), "edit search add ");
}

TEST(FieldFormatsPerPageTest, TheBoxOfAFieldOnAPage) {
  struct Case {
    const char* view;
    const char* edit;
    SIZE size;
  } cases[] = {
      {"<m_strViewFormat>Database Image</m_strViewFormat><m_nImageWidth>0</m_nImageWidth><m_nImageHeight>300</m_nImageHeight>",
       "Text field", {450, 300}},
      {"<m_strViewFormat>File-based Image</m_strViewFormat><m_nImageWidth>0</m_nImageWidth><m_nImageHeight>0</m_nImageHeight>",
       "Text field", {457, 304}},
      {"<m_strViewFormat>Database Image</m_strViewFormat><m_nImageWidth>301</m_nImageWidth><m_nImageHeight>0</m_nImageHeight>",
       "Text field", {301, 200}},
      {"<m_strViewFormat>Database Image</m_strViewFormat><m_nFFWidth>80</m_nFFWidth><m_nFFHeight>20</m_nFFHeight>",
       "Text field", {80, 20}},
      {"<m_strViewFormat>Database image</m_strViewFormat>", "Text field", {240, 12}},
      {"<m_nFFWidth>80</m_nFFWidth>", "Text area", {240, 24}},
  };
  for (const Case& c : cases) {
    auto document = LoadDocument(std::string("<r><v><m_viewFormats><v><m_page>view</m_page>") + c.view +
                                 "</v></m_viewFormats><m_editFormats><v><m_page>edit</m_page><m_strEditFormat>" +
                                 c.edit + "</m_strEditFormat></v></m_editFormats></v></r>");
    CField field(At(*document, "r/v"), nullptr);
    SIZE size = field.GetEditorBoxSize(12);
    EXPECT_EQ(size.cx, c.size.cx) << c.view;
    EXPECT_EQ(size.cy, c.size.cy) << c.view;
  }

  auto document = LoadDocument(
      "<r><v><m_viewFormats><v><m_page>view</m_page><m_strViewFormat>Database Image</m_strViewFormat>"
      "<m_nImageWidth>10</m_nImageWidth><m_nImageHeight>-1</m_nImageHeight></v></m_viewFormats></v></r>");
  CField field(At(*document, "r/v"), nullptr);
  field.SetEditorBoxSize(12, 320, 200);
  auto shared = field.GetCommonViewFormat();
  CListFormatObj* view = shared.Get();
  EXPECT_EQ(view->GetInt(CListFormatObj::Key::m_nFFWidth), 320);
  EXPECT_EQ(view->GetInt(CListFormatObj::Key::m_nImageWidth), 320);
  EXPECT_EQ(view->GetInt(CListFormatObj::Key::m_nImageHeight), -1);
}

TEST(FieldFormatsPerPageTest, PageTypeKeysAndKinds) {
  EXPECT_EQ(project::PageTypeToKey(11), CString(u"list"));
  EXPECT_EQ(project::PageTypeToKey(19), CString(u"rprint"));
  EXPECT_EQ(project::PageTypeToKey(38), CString(u"dashboard"));
  EXPECT_EQ(project::PageTypeToKey(0), CString());
  EXPECT_EQ(project::PageTypeToKey(39), CString());
  for (int type = 1; type <= 38; ++type) EXPECT_EQ(project::PageKeyToPageType(project::PageTypeToKey(type)), type);
  EXPECT_EQ(project::PageKeyToPageType(u"LIST"), 0);
  EXPECT_EQ(project::GetPageTypeCategory(16), 0);
  EXPECT_EQ(project::GetPageTypeCategory(37), 1);
  EXPECT_EQ(project::GetPageTypeCategory(3), 2);
  EXPECT_EQ(project::GetPageTypeCategory(34), 4);
  EXPECT_EQ(project::GetPageTypeCategory(21), 5);
}

}  // namespace
