// The page header and footer of the generated application: the texts the
// user edits in the visual editor, copied into "include" in the application's
// code page, or deleted from it when the user emptied them.
#include "builder/engine/BuildEngine.h"

#include "foundation/files/FileSystemHelpers.h"
#include "project/languages/LanguageInfo.h"

namespace buildEngine {

UINT BuildEngine::GetProjectCodePage() const {
  const project::LanguageInfo* languages = GetLanguageSettings();
  const int codePage = languages ? languages->GetProjectCodepage() : 0;
  return codePage > 0 ? static_cast<UINT>(codePage) : BuildFileTask::kUtf8;
}

void BuildEngine::GetHeaderFooterFiles(std::map<RelativePath, AbsolutePath, OutputPathLess>& files,
                                       bool mobile) const {
  // Without a project folder there is no edited text: the pairs name no
  // source and the build deletes the includes.
  const AbsolutePath folder = GetVisualFolder(mobile);
  auto source = [&folder](const char16_t* name) { return folder.IsEmpty() ? AbsolutePath() : folder + RelativePath(name); };
  files[RelativePath(mobile ? u"include\\mheader.php" : u"include\\header.php")] =
      source(u"header.php");
  files[RelativePath(mobile ? u"include\\mfooter.php" : u"include\\footer.php")] =
      source(u"footer.php");
}

void BuildEngine::AddHeaderFooterFiles(bool mobile) {
  std::map<RelativePath, AbsolutePath, OutputPathLess> files;
  GetHeaderFooterFiles(files, mobile);
  for (const auto& [output, source] : files) {
    // A missing file reads as no text: the application then has no header.
    if (!source.IsEmpty() && GetFileSize64(source) > 0) {
      BuildFileTask task(BuildFileKind::CopyFile, source, GetOutputPath(output));
      task.SetCodePages(BuildFileTask::kUtf8, GetProjectCodePage());
      AddBuildFile(output, std::move(task));
    } else {
      BuildFileTask task(BuildFileKind::DeleteOutput, AbsolutePath(), GetOutputPath(output));
      task.SetFileType(0);
      AddBuildFile(output, std::move(task));
    }
  }
}

}  // namespace buildEngine
