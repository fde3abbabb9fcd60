// Provider and driver connection texts: their pairs, quoting, the data
// source's stored values and the text written back.
#include "project/connections/ConnectionProperties.h"

#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "tests/support/OwnRegistry.h"

namespace {

using Pairs = std::vector<std::pair<CString, CString>>;

TEST(ConnectionPropertiesTest, CutsAtSemicolonsOutsideQuotes) {
  struct Case {
    const char16_t* text;
    Pairs pairs;
  } cases[] = {
      {u"Provider=Microsoft.Jet.OLEDB.4.0; Data Source = C:\\a.mdb ",
       {{u"Provider", u"Microsoft.Jet.OLEDB.4.0"}, {u"Data Source", u"C:\\a.mdb"}}},
      {u"Extended Properties=\"Excel 12.0 Xml;HDR=YES\";Pwd='a=b;c'",
       {{u"Extended Properties", u"Excel 12.0 Xml;HDR=YES"}, {u"Pwd", u"a=b;c"}}},
      {u"Driver={SQL Server};;=orphan;Trusted", {{u"Driver", u"{SQL Server}"}, {u"Trusted", u""}}},
      // A later value replaces an earlier one, except for the provider.
      {u"uid=a;Provider=first;UID=b;provider=second", {{u"uid", u"b"}, {u"Provider", u"first"}}},
      {u"X=\"", {{u"X", u"\""}}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConnectionProperties(c.text).Pairs(), c.pairs) << ToUtf8String(CString(c.text));
  }
}

TEST(ConnectionPropertiesTest, LooksUpKeysInAnyCase) {
  ConnectionProperties props(u"DRIVER={MySQL ODBC 8.0};dsn=shop;Uid=me;PWD=x");
  EXPECT_EQ(props.GetValue(u"driver"), CString(u"MySQL ODBC 8.0"));
  EXPECT_EQ(props.GetValue(u"Missing"), CString());
  EXPECT_TRUE(props.HasKey(u"UID"));
  EXPECT_FALSE(props.HasOnlyDriver());
  EXPECT_FALSE(props.IsDsnLogin());
  EXPECT_TRUE(ConnectionProperties(u"dsn=a;uid=b;pwd=c").IsDsnLogin());
  EXPECT_TRUE(ConnectionProperties(u"Driver={x}").HasOnlyDriver());
  EXPECT_TRUE(props.HasOnlyKeys({u"driver", u"DSN"}, {u"uid", u"pwd"}));
  EXPECT_FALSE(props.HasOnlyKeys({u"driver"}, {u"uid", u"pwd"}));
  EXPECT_FALSE(props.HasOnlyKeys({u"driver", u"dsn", u"server"}, {u"uid", u"pwd"}));

  props.SetValue(u"uid", u"you");
  props.SetValue(u"Provider", u"MSDASQL");
  props.SetValue(u"Note", u"a;\"b\"");
  EXPECT_EQ(props.ToText(),
            CString(u"Provider=MSDASQL;DRIVER={MySQL ODBC 8.0};dsn=shop;Uid=you;PWD=x;Note='a;\"b\"'"));
  // Read back, the text gives the same pairs (the provider moved first).
  ConnectionProperties again(props.ToText());
  ASSERT_EQ(again.Pairs().size(), props.Pairs().size());
  EXPECT_EQ(again.Pairs()[0], (std::pair<CString, CString>{u"Provider", u"MSDASQL"}));
  for (const auto& pair : props.Pairs()) {
    EXPECT_NE(std::find(again.Pairs().begin(), again.Pairs().end(), pair), again.Pairs().end())
        << ToUtf8String(pair.first);
  }
}

TEST(ConnectionPropertiesTest, EveryValueReadsBackWholeAndAddsNoKey) {
  // Values that a bare or naively quoted writer would cut, trim or end early.
  const char16_t* values[] = {u"pa;ss'wo\"rd= 1",  u"x'y\"z\"w;Key=v", u"a;b'c",  u"a;\"b\"",
                              u"'quoted'",          u"\"dq\"",           u" lead",   u"trail ",
                              u"\"\"\"';;''",    u"",                   u"plain",  u"a}b;c{"};
  for (const char16_t* value : values) {
    ConnectionProperties props{CString()};
    props.SetValue(u"Pwd", value);
    props.SetValue(u"Uid", u"me");
    for (bool provider : {false, true}) {
      if (provider) props.SetValue(u"Provider", u"P");
      ConnectionProperties again(props.ToText());
      EXPECT_EQ(again.Pairs().size(), props.Pairs().size()) << ToUtf8String(props.ToText());
      EXPECT_EQ(again.GetValue(u"Pwd"), CString(value)) << ToUtf8String(props.ToText());
      EXPECT_EQ(again.GetValue(u"Uid"), u"me") << ToUtf8String(props.ToText());
    }
  }
}

TEST(ConnectionPropertiesTest, ExpandsADataSourceFromTheMachineSettings) {
  testing_support::OwnRegistry registry;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\ODBC\\ODBC.INI\\shop", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  auto setText = [&](const char16_t* name, const CString& value) {
    std::vector<BYTE> bytes = testing_support::RegistryTextBytes(value);
    RegSetValueExW(key, name, 0, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
  };
  setText(u"Driver", u"/usr/lib/libmyodbc.so");
  setText(u"Server", u"db.example");
  setText(u"UID", u"stored");
  setText(u"Huge", CString(u'x', 5000));
  DWORD port = 3307;
  RegSetValueExW(key, u"Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port), sizeof(port));
  BYTE blob[] = {1, 2};
  RegSetValueExW(key, u"Blob", 0, REG_BINARY, blob, sizeof(blob));
  RegCloseKey(key);

  ConnectionProperties expanded(u"DSN=shop;uid=given", true);
  EXPECT_EQ(expanded.Pairs(), (Pairs{{u"DSN", u"shop"},
                                     {u"uid", u"given"},
                                     {u"Driver", u"/usr/lib/libmyodbc.so"},
                                     {u"Server", u"db.example"},
                                     {u"Port", u"3307"}}));
  EXPECT_EQ(ConnectionProperties(u"DSN=shop;uid=given").Pairs().size(), 2u);
  EXPECT_EQ(ConnectionProperties(u"DSN=unknown", true).Pairs().size(), 1u);
}

TEST(ConnectionPropertiesTest, MasksEveryPasswordValue) {
  EXPECT_EQ(ConnectionProperties::MaskPasswords(u"Server=s;PWD=pw;SSCE:Database Password = 'a;b' ;Jet OLEDB:New Database Password=z"),
            CString(u"Server=s;PWD=****;SSCE:Database Password =****;Jet OLEDB:New Database Password=****"));
  EXPECT_EQ(ConnectionProperties::MaskPasswords(u"Server=s;PasswordHint=x;Pwd="),
            CString(u"Server=s;PasswordHint=x;Pwd="));
}

// ODBC drivers read a value in braces as one value whatever it holds; a
// password with ";" and both quotes must survive the round trip and never
// show in a message.
TEST(ConnectionPropertiesTest, KeepsOdbcValuesInBraces) {
  const CString password = u"pa;ss'wo\"rd= 1}";
  ConnectionProperties written(u"Driver={MariaDB Unicode}");
  written.SetValue(u"Server", u"127.0.0.1");
  written.SetValue(u"PWD", password);
  written.SetValue(u"Note", u" padded ");
  const CString text = written.ToText();
  EXPECT_EQ(text, CString(u"Driver={MariaDB Unicode};Server=127.0.0.1;PWD={pa;ss'wo\"rd= 1}}};Note={ padded }"));

  ConnectionProperties read(text);
  EXPECT_EQ(read.Pairs().size(), 4u);
  EXPECT_EQ(read.GetValue(u"pwd"), password);
  EXPECT_EQ(read.GetValue(u"driver"), u"MariaDB Unicode");
  EXPECT_EQ(read.GetValue(u"note"), u" padded ");
  EXPECT_EQ(ConnectionProperties(read.ToText()).GetValue(u"pwd"), password);

  const CString masked = ConnectionProperties::MaskPasswords(text);
  EXPECT_EQ(masked, CString(u"Driver={MariaDB Unicode};Server=127.0.0.1;PWD=****;Note={ padded }"));

  // A provider's text keeps its quotes.
  ConnectionProperties oleDb(u"Provider=SQLOLEDB");
  oleDb.SetValue(u"Password", u"a;b");
  EXPECT_EQ(oleDb.ToText(), CString(u"Provider=SQLOLEDB;Password=\"a;b\""));
}

}  // namespace
