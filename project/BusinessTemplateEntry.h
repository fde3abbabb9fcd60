// Business templates: ready-made projects a new project can start from or
// merge in. The built-in ones are in the installation's "templates\business",
// the user's own in the documents folder's "QuarnelleTemplates"; each is a
// folder holding a main file named after it ("Cars\Cars.zavkt10").
#pragma once

#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

class BusinessTemplateEntry {
 public:
  // An empty built-in entry.
  BusinessTemplateEntry();
  // A user template of that name.
  explicit BusinessTemplateEntry(const CString& strName);
  BusinessTemplateEntry(const CString& strName, bool bBuiltIn);

  // Stores both and derives the base folder from them.
  void Set(const CString& strName, bool bBuiltIn);
  // Empties the name and the base folder; the built-in flag stays.
  void Clear();

  bool IsEmpty() const { return m_strName.IsEmpty(); }
  const CString& GetName() const { return m_strName; }
  bool IsBuiltIn() const { return m_bBuiltIn; }
  const AbsolutePath& GetBaseFolder() const { return m_baseFolder; }
  AbsolutePath GetTemplateFolder() const;
  // The name, ".", then "zavkt10".
  CString GetTemplateFileName() const;
  // The string-table name of a built-in template; a user template's own name.
  CString GetDisplayName() const;

 private:
  CString m_strName;
  AbsolutePath m_baseFolder;
  bool m_bBuiltIn = true;
};

// The base folders of the two kinds.
AbsolutePath GetBuiltInTemplatesFolder();
AbsolutePath GetUserTemplatesFolder();

// The display name of a built-in template's name (exact, letter case
// included); any other name as it is.
CString LocalizedTemplateName(const CString& strName);

// Appends the templates present: the built-in ones, then the user's, each in
// order of their folder names; a folder without its main file is left out.
void ListBusinessTemplates(std::vector<BusinessTemplateEntry>& list);
