// Overridden page files.
#include "project/builder/OverriddenFiles.h"

void AddOverriddenFile(CScriptBuilder& builder, const CString& name, int type) {
  OverriddenFiles files = builder.GetOverridenFiles();
  OverriddenFiles::Iterator added = files.Add();
  if (COverridenFile* file = added.GetIfValid()) {
    file->Set_m_name(name);
    file->Set_m_type(type);
  }
}

void RemoveOverriddenFile(CScriptBuilder& builder, const CString& name) {
  OverriddenFiles files = builder.GetOverridenFiles();
  OverriddenFiles::Iterator found = files.Find(name);
  if (found.IsValid()) files.Erase(found);
}

OverriddenFiles::Iterator FindOverriddenFile(CScriptBuilder& builder, const CString& name) {
  if (!builder.GetBool(CScriptBuilder::Key::m_bBuildMobile)) return OverriddenFiles::Iterator();
  return builder.GetOverridenFiles().Find(name);
}

int GetOverriddenFileType(CScriptBuilder& builder, const CString& name) {
  OverriddenFiles::Iterator found = FindOverriddenFile(builder, name);
  return found.IsValid() ? found.Get()->Get_m_type() : COverridenFile::kNotOverridden;
}
