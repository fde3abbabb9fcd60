// The context in which one output file or template text is produced: the
// whole project, a table, a tab, a button, a language, a database table or a
// menu, with its key text form (the third field of a file-list line).
#pragma once

#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "templating/PageDescriptor.h"

namespace filesTxt {

enum class ContextKind : int {
  None = 0,
  Table = 1,
  EditTab = 2,
  ViewTab = 3,
  AddTab = 4,
  RegisterTab = 5,
  ButtonEvent = 6,
  Language = 7,
  DbTable = 8,
  Menu = 9,
  TableLevel = 10,
};

class Context : public project::CWorkSpaceItem {
 public:
  explicit Context(project::IWorkspace* workspace = nullptr) : CWorkSpaceItem(workspace) {}
  Context(project::IWorkspace* workspace, ContextKind kind, const CString& name, const CString& second = CString(),
          const CString& third = CString())
      : CWorkSpaceItem(workspace), m_kind(kind), m_strName(name), m_strSecond(second), m_strThird(third) {}
  Context(const Context&) = default;
  Context& operator=(const Context&) = default;
  ~Context() override = default;

  // The context a key text describes; any text gives some context.
  static Context Parse(const CString& key, project::IWorkspace* workspace);
  // The context of a page, or of the menu when a menu name is given.
  static Context FromPage(const PageDescriptor& page, project::IWorkspace* workspace, const CString& menuName);

  int GetKind() const { return static_cast<int>(m_kind); }
  bool IsEmpty() const { return m_kind == ContextKind::None; }
  CString GetSubjectName() const;
  CString GetTabId() const;
  CString GetButtonName() const;
  CString GetLanguage() const;
  CString GetDbTableName() const;
  CString GetDbSchema() const;
  CString GetDbConnection() const;
  CString GetMenuName() const;

 private:
  ContextKind m_kind = ContextKind::None;
  CString m_strName;
  CString m_strSecond;
  CString m_strThird;
};

// Texts of the project-wide settings the contexts need: the default
// connection and the login table; empty without a project.
CString GetProjectDefaultConnectionId(project::IWorkspace* workspace);
CString GetProjectLoginTableName(project::IWorkspace* workspace);

}  // namespace filesTxt
