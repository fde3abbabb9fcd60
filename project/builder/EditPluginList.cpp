// Finding the installed field-format plugins.
#include "project/builder/EditPluginList.h"

#include <vector>

#include "foundation/environment/AppEnvironment.h"
#include "platform/FileSystem.h"

AbsolutePath EditPluginList::GetDefaultFolder() const {
  CString documents = GetMyDocumentsFolder();
  if (documents.IsEmpty()) return AbsolutePath();
  return AbsolutePath(documents) +
         RelativePath(m_kind == Kind::Edit ? u"QuarnellePlugins\\edit" : u"QuarnellePlugins\\view");
}

void EditPluginList::Load() { Load(GetDefaultFolder()); }

void EditPluginList::Load(const AbsolutePath& folder) {
  m_folder = folder;
  m_plugins.clear();
  if (folder.IsEmpty()) return;
  std::vector<platform::FileInfo> entries;
  if (!platform::ListFolder(folder.GetText(), u"*", entries)) return;
  for (const platform::FileInfo& entry : entries) {
    if (entry.isFolder) m_plugins.emplace(entry.name, GetPluginFolder(entry.name));
  }
}

std::set<CString> EditPluginList::GetReservedFiles(const CString& prefix, const CString& name) {
  return {prefix + name + u".js", prefix + name + u".php", u"sample.php", u"help.txt"};
}
