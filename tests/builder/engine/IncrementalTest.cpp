// The incremental build's decision per gathered file, over a real project
// document, real template files with set times and the build record the
// previous build left.
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "builder/engine/BuildEngine.h"
#include "project/ProjectDocument.h"
#include "project/builder/BuildRecords.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "tests/project/builder/ShopProjectFolder.h"

namespace {

namespace fs = std::filesystem;
using buildEngine::BuildEngine;
using buildEngine::BuildFileKind;
using buildEngine::BuildFileTask;
using filesTxt::ContextKind;

class IncrementalBuild : public ::testing::Test, protected testitems::ShopProjectFolder {
 protected:
  void SetUp() override {
    builder = workspace.GetBuilder();
    ASSERT_NE(builder, nullptr);
    info = builder->GetBuildInfo();
    ASSERT_NE(info, nullptr);
    engine = std::make_unique<BuildEngine>(*builder, &workspace);
    // The last build ran an hour ago with the project's script compression.
    info->SetBuildTime(ToFileTime(Now() - std::chrono::hours(1)));
    info->SetCompressJs(builder->GetBool(CScriptBuilder::Key::m_compressJSFiles));
    SetTableState(u"Orders", 0);
    SetTableState(u"Customers", 0);
  }

  static fs::file_time_type Now() { return fs::file_time_type::clock::now(); }
  static FILETIME ToFileTime(fs::file_time_type time) {
    // The system clock's epoch, 1970, lies 11644473600 s after the file-time epoch, 1601.
    const auto since1970 = std::chrono::file_clock::to_sys(time).time_since_epoch();
    const auto units = std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100 +
                       11644473600LL * 10000000LL;
    FILETIME result;
    result.dwLowDateTime = static_cast<DWORD>(units & 0xFFFFFFFFu);
    result.dwHighDateTime = static_cast<DWORD>(static_cast<unsigned long long>(units) >> 32);
    return result;
  }
  static AbsolutePath Program(const fs::path& path) { return AbsolutePath(testing_support::ProgramPath(path)); }

  void SetTableState(const CString& name, int state) {
    TableHandle table = workspace.GetTables()->FindTable(name);
    ASSERT_TRUE(table.IsValid());
    table.Get()->SetModified(static_cast<project::ModifiedState>(state));
  }
  // A template file under "source", last written `age` ago (negative: after
  // the last build).
  AbsolutePath Source(const std::string& name, std::chrono::minutes age = std::chrono::minutes(120)) {
    const fs::path file = temp.path() / "source" / name;
    fs::create_directories(file.parent_path());
    testing_support::WriteBytes(file, "<?php ?>");
    fs::last_write_time(file, Now() - age);
    return Program(file);
  }
  AbsolutePath Output(const std::string& name) const { return Program(temp.path() / "output" / name); }
  BuildFileTask Task(BuildFileKind kind, const AbsolutePath& source, const AbsolutePath& output,
                     ContextKind context = ContextKind::None, const CString& subject = CString()) {
    BuildFileTask task(kind, source, output);
    if (context != ContextKind::None) task.SetContext(filesTxt::Context(&workspace, context, subject));
    return task;
  }
  // What the last build recorded for an output.
  void Record(const AbsolutePath& output, const AbsolutePath& source) {
    info->AddPendingBuiltFile(output.GetText(), source.GetText());
    info->StorePendingBuiltFiles();
    info->ClearPendingBuiltFiles();
  }
  bool Recorded(const AbsolutePath& output) { return info->GetBuiltFiles().Find(output.GetText()).IsValid(); }

  CScriptBuilder* builder = nullptr;
  ::BuildInfo* info = nullptr;
  std::unique_ptr<BuildEngine> engine;
};

TEST_F(IncrementalBuild, TheTablesModifiedStateDecidesForItsTemplates) {
  struct Case {
    const char* name;
    const char* source;
    const char16_t* table;
    int state;
    bool rebuilt;
  };
  const Case cases[] = {
      {"clean table kept", "list.php", u"Orders", 0, false},
      {"modified table rebuilt", "list.php", u"Orders", 1, true},
      {"state 2 rebuilds the add page", "add.php", u"Orders", 2, true},
      {"state 2 keeps the other pages", "list.php", u"Orders", 2, false},
      {"the add title is exact", "Add.php", u"Orders", 2, false},
      {"the table is found in any case", "list.php", u"ORDERS", 0, false},
      {"a table that is gone is rebuilt", "list.php", u"Suppliers", 0, true},
      {"an unknown state is rebuilt", "list.php", u"Orders", 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTableState(u"Orders", c.state);
    const AbsolutePath source = Source(c.source);
    const AbsolutePath output = Output(std::string("orders_") + c.source);
    Record(output, source);
    engine->LoadIncrementalInputs();
    EXPECT_EQ(engine->NeedsRebuild(Task(BuildFileKind::ExpandTemplate, source, output, ContextKind::Table, c.table)),
              c.rebuilt);
    EXPECT_EQ(Recorded(output), !c.rebuilt) << "a rebuilt output forgets its record, a kept one keeps it";
  }
}

TEST_F(IncrementalBuild, AKeptFileIsRebuiltWhenItsRecordOrItsSourceSaySo) {
  const AbsolutePath list = Source("list.php");
  const AbsolutePath list2 = Source("list2.php");
  const AbsolutePath fresh = Source("fresh.php", std::chrono::minutes(-10));
  CString shouted = list.GetText();
  shouted.MakeUpper();
  struct Case {
    const char* name;
    AbsolutePath source;
    AbsolutePath recordedSource;  // empty: no record
    bool rebuilt;
  };
  const Case cases[] = {
      {"recorded from the same source", list, list, false},
      {"the recorded source in other letters", list, AbsolutePath(shouted), false},
      {"recorded from another source", list, list2, true},
      {"never recorded", list, AbsolutePath(), true},
      {"a source newer than the last build", fresh, fresh, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AbsolutePath output = Output("page" + std::to_string(++n) + ".php");
    if (!c.recordedSource.IsEmpty()) Record(output, c.recordedSource);
    engine->LoadIncrementalInputs();
    EXPECT_EQ(engine->NeedsRebuild(Task(BuildFileKind::CopyFile, c.source, output)), c.rebuilt);
  }
  // A task without a source is always built.
  const AbsolutePath written = Output("written.txt");
  Record(written, AbsolutePath());
  engine->LoadIncrementalInputs();
  EXPECT_TRUE(engine->NeedsRebuild(Task(BuildFileKind::WriteText, AbsolutePath(), written)));
}

TEST_F(IncrementalBuild, FilesTiedToNoTableFollowTheirRecordedIncludes) {
  const AbsolutePath header = Source("include/header.php");
  const AbsolutePath menu = Source("include/menu.htm");
  const AbsolutePath footer = Source("include/footer.php");
  const AbsolutePath headerOut = Output("include/header.php");
  const AbsolutePath footerOut = Output("include/footer.php");
  Record(headerOut, header);
  Record(footerOut, footer);
  info->RecordNonProcessFile(header.GetText(), {menu.GetText()});

  engine->LoadIncrementalInputs();
  EXPECT_FALSE(engine->NeedsRebuild(Task(BuildFileKind::ExpandTemplate, header, headerOut)))
      << "unchanged, with an unchanged include";
  EXPECT_TRUE(engine->NeedsRebuild(Task(BuildFileKind::ExpandTemplate, footer, footerOut)))
      << "a template the last build did not note as plain is always expanded";

  fs::last_write_time(temp.path() / "source/include/menu.htm", Now());
  BuildEngine next(*builder, &workspace);
  next.LoadIncrementalInputs();
  EXPECT_TRUE(next.NeedsRebuild(Task(BuildFileKind::ExpandTemplate, header, headerOut)))
      << "an include written after the last build";
}

TEST_F(IncrementalBuild, FlippingTheScriptCompressionRebuildsScriptsUntilItIsFlippedBack) {
  const AbsolutePath script = Source("include/common.js");
  const AbsolutePath page = Source("include/page.php");
  const AbsolutePath scriptOut = Output("include/common.js");
  const AbsolutePath pageOut = Output("include/page.php");
  Record(scriptOut, script);
  Record(pageOut, page);
  const bool compress = builder->GetBool(CScriptBuilder::Key::m_compressJSFiles);

  builder->SetBool(CScriptBuilder::Key::m_compressJSFiles, !compress);
  engine->LoadIncrementalInputs();
  EXPECT_TRUE(engine->NeedsRebuild(Task(BuildFileKind::CopyFile, script, scriptOut)));
  EXPECT_FALSE(engine->NeedsRebuild(Task(BuildFileKind::CopyFile, page, pageOut))) << "only scripts";

  Record(scriptOut, script);
  builder->SetBool(CScriptBuilder::Key::m_compressJSFiles, compress);
  engine->LoadIncrementalInputs();
  EXPECT_FALSE(engine->NeedsRebuild(Task(BuildFileKind::CopyFile, script, scriptOut)));
}

TEST_F(IncrementalBuild, AFilePerDatabaseTableIsBuiltOnceAndKeptInLaterBuilds) {
  const AbsolutePath source = Source("dbtable.php");
  const AbsolutePath first = Output("db/orders.php");
  const AbsolutePath again = Output("db/orders_copy.php");
  Record(first, source);
  Record(again, source);
  engine->LoadIncrementalInputs();
  EXPECT_TRUE(engine->NeedsRebuild(Task(BuildFileKind::ExpandTemplate, source, first, ContextKind::DbTable, u"orders")));
  EXPECT_FALSE(engine->NeedsRebuild(Task(BuildFileKind::ExpandTemplate, source, again, ContextKind::DbTable, u"orders")))
      << "the table was met once in this build";
  EXPECT_EQ(engine->GetBuiltTables(), std::set<CString>{u"orders"});

  // The build stored the tables it met; the next incremental build keeps them.
  info->SetBuiltDBTables(engine->GetBuiltTables());
  Record(first, source);
  BuildEngine next(*builder, &workspace);
  next.LoadIncrementalInputs();
  EXPECT_FALSE(next.NeedsRebuild(Task(BuildFileKind::ExpandTemplate, source, first, ContextKind::DbTable, u"orders")));
  // Until a change empties the set.
  info->ClearBuiltDBTables();
  next.LoadIncrementalInputs();
  EXPECT_TRUE(next.NeedsRebuild(Task(BuildFileKind::ExpandTemplate, source, first, ContextKind::DbTable, u"orders")));
}

TEST_F(IncrementalBuild, ACustomizedPageIsRebuiltInEveryIncrementalBuild) {
  const AbsolutePath source = Source("list.htm");
  const AbsolutePath output = Output("templates/Orders_list.htm");
  const AbsolutePath other = Output("templates/Orders_view.htm");
  AddCustomFile(u"Orders_list.htm", false, false);

  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    Record(output, source);
    Record(other, source);
    engine->LoadIncrementalInputs();
    EXPECT_TRUE(engine->NeedsRebuild(Task(BuildFileKind::ExpandTemplate, source, output, ContextKind::Table, u"Orders")));
    EXPECT_FALSE(engine->NeedsRebuild(Task(BuildFileKind::ExpandTemplate, source, other, ContextKind::Table, u"Orders")));
    BuildFileTask mobile = Task(BuildFileKind::ExpandTemplate, source, output, ContextKind::Table, u"Orders");
    mobile.SetMobile(true);
    Record(output, source);
    EXPECT_FALSE(engine->NeedsRebuild(mobile)) << "the mobile edition has no custom copy";
  }
}

TEST_F(IncrementalBuild, AFilesTimeIsReadOnceWhateverItsSpelling) {
  const AbsolutePath source = Source("Include/Menu.php");
  engine->LoadIncrementalInputs();
  EXPECT_FALSE(engine->IsFileChangedSinceLastBuild(source));
  // Written after the first ask: the build keeps the time it read.
  fs::last_write_time(temp.path() / "source/Include/Menu.php", Now());
  EXPECT_FALSE(engine->IsFileChangedSinceLastBuild(source));
  CString other = source.GetText();
  other.MakeUpper();
  ASSERT_NE(other, source.GetText());
  EXPECT_FALSE(engine->IsFileChangedSinceLastBuild(AbsolutePath(other))) << "the same file in other letters";
  // A fresh engine reads the disk and sees the change under either spelling.
  BuildEngine next(*builder, &workspace);
  next.LoadIncrementalInputs();
  EXPECT_TRUE(next.IsFileChangedSinceLastBuild(AbsolutePath(other)));
  EXPECT_TRUE(next.IsFileChangedSinceLastBuild(source));
}

TEST_F(IncrementalBuild, ClearingBuiltFilesForgetsEveryRecord) {
  const AbsolutePath source = Source("list.php");
  const AbsolutePath output = Output("orders_list.php");
  Record(output, source);
  engine->LoadIncrementalInputs();
  engine->ClearBuiltFiles();
  EXPECT_EQ(info->GetBuiltFiles().Count(), 0);
  EXPECT_TRUE(engine->NeedsRebuild(Task(BuildFileKind::CopyFile, source, output)))
      << "nothing recorded any more";
}

}  // namespace
