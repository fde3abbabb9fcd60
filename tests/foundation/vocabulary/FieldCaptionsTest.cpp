// Captions from field names, ordering by prefixes and format display names.
#include <gtest/gtest.h>


#include "foundation/vocabulary/FieldCaptions.h"

namespace {

struct CreateLabels {
  explicit CreateLabels(bool on) : previous(IsCreateLabelsSettingOn()) { SetCreateLabelsSetting(on); }
  ~CreateLabels() { SetCreateLabelsSetting(previous); }
  bool previous;
};

TEST(FieldCaptionsTest, FieldNamesBecomeCaptions) {
  CreateLabels on(true);
  struct Case {
    CString name;
    CString caption;
  } cases[] = {
      {u"first_name", u"First Name"}, {u"OrderDate", u"Order Date"}, {u"customer id", u"Customer Id"},
      {u"x y z", u"x y z"},           {u"price,qty", u"Price, Qty"}, {u"NAME_ID", u"NAME ID"},
      {u"_id_", u"Id"},               {u"", u""},                    {u" leading  two", u"Leading  Two"},
      {u"élan_vital", u"Élan Vital"}, {u"aB", u"A B"},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldNameToLabel(c.name), c.caption) << ToUtf8String(c.name);
  EXPECT_EQ(FieldNameToLabelNoTable(u"orders.first_name"), CString(u"First Name"));
  EXPECT_EQ(FieldNameToLabelNoTable(u"orders."), CString(u"Orders."));
  EXPECT_EQ(FieldNameToLabelNoTable(u".first_name"), CString(u".first Name"));
}

TEST(FieldCaptionsTest, NamesStayAsTheyAreWhileTheSettingIsOff) {
  CreateLabels off(false);
  EXPECT_EQ(FieldNameToLabel(u"orders.first_name"), CString(u"orders.first_name"));
  EXPECT_EQ(FieldNameToLabelNoTable(u"orders.first_name"), CString(u"orders.first_name"));
}

TEST(FieldCaptionsTest, ListsAreOrderedByTheirLeadingWords) {
  std::vector<CString> list = {u"Zip", u"Name", u"City_Code", u"zipcode"};
  SortByPrefixes(list, {u"city", u"zip"});
  EXPECT_EQ(list, (std::vector<CString>{u"City_Code", u"Zip", u"zipcode", u"Name"}));
  std::vector<CString> phones = {u"mobile", u"TELEPHONE", u"phone_number", u"email"};
  const CString prefixes[] = {u"phone", u"telephone"};
  SortByPrefixes(phones, 2, prefixes);
  EXPECT_EQ(phones, (std::vector<CString>{u"phone_number", u"TELEPHONE", u"mobile", u"email"}));
  SortByPrefixes(phones, 0, nullptr);
  EXPECT_EQ(phones.size(), 4u);
}

TEST(FieldCaptionsTest, FormatKeysHaveDisplayNamesBothWays) {
  const FormatNameDictionary& views = GetViewFormatNames();
  EXPECT_EQ(views.GetName(u""), CString(u"Text"));
  EXPECT_EQ(views.GetName(u"File-based Image"), CString(u"File-based Image"));
  EXPECT_EQ(views.GetName(u"No such format"), CString());
  EXPECT_EQ(views.GetKey(u"Text"), CString());
  EXPECT_EQ(views.GetNames().size(), 23u);
  const FormatNameDictionary& edits = GetEditFormatNames();
  EXPECT_EQ(edits.GetName(u"Lookup wizard"), CString(u"Lookup wizard"));
  EXPECT_EQ(edits.GetKey(u"Readonly"), CString(u"Readonly"));
  EXPECT_EQ(edits.GetNames().size(), 12u);

  FormatNameDictionary dictionary(u"k0", u"n0");
  dictionary.Add(u"a", u"Alpha");
  dictionary.Add(u"a", u"Again");
  EXPECT_EQ(dictionary.GetName(u"a"), CString(u"Again"));
  EXPECT_EQ(dictionary.GetKey(u"Alpha"), CString(u"a")) << "the earlier name keeps its own entry";
  EXPECT_EQ(dictionary.GetName(u"b"), CString(u"n0"));
  EXPECT_EQ(dictionary.GetKey(u"Beta"), CString(u"k0"));
}

}  // namespace
