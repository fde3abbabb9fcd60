// Finding the business templates a project keeps a copy of.
#include "project/business/ProjectBusinessTemplates.h"

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"

namespace project {

std::vector<CString> ListProjectBusinessTemplates(const AbsolutePath& projectFolder) {
  std::vector<CString> names;
  if (projectFolder.IsEmpty()) return names;
  const AbsolutePath business = projectFolder + RelativePath(u"business");
  NameSet folders;
  FindFiles(business, folders, FindMode::Folders);
  for (const CString& name : folders) {
    if (name == u"CVS") continue;
    if (PathExists(business + RelativePath(name + u"\\" + name + u".zavkt10"))) names.push_back(name);
  }
  return names;
}

}  // namespace project
