// What the free-form layout needs of the open project: a page's identity, the
// free-form settings each table keeps per page, the project's free-form folders
// and its page sub-version store. The project model answers through these
// interfaces, so the layout code reads the same whatever stands behind them.
#pragma once

#include <map>
#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"

// One page of the project as the free-form code sees it; filled from the
// project's page descriptor.
struct FreeformPage {
  int type = 0;              // page type (9 add, 11 list, 25 tab, ...)
  int parentType = 0;        // the page type a tab belongs to
  CString tableName;         // data-source table of the page
  CString tabId;
  CString pageName;          // the page id, or the key of its effective type
  CString templateFileName;  // file name (no folder) of the page's template file
  bool bootstrapLayout = false;  // the page's layout is a Bootstrap layout

  bool IsTab() const { return type == 25 || type == 26; }
  int GetEffectiveType() const { return IsTab() && parentType != 0 ? parentType : type; }
};

// The free-form settings of one page (an item of a table's free-form list).
class IFreeformInfo {
 public:
  virtual ~IFreeformInfo() = default;
  virtual CString GetPage() const = 0;
  virtual bool GetFreeformUsed() const = 0;
  virtual void SetFreeformUsed(bool used) = 0;
  virtual int GetWidth() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual int GetHeight() const = 0;
  virtual void SetHeight(int height) = 0;
  virtual unsigned GetOrigCrc() const = 0;
  virtual void SetOrigCrc(unsigned crc) = 0;
};

// A table of the project with its list of free-form settings, keyed by page.
class IFreeformTable {
 public:
  virtual ~IFreeformTable() = default;
  virtual CString GetDataSourceTable() const = 0;
  virtual IFreeformInfo* FindFreeformInfo(const CString& key) = 0;
  // Appends an item whose page is the key; its other settings keep their defaults.
  virtual IFreeformInfo* AddFreeformInfo(const CString& key) = 0;
  virtual void EraseFreeformInfo(const CString& key) = 0;
  virtual void ClearFreeformInfos() = 0;
};

// The page sub-version store: every stored change of a page text is kept.
class ISubVersionStore {
 public:
  virtual ~ISubVersionStore() = default;
  // Records a new version of the named page file in the desktop or the mobile
  // store; false when it could not be recorded.
  virtual bool AddSubVersion(bool mobile, const CString& name, const FreeformPage& page, const CString& text,
                             const std::map<CString, CString>& parameters) = 0;
};

class IFreeformProject {
 public:
  virtual ~IFreeformProject() = default;
  // A table by its data-source name; null when the project has none.
  virtual IFreeformTable* FindTable(const CString& dataSourceName) = 0;
  // The table of the project's login, which register pages use; may be null.
  virtual IFreeformTable* GetLoginTable() = 0;
  virtual std::vector<IFreeformTable*> GetTables() = 0;
  // "visual\ff" of the project folder, or "visual\ff\mobile".
  virtual AbsolutePath GetFreeformFolder(bool mobile) = 0;
  // The page of a type without page id, of the named table (may be empty).
  virtual FreeformPage DescribePage(int pageType, const CString& tableName) = 0;
  // May be null when the project keeps no store.
  virtual ISubVersionStore* GetSubVersionStore() = 0;
};

// The process's free-form project, the open project, installed at start-up;
// null until then. The setter returns the one it replaces; the caller keeps
// ownership.
IFreeformProject* SetFreeformProject(IFreeformProject* project);
IFreeformProject* GetFreeformProject();
