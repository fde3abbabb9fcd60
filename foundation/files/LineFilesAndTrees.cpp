// Non-empty lines of a file, and folder copies that keep what is there.
#include "foundation/files/LineFilesAndTrees.h"

#include <algorithm>
#include <utility>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/SplitText.h"
#include "platform/FileSystem.h"

namespace {

void CopyTree(const AbsolutePath& source, const AbsolutePath& target, const std::vector<CString>* skip,
              bool skipInSubfolders, std::vector<platform::FileId>& trail) {
  std::vector<platform::FileInfo> entries;
  if (!platform::ListFolder(source.GetText(), CString(), entries)) return;
  for (const platform::FileInfo& entry : entries) {
    if (skip && std::find(skip->begin(), skip->end(), entry.name) != skip->end()) continue;
    AbsolutePath from = source + RelativePath(entry.name);
    AbsolutePath to = target + RelativePath(entry.name);
    if (!entry.isFolder) {
      platform::CopyFile(from.GetText(), to.GetText(), true);
      continue;
    }
    if (entry.name == u"." || entry.name == u".." || entry.name == u".svn") continue;
    // A link back to a folder on the way down would copy without end.
    if (std::find(trail.begin(), trail.end(), entry.id) != trail.end()) continue;
    platform::CreateFolder(to.GetText());
    trail.push_back(entry.id);
    CopyTree(from, to, skipInSubfolders ? skip : nullptr, skipInSubfolders, trail);
    trail.pop_back();
  }
}

}  // namespace

bool ReadNonEmptyLines(const CString& path, std::vector<CString>& lines) {
  if (!FileExists(path)) return false;
  CString text;
  ReadTextFile(path, text, CP_UTF8);
  for (CString& line : SplitText(text, u"\r\n", EmptyParts::Keep)) {
    line.Trim();
    if (!line.IsEmpty()) lines.push_back(std::move(line));
  }
  return true;
}

void CopyFolderTree(const AbsolutePath& source, const AbsolutePath& target, const std::vector<CString>* skip,
                    bool skipInSubfolders) {
  std::vector<platform::FileId> trail;
  platform::FileInfo top;
  if (platform::GetFileInfo(source.GetText(), top)) trail.push_back(top.id);
  CopyTree(source, target, skip, skipInSubfolders, trail);
}
