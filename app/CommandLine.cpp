// Command-line modes of the program.
#include "app/CommandLine.h"

#include "db/description/DatabaseInfo.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/system/SystemInfo.h"
#include "platform/NativePath.h"
#include "project/Workspace.h"
#include "project/WorkspaceHolder.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"

namespace {

CString ProgramPath(const std::string& native) {
  return GetFullPath(platform::NativeToProgramPath(native));
}

void Print(std::FILE* stream, const CString& text) {
  std::string line = ToUtf8String(text);
  std::fprintf(stream, "%s\n", line.c_str());
}

// Until the build exists, a build reads what it will need first: the
// structure of every table the project uses, from the table's database.
void ReportTableStructures(CBuilderStorage& tables, ConnectionManager& connections, std::FILE* out,
                           std::FILE* err) {
  auto list = tables.GetTables();
  for (auto it = list.Begin(); it.IsValid(); it.Next()) {
    TableInfo* table = it.Get();
    CString name = table->GetSourceTableName();
    if (name.IsEmpty()) continue;
    std::shared_ptr<project::IDatabaseInfo> database = connections.GetDatabaseInfo(table->GetConnectionID());
    if (!database) {
      Print(err, FormatString(u"Table %s: the project has no connection %s", name, table->GetConnectionID()));
      continue;
    }
    auto* described = dynamic_cast<DatabaseInfo*>(database.get());
    CString source = database->GetDatabaseFilePath();
    if (source.IsEmpty()) source = described ? described->GetDatabaseTypeName() : CString(u"the database");
    DBTableInfo structure;
    if (database->ReadTableStructure(name, structure)) {
      Print(out, FormatString(u"Table %s: %d columns read from %s", name, static_cast<int>(structure.dbfields.size()),
                              source));
    } else {
      Print(err, FormatString(u"Table %s: the structure could not be read from %s: %s", name, source,
                              described ? described->GetLastError() : CString()));
    }
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cmd;
  if (args.empty()) return cmd;
  const std::string& option = args[0];
  if (option == "-b") {
    cmd.mode = CommandLine::Mode::Build;
    if (args.size() != 3 || args[1].empty() || args[2].empty()) {
      cmd.error = u"Usage: quarnelle -b \"<project file>\" <output folder>";
      return cmd;
    }
    cmd.projectFile = ProgramPath(args[1]);
    cmd.outputFolder = ProgramPath(args[2]);
  } else if (option == "-o") {
    cmd.mode = CommandLine::Mode::Open;
    if (args.size() != 2 || args[1].empty()) {
      cmd.error = u"Usage: quarnelle -o \"<project file>\"";
      return cmd;
    }
    cmd.projectFile = ProgramPath(args[1]);
  }
  return cmd;
}

int RunBuildCommand(const CommandLine& cmd, std::FILE* out, std::FILE* err) {
  if (!cmd.error.IsEmpty()) {
    Print(err, cmd.error);
    return 2;
  }
  CStringA bytes;
  if (!ReadFileBytes(cmd.projectFile, bytes)) {
    // The reading road says why the file was refused.
    project::Workspace::LoadProjectDocument(AbsolutePath(cmd.projectFile), nullptr, nullptr);
    Print(err, FormatString(u"Cannot open the project file %s", cmd.projectFile));
    return 1;
  }
  Print(out, FormatString(u"Project file: %s (%d bytes)", cmd.projectFile, bytes.GetLength()));
  // The project is opened as the wizard opens it, working copies included;
  // what stops it was said by the step that refused it.
  project::WorkspaceHolder& holder = project::WorkspaceHolder::Instance();
  if (!holder.OpenProject(AbsolutePath(cmd.projectFile), false, true, nullptr)) {
    Print(err, FormatString(u"The project %s could not be opened.", cmd.projectFile));
    return 1;
  }
  project::Workspace* workspace = holder.GetWorkspace();
  CBuilderStorage* tables = workspace->GetTables();
  ConnectionManager* connections = workspace->GetConnectionManager();
  Print(out, FormatString(u"Project: %s, format %s, %d tables, %d connections", workspace->GetProjectName(),
                          workspace->GetVersionText(), tables ? tables->GetTables().Count() : 0,
                          connections ? static_cast<int>(connections->ListConnectionIds().size()) : 0));
  if (tables && connections) ReportTableStructures(*tables, *connections, out, err);
  Print(out, FormatString(u"Output folder: %s", cmd.outputFolder));
  Print(out, FormatString(u"Template workers: %u", GetProcessorCount()));
  Print(out, CString(u"Nothing was built: this version reads projects but does not yet build web applications."));
  workspace->Close();
  return 0;
}
