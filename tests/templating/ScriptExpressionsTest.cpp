// Variable paths and expressions, the context variables of each kind of file,
// macros, includes and bricks, against the fixture project.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/text/Crc32.h"
#include "templating/ScriptProc.h"
#include "tests/templating/TemplateInstallation.h"

namespace {

using ScriptExpressionsTest = templatetests::ProcessorTest;

struct Case {
  const char16_t* text;
  const char16_t* expected;
};

TEST_F(ScriptExpressionsTest, PathsLiteralsAndSteps) {
  const Case cases[] = {
      {u"[####]", u"[]"},
      {u"[##\"\"##]", u"[]"},
      {u"[##-12##]", u"[-12]"},
      {u"[## 42##]", u"[42]"},
      {u"[##@BUILDER.tables{\"orders\"}.arrFieldObj.len##]", u"[3]"},
      {u"[##@BUILDER.tables{\"orders\"}.strDataSourceTable.len##]", u"[6]"},
      {u"[##@BUILDER.tables{\"nothing\"}.len##]", u"[0]"},
      {u"[##@BUILDER.tables{\"orders\"}.m_strDataSourceTable##"
       u"##@BUILDER.tables{\"orders\"}.strDataSourceTable##"
       u"##@BUILDER.tables{\"orders\"}.STRDATASOURCETABLE##]",
       u"[ordersordersorders]"},
      {u"[##@version.len##]", u"[10.3]"},
      {u"[##@BUILDER.tables{\"orders\"}.arrFieldObj[strName==\"Total\"].nDataType##]", u"[6]"},
      {u"[##@BUILDER.tables{\"orders\"}.arrFieldObj[strName==\"None\"].nDataType##]", u"[]"},
      {u"[##@BUILDER.tables{\"orders\"}.arrFieldObj[strName==\"None\"].len##]", u"[0]"},
      {u"[##@BUILDER.tables{\"orders\"}.arrFieldObj[nDataType>5].len##]", u"[2]"},
      {u"[##@BUILDER.m_arrConnections{\"conn1\"}.empty##/##@BUILDER.arrConnections{\"other\"}.empty##]", u"[0/1]"},
      {u"[##iif(1, \"yes\", \"no\")##/##iif(0, \"yes\", \"no\")##]", u"[yes/no]"},
      {u"[##iif(1, @BUILDER.tables{\"users\"}, @BUILDER).strShortTableName##]", u"[users]"},
      {u"[##iif(\"a,b\"==\"a,b\", \"same\", \"other\")##]", u"[same]"},
      {u"[##MenuNodes.v.m_strTitle##]", u"[Home]"},
      {u"[##check(\"1 == 1\")##/##check(\"\")##/##check(\"2 < 1\")##]", u"[1/1/0]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.text), CString(c.expected)) << ToUtf8String(c.text);
}

TEST_F(ScriptExpressionsTest, ConditionsCompareTextsAndNumbers) {
  const Case cases[] = {
      {u"##if \"abc\" == \"abc\"##eq##else##ne##endif##", u"eq"},
      {u"##if \"abc\" == \"abd\"##eq##else##ne##endif##", u"ne"},
      {u"##set @five = \"5\"####if @five == 5##eq##endif##", u"eq"},
      {u"##if @BUILDER.m_strLoginTable == \"users\"##login##endif##", u"login"},
      {u"##if @BUILDER.m_strNothingHere.len == 0##x##endif##", u""},
      {u"##set @e = \"\"####if @e == 0##empty is zero##endif##", u"empty is zero"},
  };
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(Expand(c.text), CString(c.expected)) << ToUtf8String(c.text);
    } catch (const CScriptProcException& e) {
      EXPECT_NE(e.GetMessage().Find(u"m_strNothingHere"), -1) << ToUtf8String(e.GetMessage());
    }
  }
}

TEST_F(ScriptExpressionsTest, FailingPathsNameWhatIsMissing) {
  const Case cases[] = {
      {u"##@nobody.x##", u"t.htm(1) - Unknown context @nobody"},
      {u"##@BUILDER.noSuchMember##", u"t.htm(1) - Couldn't find element noSuchMember"},
      {u"##@BUILDER.m_strProjectName[1]##", u"t.htm(1) - m_strProjectName is not an array"},
      {u"##iif(1, 2)##", u"t.htm(1) - Wrong number of parameters in IIF call"},
      {u"##\"a##", u"t.htm(1) - Couldn't find element \"a"},
      {u"##42 ##", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), CString(c.expected)) << ToUtf8String(c.text);
  // "42 " as a word is trimmed by the directive; as a path it is a member name.
  ScriptValue value;
  EXPECT_THROW(proc->EvaluateExpression(u"42 ", project.Builder(), value), CScriptProcException);
}

TEST_F(ScriptExpressionsTest, AChildNamedVHidesLaterSiblingsFromMemberLookup) {
  auto document = std::make_shared<project::ProjectDocument>();
  ASSERT_TRUE(document->LoadText("<root><a>1</a><v>2</v><b>3</b></root>"));
  ScriptValue value;
  const pugi::xml_node root = document->GetDocument().first_child();
  ASSERT_TRUE(proc->EvaluateExpression(u"a", root, value));
  EXPECT_EQ(value.GetText(), CString(u"1"));
  EXPECT_THROW(proc->EvaluateExpression(u"b", root, value), CScriptProcException);
}

TEST_F(ScriptExpressionsTest, ContextVariablesOfEveryKind) {
  const struct {
    const char16_t* key;
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"", u"##@tablemode##/##exists(@TABLE)##", u"0/0"},
      {u"orders", u"##@TABLE.strShortTableName##/##@tablemode##", u"orders/0"},
      {u".addTab.a1.x.orders", u"##@TAB.strTabName##/##@tablemode##", u"New order/1"},
      {u".editTab.t2.x.orders", u"##@TAB.strTabName##", u"Shipping"},
      {u".viewTab.v1.x.orders", u"##@TAB.strTabName##", u"Summary"},
      {u".registerTab.r1.x.users", u"##@TAB.strTabName##", u"Account"},
      {u".editTab.nope.x.orders", u"##@TAB.len##", u"2"},
      {u".buttonevent.Print it", u"##@EVENT.strCode##", u"echo \"printed\";"},
      {u".language.French", u"##@LANG##:##caption(\"orders\")##", u"French:\"Commandes\""},
      {u".dbtable.archive.orders.dbconn.conn1", u"##@DBTABLE.schema##/##@DBCONNID##", u"archive/conn1"},
      {u".dbtable..orders", u"[##@DBTABLE.schema##]/##@DBCONNID##", u"[]/conn1"},
      {u".menu.main", u"##@MENU.m_strProjectName##", u"Corner Shop"},
      {u".menu.footer", u"##@MENU.MenuNodes.v.m_strTitle##", u"Imprint"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Expand(c.text, c.key), CString(c.expected)) << ToUtf8String(c.key);
  }
  // A database table under another schema is not bound.
  EXPECT_EQ(Expand(u"##exists(@DBTABLE)##", u".dbtable.sales.orders"), CString(u"0"));
}

TEST_F(ScriptExpressionsTest, NamesWithQuotesAreLookedUpNotPastedIntoExpressions) {
  // A button whose name holds a quote and a bracket: pasted into an expression
  // text it would end the string early.
  pugi::xml_node handlers = project.Builder().child("m_controlHandlers");
  pugi::xml_node odd = handlers.append_child("v");
  odd.append_child("m_strEventID").text().set("EVENT_BUTTON");
  odd.append_child("m_strName").text().set("Say \"hi\"]");
  odd.append_child("m_strCode").text().set("hi();");
  EXPECT_EQ(Expand(u"##@EVENT.strCode##", u".buttonevent.Say \"hi\"]"), CString(u"hi();"));
}

TEST_F(ScriptExpressionsTest, FilterOrderAndDistinctClauses) {
  const Case cases[] = {
      {u"##foreach @BUILDER.tables{\"orders\"}.arrFieldObj as @f order nOrder####@f.strName##,##endfor##",
       u"Customer Name,OrderID,Total,"},
      {u"##foreach @BUILDER.tables{\"orders\"}.arrFieldObj as @f order nOrder desc####@f.strName##,##endfor##",
       u"Total,OrderID,Customer Name,"},
      {u"##foreach @BUILDER.tables as @t distinct m_nType####@t.strShortTableName##,##endfor##", u"orders,"},
      {u"##foreach @BUILDER.tables as @t filter @t.arrFieldObj.len == 2####@t.strShortTableName##,##endfor##",
       u"customers,users,"},
      {u"##foreach @BUILDER.tables as @t order m_nType####@t.strShortTableName##,##endfor##",
       u"orders,customers,users,"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.text), CString(c.expected)) << ToUtf8String(c.text);

  // Texts order by their checksums read as signed numbers, not alphabetically.
  std::vector<std::pair<int, std::string>> byChecksum;
  for (const char* name : {"orders", "customers", "users"}) {
    byChecksum.emplace_back(static_cast<int>(GetSharedCrc32().Compute(std::string_view(name))), name);
  }
  std::stable_sort(byChecksum.begin(), byChecksum.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string expected;
  for (const auto& entry : byChecksum) expected += entry.second + ",";
  EXPECT_EQ(Expand(u"##foreach @BUILDER.tables as @t order strShortTableName####@t.strShortTableName##,##endfor##"),
            FromUtf8String(expected));

  std::vector<pugi::xml_node> items;
  pugi::xml_node fields = project.Builder().child("tables").first_child().child("m_arrFieldObj");
  auto document = std::make_shared<project::ProjectDocument>();
  ASSERT_TRUE(document->LoadText("<r><v><k>3</k><n>a</n></v><v><k>1</k><n>b</n></v><v><k>3</k><n>c</n></v>"
                                 "<v><k>2</k><n>d</n></v></r>"));
  for (pugi::xml_node item : document->GetDocument().first_child().children()) items.push_back(item);
  ASSERT_TRUE(proc->FilterAndSort(items, u"@x", CString(), u"k", CString()));
  CString order;
  for (pugi::xml_node item : items) order += FromUtf8String(item.child("n").child_value());
  EXPECT_EQ(order, CString(u"bdac")) << "stable: the two 3s keep their order";
  EXPECT_EQ(proc->GetObjectVariables().count(u"@x"), 0u);
  (void)fields;
}

TEST_F(ScriptExpressionsTest, MacrosExpandAsTextBeforeEvaluation) {
  const std::map<CString, CString>& macros = proc->GetMacros();
  EXPECT_EQ(macros.at(u"TABLENAME"), CString(u"@TABLE.strDataSourceTable"));
  EXPECT_EQ(macros.at(u"FIELDNAME"), CString(u"(@f) @f.strName"));
  EXPECT_EQ(Expand(u"##TABLENAME##/##FIELDCOUNT##", u"orders"), CString(u"orders/3"));
  EXPECT_EQ(Expand(u"##foreach @TABLE.arrFieldObj as @f filter ISAUTO(@f)####FIELDNAME(@f)##,##endfor##",
                   u"orders"),
            CString(u"OrderID,"));
  // One argument of IsSortable gets the table's connection as its second.
  CStringBuffer out;
  ASSERT_TRUE(proc->ExpandMacros(u"IsSortable(@f)", 14, out));
  EXPECT_EQ(CString(out.View()), CString(u"@f.nDataType!=205"));
}

class MacroFileTest : public ::testing::Test {
 protected:
  // Loads a macro file into a fresh processor; the error text, or empty.
  CString Load(const std::string& text, std::map<CString, CString>* macros = nullptr) {
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir / "macros.txt", text);
    CScriptProc fresh(project.Builder(), &project.workspace, nullptr);
    try {
      fresh.LoadDefines(testing_support::ProgramPath(dir / "macros.txt"));
    } catch (const CScriptProcException& e) {
      return e.GetMessage();
    }
    if (macros) *macros = fresh.GetMacros();
    return CString();
  }
  templatetests::FixtureProject project;
};

TEST_F(MacroFileTest, BodiesAndParameterLists) {
  std::map<CString, CString> macros;
  ASSERT_EQ(Load("##define SPACED two  words##\r\n##define BROKEN two\r\n   lines ##\r\n"
                 "##define NOPARAMS (x)##\n##define PARAMS(@a, @ab) [@ab]##\n",
                 &macros),
            CString());
  EXPECT_EQ(macros.at(u"SPACED"), CString(u"two words"));
  EXPECT_EQ(macros.at(u"BROKEN"), CString(u"two lines"));
  EXPECT_EQ(macros.at(u"NOPARAMS"), CString(u" (x)"));
  EXPECT_EQ(macros.at(u"PARAMS"), CString(u"(@a, @ab) [@ab]"));
}

TEST_F(MacroFileTest, FaultsAreReportedWithTheFileAndLine) {
  EXPECT_NE(Load("##define A 1##\n\n##define A 2##").Find(u"(2) - Macro A already exists"), -1);
  // A body that runs into the next entry has lost its closing pair.
  EXPECT_NE(Load("##define A 1\n##define B 2##").Find(u"Cannot find where ##define ends"), -1);
  EXPECT_NE(Load("##define A 1").Find(u"Cannot find where ##define ends"), -1);
}

TEST_F(MacroFileTest, ParametersAreSubstitutedInDeclarationOrder) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir / "macros.txt",
                              "##define PARAMS(@a, @ab) [@ab]##\n##define SELF SELF x##\n##define ONE(@x) <@x>##");
  CScriptProc fresh(project.Builder(), &project.workspace, nullptr);
  ASSERT_TRUE(fresh.LoadDefines(testing_support::ProgramPath(dir / "macros.txt")));
  auto expand = [&](const CString& text) {
    CStringBuffer out;
    fresh.ExpandMacros(text.GetString(), text.GetLength(), out);
    return CString(out.View());
  };
  EXPECT_EQ(expand(u"PARAMS(1,2)"), CString(u"[1b]")) << "@a is tried before @ab";
  EXPECT_THROW(expand(u"ONE(\"a,b\")"), CScriptProcException) << "a comma in quotes still separates";
  try {
    expand(u"SELF");
    ADD_FAILURE() << "a macro that uses itself must stop";
  } catch (const CScriptProcException& e) {
    EXPECT_NE(e.GetMessage().Find(u"does not end"), -1);
  }
}

// A brick catalogue with named files and default parameters, as the page
// layouts give them.
class BrickServices : public DocumentTemplateServices {
 public:
  using DocumentTemplateServices::DocumentTemplateServices;
  BrickDescriptor MakeBrick(const PageLayoutHandle& layout, const PageDescriptor& page, int index, int orientation,
                            const CString& name) override {
    BrickDescriptor brick = DocumentTemplateServices::MakeBrick(layout, page, index, orientation, name);
    brick.defaultParams[u"color"] = u"blue";
    brick.namedFiles[u"rowfile"] = u"grid_row.htm";
    return brick;
  }
};

TEST_F(ScriptExpressionsTest, BricksBindTheirParametersAndRestoreThemAfterwards) {
  MakeProcessor(std::make_shared<BrickServices>(&project.workspace, CString()));
  const CString text =
      u"##set @color = \"red\"##"
      u"##brick grid 0 VERTICAL table=\"customers\"##|##@color##|##@TABLE.strShortTableName##";
  const CString result = Expand(text, u"orders");
  EXPECT_NE(result.Find(u"data-table=\"customers\""), -1) << ToUtf8String(result);
  EXPECT_NE(result.Find(u"<td>City</td>"), -1) << "the named row file of the descriptor: " << ToUtf8String(result);
  EXPECT_NE(result.Find(u"|red|orders"), -1) << ToUtf8String(result);
  EXPECT_EQ(ErrorOf(u"##brick nothing 0 VERTICAL##"), CString(u"t.htm(1) - Include: unknown file nothing"));
  EXPECT_EQ(Expand(u"[##brick grid##]"), CString(u"[")) << "fewer than three words fail without a message";
}

TEST_F(ScriptExpressionsTest, IncludesReportErrorsInTheIncludedFileAndRestoreTheirState) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir / "bad.htm", "one\r\ntwo\r\n\r\n\r\n##@nobody##");
  testing_support::WriteBytes(dir / "good.htm", "[##@t.strShortTableName##]");
  const CString bad = testing_support::ProgramPath(dir / "bad.htm");
  const CString good = testing_support::ProgramPath(dir / "good.htm");
  EXPECT_EQ(ErrorOf(u"x\r\n##include " + bad + u"##"), bad + u"(5) - Unknown context @nobody");
  EXPECT_EQ(ErrorOf(u"##set @t = @BUILDER.tables{\"orders\"}##\r\n##include " + good + u"##\r\n##@nobody##"),
            CString(u"t.htm(3) - Unknown context @nobody"));
  EXPECT_EQ(Expand(u"##set @t = @BUILDER.tables{\"orders\"}####set @u = @BUILDER.tables{\"users\"}##"
                   u"##include " + good + u" @t=@u##/##@t.strShortTableName##"),
            CString(u"[users]/orders"));
  EXPECT_EQ(ErrorOf(u"##include " + good + u" @t=@nobody##"), CString(u"t.htm(1) - Include: invalid substitution value"));
  EXPECT_EQ(ErrorOf(u"##include " + good + u" @t##"), CString(u"t.htm(1) - Include: invalid substitution"));
  EXPECT_EQ(ErrorOf(u"##include##"), CString(u"t.htm(1) - Include: missing file name"));
  const CString missing = testing_support::ProgramPath(dir / "missing.htm");
  EXPECT_EQ(ErrorOf(u"##include " + missing + u"##"), u"t.htm(1) - Include: error opening " + missing + u" file");
  EXPECT_EQ(proc->GetIncludedFiles().count(missing), 1u) << "recorded even when it cannot be read";
}

}  // namespace

namespace {

// Page stores that answer every page with an element naming the page they
// were asked for.
class PageStoreServices : public DocumentTemplateServices {
 public:
  PageStoreServices(project::IWorkspace* workspace) : DocumentTemplateServices(workspace, CString()) {
    m_document.load_string("<pages><page/></pages>");
  }
  pugi::xml_node GetPageLayoutElement(const PageDescriptor& page, bool mobile) override {
    return Answer(page, mobile, "layout");
  }
  pugi::xml_node GetPageStyleElement(const PageDescriptor& page, bool mobile) override {
    return Answer(page, mobile, "style");
  }

 private:
  pugi::xml_node Answer(const PageDescriptor& page, bool mobile, const char* kind) {
    pugi::xml_node answer = m_document.first_child().append_child("v");
    const CString text = FormatString(u"%S %s %d/%d %s%s", kind, page.GetTableName(), page.GetType(),
                                      page.GetParentType(), page.GetTabId(), mobile ? u" mobile" : u"");
    answer.append_child("m_strName").text().set(ToUtf8String(text).c_str());
    return answer;
  }
  pugi::xml_document m_document;
};

TEST_F(ScriptExpressionsTest, LayoutLookupsNameTheirPageFromTheArguments) {
  MakeProcessor(std::make_shared<PageStoreServices>(&project.workspace));
  EXPECT_EQ(Expand(u"##get_layout(\"list\",@TABLE).strName##", u"orders"), CString(u"layout orders 11/0 "));
  EXPECT_EQ(Expand(u"##get_style(\"edit\",\"customers\",\"t1\",\"1\").strName##"),
            CString(u"style customers 25/10 t1 mobile"));
}

TEST_F(ScriptExpressionsTest, RunVariablesFollowThePageOfTheRequest) {
  ScriptContext request(PageLayoutHandle(), u"t.htm", 2, Key(u".viewTab.v1.x.orders"),
                        PageDescriptor(u"orders", 12, u"v1", CString()), true);
  request.SetText(u"##@pageName##/##@pageType##/##@mobile##/##@ext##/##@tmpExt##/##@projectName##");
  proc->Run(request);
  EXPECT_EQ(request.GetResult(), CString(u"view/viewtab/1/php/htm/Corner Shop"));
}

}  // namespace
