// What a build records for the next one: the build time, the files it
// produced and the templates that looked nothing up, the tables it covered,
// and the pending files the workers hand over.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "platform/FileTime.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/TestItems.h"

namespace {

using testitems::At;
using testitems::LoadDocument;
using testitems::Print;

TEST(BuildInfoTest, ANewRecordHasEveryPropertyWithItsDefault) {
  auto document = LoadDocument("<project><BuildInfo/></project>");
  auto info = std::make_unique<BuildInfo>(At(*document, "project/BuildInfo"), nullptr);
  EXPECT_EQ(Print(At(*document, "project/BuildInfo")),
            "<BuildInfo><m_nBuildTimeLow>0</m_nBuildTimeLow><m_nBuildTimeHigh>0</m_nBuildTimeHigh>"
            "<m_bCompressJs>1</m_bCompressJs><nonProcessFiles/><builtFiles/><m_builtDBTables/></BuildInfo>");
  EXPECT_TRUE(info->GetCompressJs());
  EXPECT_EQ(info->GetBuildFileTime(), 0u);

  // A stored record keeps its values; a missing property is not forced in.
  auto stored = LoadDocument("<project><BuildInfo><m_bCompressJs>0</m_bCompressJs></BuildInfo></project>");
  BuildInfo again(At(*stored, "project/BuildInfo"), nullptr);
  EXPECT_FALSE(again.GetCompressJs());
  EXPECT_EQ(Print(At(*stored, "project/BuildInfo")), "<BuildInfo><m_bCompressJs>0</m_bCompressJs></BuildInfo>");
}

TEST(BuildInfoTest, TheJoinedTimeTakesTheNegativeLowHalfAsUnsigned) {
  auto document = LoadDocument(
      "<project><BuildInfo><m_nBuildTimeLow>-2</m_nBuildTimeLow><m_nBuildTimeHigh>31042509</m_nBuildTimeHigh>"
      "</BuildInfo></project>");
  BuildInfo info(At(*document, "project/BuildInfo"), nullptr);
  EXPECT_EQ(info.GetBuildTimeLow(), -2);
  EXPECT_EQ(info.GetBuildFileTime(), 0x01D9ABCDFFFFFFFEull);
  // A time after the stored one is later, whatever the sign of the low half.
  EXPECT_GT(0x01D9ABCE00000000ull, info.GetBuildFileTime());

  FILETIME before = platform::GetSystemTimeAsFileTime();
  info.StampBuildTime();
  FILETIME after = platform::GetSystemTimeAsFileTime();
  auto join = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  EXPECT_GE(info.GetBuildFileTime(), join(before));
  EXPECT_LE(info.GetBuildFileTime(), join(after));
}

TEST(BuildInfoTest, BuiltTablesAreASortedSetAndRemovingAnAbsentOneWritesNothing) {
  auto document = LoadDocument("<project><BuildInfo/></project>");
  BuildInfo info(At(*document, "project/BuildInfo"), nullptr);
  info.SetBuiltDBTables({u"orders", u"Customers", u"carts"});
  EXPECT_EQ(Print(At(*document, "project/BuildInfo/m_builtDBTables")),
            "<m_builtDBTables><v>Customers</v><v>carts</v><v>orders</v></m_builtDBTables>");

  pugi::xml_node element = At(*document, "project/BuildInfo/m_builtDBTables");
  pugi::xml_node first = element.first_child();
  info.RemoveBuiltDBTable(u"ORDERS");
  // Untouched: the same child elements, not a rewrite with the same text.
  EXPECT_EQ(element.first_child(), first);
  EXPECT_EQ(Print(element), "<m_builtDBTables><v>Customers</v><v>carts</v><v>orders</v></m_builtDBTables>");

  info.RemoveBuiltDBTable(u"orders");
  std::set<CString> tables;
  info.GetBuiltDBTables(tables);
  EXPECT_EQ(tables, (std::set<CString>{u"Customers", u"carts"}));

  info.RemoveBuiltDBTable(CString());
  info.GetBuiltDBTables(tables);
  EXPECT_TRUE(tables.empty());
  EXPECT_EQ(Print(At(*document, "project/BuildInfo/m_builtDBTables")), "<m_builtDBTables/>");
}

TEST(BuildInfoTest, PendingFilesMergeIntoBuiltFilesAndTheLastPairWins) {
  auto document = LoadDocument(
      "<project><BuildInfo><builtFiles>"
      "<v><filename>menu.php</filename><source>source\\menu.php</source></v>"
      "<v><filename>Orders_list.php</filename><source>source\\list.php</source></v>"
      "</builtFiles></BuildInfo></project>");
  CScriptBuilder builder(At(*document, "project"), nullptr);
  BuildInfo* info = builder.GetBuildInfo();
  info->AddPendingBuiltFile(u"orders_list.php", u"source\\list2.php");
  info->AddPendingBuiltFile(u"include\\common.js", u"source\\include\\common.js");
  info->AddPendingBuiltFile(u"ORDERS_LIST.PHP", u"source\\list3.php");
  info->StorePendingBuiltFiles();

  // One item per output whatever its letter case, the stored spelling kept;
  // the item the pending list does not name stays.
  EXPECT_EQ(Print(At(*document, "project/BuildInfo/builtFiles")),
            "<builtFiles>"
            "<v><filename>menu.php</filename><source>source\\menu.php</source></v>"
            "<v><filename>Orders_list.php</filename><source>source\\list3.php</source></v>"
            "<v><filename>include\\common.js</filename><source>source\\include\\common.js</source></v>"
            "</builtFiles>");
  EXPECT_EQ(info->GetBuiltFiles().Find(u"Include\\Common.JS").Get()->GetSource(), u"source\\include\\common.js");

  // Storing again changes nothing; emptying the pending list leaves the items.
  info->StorePendingBuiltFiles();
  EXPECT_EQ(info->GetBuiltFiles().Count(), 3);
  info->ClearPendingBuiltFiles();
  EXPECT_TRUE(info->GetPendingBuiltFiles().empty());
  EXPECT_EQ(info->GetBuiltFiles().Count(), 3);
}

TEST(BuildInfoTest, WorkersAppendPendingFilesConcurrentlyWithoutLosingOne) {
  auto document = LoadDocument("<project><BuildInfo/></project>");
  BuildInfo info(At(*document, "project/BuildInfo"), nullptr);
  constexpr int kWorkers = 4;
  constexpr int kFiles = 500;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&info, w] {
      for (int i = 0; i < kFiles; ++i) {
        CString name;
        name.Format(u"w%d_%d.php", w, i);
        info.AddPendingBuiltFile(name, u"source\\page.php");
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  std::set<CString> names;
  for (const auto& pending : info.GetPendingBuiltFiles()) names.insert(pending.first);
  EXPECT_EQ(names.size(), static_cast<size_t>(kWorkers * kFiles));
}

TEST(NonProcessFileTest, RecordingATemplateTwiceLeavesOneItemWithTheUnionOfItsIncludes) {
  auto document = LoadDocument("<project><BuildInfo/></project>");
  BuildInfo info(At(*document, "project/BuildInfo"), nullptr);
  info.RecordNonProcessFile(u"source\\include\\header.php", {u"b.htm", u"a.htm"});
  info.RecordNonProcessFile(u"Source\\Include\\Header.php", {u"c.htm", u"a.htm"});
  info.RecordNonProcessFile(u"source\\plain.js", {});
  EXPECT_EQ(Print(At(*document, "project/BuildInfo/nonProcessFiles")),
            "<nonProcessFiles>"
            "<v><filename>source\\include\\header.php</filename>"
            "<includes><v>a.htm</v><v>b.htm</v><v>c.htm</v></includes></v>"
            "<v><filename>source\\plain.js</filename><includes/></v>"
            "</nonProcessFiles>");

  // Adding paths that are all there already leaves the set's elements alone.
  auto item = info.GetNonProcessFiles().Find(u"source\\include\\header.php");
  pugi::xml_node first = At(*document, "project/BuildInfo/nonProcessFiles/v/includes").first_child();
  item.Get()->AddIncludes({u"b.htm"});
  EXPECT_EQ(At(*document, "project/BuildInfo/nonProcessFiles/v/includes").first_child(), first);
}

TEST(NonProcessFileTest, ATemplateIsChangedWhenItOrAnIncludeIsNewerThanTheBuild) {
  auto document = LoadDocument(
      "<project><BuildInfo><nonProcessFiles><v><filename>t.htm</filename>"
      "<includes><v>a.htm</v><v>b.htm</v></includes></v></nonProcessFiles></BuildInfo></project>");
  BuildInfo info(At(*document, "project/BuildInfo"), nullptr);
  auto found = info.GetNonProcessFiles().Find(u"t.htm");
  NonProcessFile* item = found.Get();
  struct Case {
    ULONGLONG templateTime, aTime, bTime;
    bool changed;
  } cases[] = {
      {100, 100, 100, false},  // as old as the build: unchanged
      {101, 0, 0, true},
      {0, 0, 101, true},
      {0, 0, 0, false},  // files that are gone count as old
  };
  for (const Case& c : cases) {
    auto time = [&c](const CString& path) {
      return path == u"t.htm" ? c.templateTime : path == u"a.htm" ? c.aTime : c.bTime;
    };
    EXPECT_EQ(item->IsChanged(100, time), c.changed) << c.templateTime << " " << c.aTime << " " << c.bTime;
  }
}

TEST(BuildInfoTest, ListsEmptyOneByOneAndNewItemsStartComplete) {
  auto document = LoadDocument(
      "<project><BuildInfo><nonProcessFiles><v><filename>a.htm</filename><includes/></v></nonProcessFiles>"
      "<builtFiles><v><filename>a.php</filename><source>a.htm</source></v></builtFiles>"
      "<m_builtDBTables><v>t</v></m_builtDBTables></BuildInfo></project>");
  BuildInfo info(At(*document, "project/BuildInfo"), nullptr);
  info.ClearBuiltFiles();
  EXPECT_TRUE(info.GetBuiltFiles().IsEmpty());
  EXPECT_FALSE(info.GetBuiltFiles().Find(u"a.php").IsValid());
  EXPECT_EQ(info.GetNonProcessFiles().Count(), 1);
  info.ClearNonProcessFiles();
  EXPECT_TRUE(info.GetNonProcessFiles().IsEmpty());
  EXPECT_FALSE(info.GetNonProcessFiles().Find(u"a.htm").IsValid());
  std::set<CString> tables;
  info.GetBuiltDBTables(tables);
  EXPECT_EQ(tables.size(), 1u);

  auto built = info.GetBuiltFiles().Add();
  ASSERT_NE(built.Get(), nullptr);
  EXPECT_EQ(Print(built.GetNode()), "<v><filename/><source/></v>");
  built.Get()->SetFilename(u"New.php");
  EXPECT_TRUE(info.GetBuiltFiles().Find(u"new.PHP").IsValid());
}

}  // namespace
