// The table, column and foreign-key records: lookups, compatibility and
// their XML forms through a saved and parsed document.
#include "project/connections/DatabaseRecords.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/vocabulary/AdoTypes.h"
#include "project/connections/XmlChildText.h"

namespace {

DBFieldInfo Field(const char16_t* name, int type, int size = 0) {
  DBFieldInfo field;
  field.name = name;
  field.type = type;
  field.size = size;
  return field;
}

// A table with a column of most kinds, a two-column key and a foreign key.
DBTableInfo Orders() {
  DBTableInfo table;
  table.SetName(u"shop", u"orders");
  table.type = kDBTableKindView;
  table.pbclean = 5;
  DBFieldInfo id = Field(u"id", adInteger, 4);
  id.autoInc = 1;
  id.nullable = 0;
  id.oraSequence = u"orders_seq";
  DBFieldInfo note = Field(u"note & <remark>", adVarWChar, 200);
  note.defaultValue = u"'n/a'";
  note.charset = u"utf8mb4";
  note.typeName = u"varchar";
  DBFieldInfo state = Field(u"state", adVarChar, 1);
  state.typeName = u"enum";
  state.enumValues = {u"new", u"paid", u"", u"a \"quoted\" one"};
  DBFieldInfo price = Field(u"price", adNumeric, 10);
  price.scale = 2;
  DBFieldInfo paid = Field(u"paid", adBoolean, 1);
  paid.defaultValue = u"1";
  table.dbfields = {id, note, state, price, paid};
  table.dbkeys = {u"id", u"state"};
  DBFKInfo customer;
  customer.name = u"fk_customer";
  customer.refSchema = u"crm";
  customer.refTable = u"customers";
  customer.upd_rule = 1;
  customer.del_rule = 2;
  customer.dbfkcolumns = {{u"customer_id", u"id"}, {u"region", u"region_code"}};
  table.dbfkeys = {customer};
  return table;
}

// Writes into a document, saves it to text and parses it again, as the
// project document does between sessions.
DBTableInfo ThroughDocument(DBTableInfo& table, DBTableInfo into = DBTableInfo()) {
  pugi::xml_document written;
  table.WriteXml(written.append_child("table"));
  std::ostringstream text;
  written.save(text);
  pugi::xml_document read;
  EXPECT_TRUE(read.load_string(text.str().c_str()));
  EXPECT_TRUE(into.ReadXml(read.child("table")));
  return into;
}

TEST(DatabaseRecordsTest, ATableComesBackFromItsXmlForm) {
  DBTableInfo table = Orders();
  DBTableInfo back = ThroughDocument(table);
  EXPECT_EQ(back, Orders());
}

TEST(DatabaseRecordsTest, XmlFormChangesOnlyWhatItMust) {
  DBTableInfo table;
  table.name = u"t";
  DBFieldInfo flag = Field(u"flag", adBoolean);
  flag.defaultValue = u"On";
  DBFieldInfo off = Field(u"off", adBoolean);  // empty default
  DBFieldInfo negative = Field(u"blob", adLongVarBinary, -1);
  negative.scale = -3;
  table.dbfields = {flag, off, negative};
  table.dbkeys = {u"", u"flag"};

  DBTableInfo back = ThroughDocument(table);
  // Boolean defaults are stored as "1"/"0", in the record as well.
  EXPECT_EQ(table.dbfields[0].defaultValue, CString(u"1"));
  EXPECT_EQ(table.dbfields[1].defaultValue, CString(u"0"));
  EXPECT_EQ(back.dbfields[0].defaultValue, CString(u"1"));
  EXPECT_EQ(back.dbfields[1].defaultValue, CString(u"0"));
  // Sizes are written unsigned: -1 goes out as 4294967295, comes back at the bound.
  pugi::xml_document doc;
  table.WriteXml(doc.append_child("table"));
  EXPECT_STREQ(doc.child("table").child("dbfields").last_child().child("size").text().get(), "4294967295");
  EXPECT_EQ(back.dbfields[2].size, 2147483647);
  EXPECT_EQ(back.dbfields[2].scale, 2147483647);
  // An empty key name has no content once saved, and is lost.
  EXPECT_EQ(back.dbkeys, std::vector<CString>{u"flag"});
}

TEST(DatabaseRecordsTest, ReadingKeepsDefaultsForWhatIsMissing) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<t><name>items</name><type>x12</type><other>ignored</other>"
      "<dbfields><dbfield><name>a</name><nullable/><size> -12abc</size><unknown>1</unknown></dbfield>"
      "<anything><name>b</name><nullable>0</nullable><type>99999999999</type></anything></dbfields>"
      "<dbkeys><dbkey/><k>b</k></dbkeys>"
      "<dbfkeys><dbfkey><reftable>crm.people</reftable><upd_rule>4</upd_rule>"
      "<dbfkcolumns><c><column>a</column><ref_column>id</ref_column></c></dbfkcolumns></dbfkey>"
      "<dbfkey><reftable>people</reftable></dbfkey></dbfkeys></t>"));
  DBTableInfo table;
  table.schema = u"kept";
  ASSERT_TRUE(table.ReadXml(doc.child("t")));
  EXPECT_EQ(table.schema, CString(u"kept"));
  EXPECT_EQ(table.name, CString(u"items"));
  EXPECT_EQ(table.type, 0);
  ASSERT_EQ(table.dbfields.size(), 2u);
  EXPECT_EQ(table.dbfields[0].nullable, 1);
  EXPECT_EQ(table.dbfields[0].size, -12);
  EXPECT_EQ(table.dbfields[1].name, CString(u"b"));
  EXPECT_EQ(table.dbfields[1].nullable, 0);
  EXPECT_EQ(table.dbfields[1].type, 2147483647);
  EXPECT_EQ(table.dbkeys, std::vector<CString>{u"b"});
  ASSERT_EQ(table.dbfkeys.size(), 2u);
  EXPECT_EQ(table.dbfkeys[0].refSchema, CString(u"crm"));
  EXPECT_EQ(table.dbfkeys[0].refTable, CString(u"people"));
  EXPECT_EQ(table.dbfkeys[0].upd_rule, 4);
  EXPECT_EQ(table.dbfkeys[0].dbfkcolumns, (std::vector<DBFKColumn>{{u"a", u"id"}}));
  EXPECT_TRUE(table.dbfkeys[1].refSchema.IsEmpty());
  EXPECT_EQ(table.dbfkeys[1].refTable, CString(u"people"));

  // Without an element nothing changes.
  DBTableInfo before = table;
  EXPECT_FALSE(table.ReadXml(pugi::xml_node()));
  EXPECT_EQ(table, before);
}

TEST(DatabaseRecordsTest, ReadingATableReplacesWhatTheRecordHeld) {
  DBTableInfo table = Orders();
  DBTableInfo small;
  small.name = u"small";
  small.dbfields = {Field(u"x", adInteger)};
  DBTableInfo back = ThroughDocument(small, table);
  EXPECT_EQ(back.name, CString(u"small"));
  EXPECT_EQ(back.schema, CString());  // written empty, read back empty
  EXPECT_EQ(back.dbfields.size(), 1u);
  EXPECT_TRUE(back.dbkeys.empty());
  EXPECT_TRUE(back.dbfkeys.empty());
  EXPECT_EQ(back.pbclean, 0);
}

TEST(DatabaseRecordsTest, LookupsByNameAndClass) {
  DBTableInfo table = Orders();
  EXPECT_EQ(table.GetQualifiedName(), CString(u"shop.orders"));
  table.schema.Empty();
  EXPECT_EQ(table.GetQualifiedName(), CString(u"orders"));

  table.dbfields.push_back(Field(u"ID", adBigInt));
  EXPECT_EQ(table.FindField(u"ID"), &table.dbfields[5]);
  EXPECT_EQ(table.FindField(u"Id"), nullptr);
  EXPECT_EQ(table.FindFieldNoCase(u"Id"), &table.dbfields[0]);
  EXPECT_EQ(table.FindFieldIndex(u"PRICE", false), 3);
  EXPECT_EQ(table.FindFieldIndex(u"PRICE", true), -1);
  EXPECT_TRUE(table.HasAllFields({u"id", u"price"}));
  EXPECT_FALSE(table.HasAllFields({u"id", u"Price"}));

  std::vector<DBFieldInfo*> texts = table.GetFieldsOfEditClass(kTypeClassText);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], &table.dbfields[1]);
  EXPECT_EQ(texts[1], &table.dbfields[2]);
  EXPECT_EQ(table.GetFieldsOfEditClass(kTypeClassNumber | kTypeClassText).size(), 6u);
  EXPECT_TRUE(table.GetFieldsOfEditClass(kTypeClassBinary).empty());

  table.Clear();
  EXPECT_TRUE(table.name.IsEmpty());
  EXPECT_TRUE(table.dbfields.empty());
  EXPECT_EQ(table.type, 0);
}

TEST(DatabaseRecordsTest, CompatibilityLooksAtTheOtherTablesColumns) {
  DBTableInfo database = Orders();
  DBTableInfo project;
  project.dbfields = {Field(u"id", adSmallInt), Field(u"price", adCurrency)};
  EXPECT_TRUE(database.IsCompatibleWith(project));   // extra database columns do not matter
  EXPECT_FALSE(project.IsCompatibleWith(database));  // but missing ones do

  project.dbfields[0].type = adDouble;
  EXPECT_FALSE(database.IsCompatibleWith(project));
  project.dbfields[0] = Field(u"ID", adInteger);
  EXPECT_FALSE(database.IsCompatibleWith(project));

  DBFieldInfo state = database.dbfields[2];
  DBFieldInfo reordered = state;
  std::swap(reordered.enumValues[0], reordered.enumValues[1]);
  EXPECT_TRUE(state.IsCompatibleWith(state));
  EXPECT_FALSE(state.IsCompatibleWith(reordered));
  reordered = state;
  reordered.enumValues.pop_back();
  EXPECT_FALSE(state.IsCompatibleWith(reordered));
}

TEST(DatabaseRecordsTest, RuleWordsKindTextsAndTrueTexts) {
  const char16_t* words[] = {u"NO ACTION", u"CASCADE", u"SET NULL", u"SET DEFAULT", u"RESTRICT"};
  for (int code = 0; code < 5; ++code) EXPECT_EQ(FKRuleName(code), CString(words[code]));
  EXPECT_EQ(FKRuleName(7), CString(u"NO ACTION"));
  EXPECT_EQ(FKRuleName(-1), CString(u"NO ACTION"));
  EXPECT_EQ(DBTableKindText(2), CString(u"SYSTEM TABLE"));
  EXPECT_EQ(DBTableKindText(3), CString(u"SYSTEM VIEW"));

  for (const char16_t* yes : {u"1", u"true", u"T", u"yes", u"Y", u"on", u"ON", u"On", u"oN"}) {
    EXPECT_TRUE(IsTrueText(yes)) << ToUtf8String(CString(yes));
  }
  for (const char16_t* no : {u"", u"0", u"false", u"off", u"o", u"no", u" 1", u"2"}) {
    EXPECT_FALSE(IsTrueText(no)) << ToUtf8String(CString(no));
  }
}

TEST(XmlChildTextTest, SetReusesTheFirstChildAndAppendAlwaysAdds) {
  pugi::xml_document doc;
  pugi::xml_node parent = doc.append_child("p");
  parent.append_child("v");  // no content yet
  XmlSetChildText(parent, "v", u"one");
  XmlSetChildText(parent, "v", u"two");
  XmlAppendChildText(parent, "v", u"three");
  std::ostringstream text;
  doc.save(text, "", pugi::format_raw | pugi::format_no_declaration);
  EXPECT_EQ(text.str(), "<p><v>two</v><v>three</v></p>");

  struct Case {
    const char16_t* text;
    int value;
  } cases[] = {{u"", 0}, {u"abc", 0}, {u"  42x", 42}, {u"-7", -7}, {u"+8", 8},
               {u"2147483648", 2147483647}, {u"-2147483649", -2147483647 - 1}, {u"99999999999999999999999", 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(XmlTextToInt(c.text), c.value) << ToUtf8String(CString(c.text));
}

}  // namespace
