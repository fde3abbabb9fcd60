// What the template processor asks of the subsystems built after it (page
// layouts and bricks, the build engine's page stores and menus, the page
// catalogue, database identifier wrapping, the project's labels and template
// source folders). Those subsystems implement this interface;
// DocumentTemplateServices answers from the project document and the
// installation folder until they do.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <pugixml.hpp>

#include "platform/CString.h"
#include "project/IWorkspace.h"
#include "templating/PageDescriptor.h"

// The page layout a page is built with; opaque to the processor, handed on
// to the brick-file lookup.
struct PageLayoutRef {
  CString name;
  // The business template the layout comes from (empty for the library's),
  // where its bricks are looked for first, and the layout's version.
  CString businessTemplate;
  int version = 2;
};
using PageLayoutHandle = std::shared_ptr<const PageLayoutRef>;

// One brick of a page layout.
struct BrickDescriptor {
  CString name;
  CString filePath;
  std::map<CString, CString> namedFiles;
  std::map<CString, CString> defaultParams;
  bool tableFlag = false;
  PageLayoutHandle layout;
};

class ITemplateServices {
 public:
  virtual ~ITemplateServices() = default;

  // The path of a template source file by name; empty when there is none.
  virtual CString FindSourceFile(const CString& name) = 0;
  // Bricks: the descriptor of a brick request, the path of a brick file for a
  // layout (empty when not found), and the trim rows that frame a brick.
  virtual BrickDescriptor MakeBrick(const PageLayoutHandle& layout, const PageDescriptor& page, int index,
                                    int orientation, const CString& name) = 0;
  virtual CString FindBrickFile(const CString& fileName, const PageLayoutHandle& layout) = 0;
  virtual CString MakeBrickTrimRows(int topRow, int kind, const CString& brickName) = 0;
  // The page-information stores: whether the brick heads a container of the
  // page's layout (its trim rows then start at the top), and the page's
  // layout and style elements; `mobile` for the page's mobile variant.
  virtual bool GetPageBrickFlag(const PageDescriptor& page, const CString& brickName, bool mobile) = 0;
  virtual pugi::xml_node GetPageLayoutElement(const PageDescriptor& page, bool mobile) = 0;
  virtual pugi::xml_node GetPageStyleElement(const PageDescriptor& page, bool mobile) = 0;
  // The child items of a menu item ("main" is the project's own menu).
  virtual std::vector<pugi::xml_node> GetMenuChildren(const CString& menuName, int itemId) = 0;
  // The page catalogue's JSON texts; empty when there is none.
  virtual CString GetPageList(const CString& table) = 0;
  virtual CString GetDefaultPages(const CString& table, int type) = 0;
  // A field name (whole) or a table name (part by part) with the identifier
  // wrappers of the connection's database; unchanged when it has none.
  virtual CString WrapName(const CString& connectionId, const CString& name, bool table) = 0;
  // Labels of the generated application in a language (table and field names
  // as identifiers); empty when none is stored.
  virtual CString GetFieldLabelText(const CString& table, const CString& field, const CString& language) = 0;
  virtual CString GetFieldTooltip(const CString& table, const CString& field, const CString& language) = 0;
  virtual CString GetTableCaption(const CString& table, const CString& language) = 0;
  virtual CString GetPageTitle(const CString& table, const CString& page, const CString& language) = 0;
  // The project's business templates, in order.
  virtual std::vector<CString> GetBusinessTemplates() = 0;
  // The project folder; empty when unknown.
  virtual CString GetProjectFolder() = 0;
};

// Answers from the project document, the installation's "source" folder and
// the project folder: source files under "source", then under each business
// template's "source"; bricks under "source\bricks" (a layout's own folder
// first); menus from their "MenuNodes" elements; labels from
// "m_ProjectLabels"; identifier wrappers from the connection's
// "m_cLeftWrap" and "m_cRightWrap". It keeps no page-information store and no
// page catalogue: those answer with nothing. Without a folder of its own it
// takes the open project's folder.
class DocumentTemplateServices : public ITemplateServices {
 public:
  DocumentTemplateServices(project::IWorkspace* workspace, const CString& projectFolder);

  CString FindSourceFile(const CString& name) override;
  BrickDescriptor MakeBrick(const PageLayoutHandle& layout, const PageDescriptor& page, int index, int orientation,
                            const CString& name) override;
  CString FindBrickFile(const CString& fileName, const PageLayoutHandle& layout) override;
  CString MakeBrickTrimRows(int topRow, int kind, const CString& brickName) override;
  bool GetPageBrickFlag(const PageDescriptor& page, const CString& brickName, bool mobile) override;
  pugi::xml_node GetPageLayoutElement(const PageDescriptor& page, bool mobile) override;
  pugi::xml_node GetPageStyleElement(const PageDescriptor& page, bool mobile) override;
  std::vector<pugi::xml_node> GetMenuChildren(const CString& menuName, int itemId) override;
  CString GetPageList(const CString& table) override;
  CString GetDefaultPages(const CString& table, int type) override;
  CString WrapName(const CString& connectionId, const CString& name, bool table) override;
  CString GetFieldLabelText(const CString& table, const CString& field, const CString& language) override;
  CString GetFieldTooltip(const CString& table, const CString& field, const CString& language) override;
  CString GetTableCaption(const CString& table, const CString& language) override;
  CString GetPageTitle(const CString& table, const CString& page, const CString& language) override;
  std::vector<CString> GetBusinessTemplates() override;
  // The folder given, else the open project's own folder.
  CString GetProjectFolder() override;

 private:
  pugi::xml_node ProjectElement() const;
  pugi::xml_node TableLabels(const CString& table, const CString& language) const;
  CString FieldLabelChild(const CString& table, const CString& field, const CString& language, const char* child);

  project::IWorkspace* m_pWorkspace;
  CString m_strProjectFolder;
};
