// What a build leaves behind once its workers have ended: the record for the
// next incremental build, the list of files it generated, and the copies of
// file databases the generated application opens.
#include "builder/engine/BuildEngine.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathText.h"
#include "platform/NativePath.h"
#include "platform/SystemError.h"
#include "project/connections/ConnectionStrings.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "styles/images/ImageGenerator.h"
#include "styles/manager/StylePairs.h"

namespace buildEngine {

void BuildEngine::FinishBuild() {
  BuildInfo* info = m_builder.GetBuildInfo();
  if (!info) return;
  info->SetCompressJs(m_builder.GetBool(CScriptBuilder::Key::m_compressJSFiles));
  info->SetBuiltDBTables(m_builtTables);
  info->StorePendingBuiltFiles();
}

void BuildEngine::CollectGeneratedFiles() {
  const AbsolutePath output = GetOutputDir();
  auto add = [&](const AbsolutePath& written) {
    const RelativePath relative = written.MakeRelative(output);
    if (!relative.IsEmpty()) m_generatedFiles.insert(relative);
  };
  for (const CString& image : styleBuilder::GetGeneratedImages()) add(AbsolutePath(image));
  for (const AbsolutePath& sheet : styleManager::GetBuiltStyleFiles()) add(sheet);
}

void BuildEngine::CopyFileDatabases() {
  ConnectionManager* connections = GetConnectionManager();
  if (!connections) return;
  const AbsolutePath output = GetOutputDir();
  for (const CString& id : connections->ListConnectionIds()) {
    auto connection = connections->FindConnection(id);
    if (!connection.IsValid() || !connection.Get()->GetBool(ConnectionInfo::Key::m_bUseServerMapPath)) continue;
    const CString folder = connection.Get()->GetString(ConnectionInfo::Key::m_strDBPath);
    std::shared_ptr<project::IDatabaseInfo> database = connections->GetDatabaseInfo(id);
    if (!database) continue;
    // The database names its file relative to the project folder when the
    // project travels with it, and a reader may not know the file at all:
    // the stored connection then says which file it is.
    CString stored = database->GetDatabaseFilePath();
    if (stored.IsEmpty()) stored = GetStoredDatabaseFile(connection.Get()->GetConnectionString());
    if (stored.IsEmpty()) continue;
    const CString source = ResolveDatabaseFile(stored, GetProjectFolder()).GetText();
    const CString fileName = GetFileNamePart(source);
    if (fileName.IsEmpty() || folder.IsEmpty()) continue;

    const CString targetFolder = output.GetText() + u"\\" + folder;
    platform::CreateFolder(targetFolder);
    const CString target = platform::GetFullPathName(targetFolder + u"\\" + fileName);
    if (target == platform::GetFullPathName(source)) continue;

    CString line;
    if (!platform::CopyFile(source, target, false)) {
      line.Format(u"The database file \"%s\" could not be copied to \"%s\": %s", source, target,
                  platform::FormatSystemMessage(GetLastError()));
    } else if (!AbsolutePath(target).IsUnder(output)) {
      line.Format(u"The database file \"%s\" was copied to \"%s\", outside the output folder.", source, target);
    } else if (AbsolutePath(target).GetFolder() == output) {
      line.Format(u"The database file \"%s\" was copied into the output folder itself, as \"%s\": a web server "
                  u"that serves the output folder hands it to anyone who asks for its name. Choose a database "
                  u"folder the web server does not serve, or deny access to the file.",
                  source, target);
    } else {
      line.Format(u"The database file \"%s\" was copied to \"%s\", below the output folder: deny the web server "
                  u"access to the folder \"%s\".",
                  source, target, AbsolutePath(target).GetFolder().MakeRelative(output).GetText());
    }
    AddBuildLog(line);
  }
}

}  // namespace buildEngine
