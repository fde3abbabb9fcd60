// Command-line modes of the program.
#include "app/CommandLine.h"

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
  Print(out, FormatString(u"Output folder: %s", cmd.outputFolder));
  Print(out, FormatString(u"Template workers: %u", GetProcessorCount()));
  Print(out, CString(u"Nothing was built: this version reads projects but does not yet build web applications."));
  workspace->Close();
  return 0;
}
