// The field-format plugins installed for the user: one folder per plugin below
// "QuarnellePlugins\edit" or "QuarnellePlugins\view" in the documents folder.
#pragma once

#include <map>
#include <set>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

class EditPluginList {
 public:
  enum class Kind { Edit, View };

  explicit EditPluginList(Kind kind) : m_kind(kind) {}

  // The folder that holds the plugins of this kind for the current user.
  AbsolutePath GetDefaultFolder() const;
  // Reads the plugins from the default folder, or from the given one; a
  // missing or unreadable folder leaves the list empty.
  void Load();
  void Load(const AbsolutePath& folder);

  // The plugins by name, sorted; each maps to its own folder.
  const std::map<CString, AbsolutePath>& GetPluginMap() const { return m_plugins; }
  AbsolutePath GetPluginFolder(const CString& name) const { return m_folder + RelativePath(name); }

  // The files of a plugin's folder that the build brings in by their role
  // (its script and its class, prefix "Edit" or "View") or never (its sample
  // and help text), so never as files of their own.
  static std::set<CString> GetReservedFiles(const CString& prefix, const CString& name);

 private:
  Kind m_kind;
  AbsolutePath m_folder;
  std::map<CString, AbsolutePath> m_plugins;
};
