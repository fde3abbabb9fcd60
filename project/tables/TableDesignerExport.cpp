// Table settings of older project files, read from the table's element under
// the names the page designer keeps them by; the project upgrade hands them
// to the designer.
#include <climits>

#include "foundation/system/DocumentProperties.h"
#include "project/items/BuilderStorage.h"
#include "project/items/MasterTable.h"
#include "project/tables/TableInfo.h"

namespace {

using json = nlohmann::json;

using TableKey = TableInfo::Key;
using LinkKey = project::MasterTable::Key;

struct FlagEntry {
  const PropertyName& element;
  const char* name;
};

// Older flags of the table, exported as booleans (default false).
constexpr FlagEntry kTableFlags[] = {
    {TableKey::m_bCaptchaEnabledOnAdd, "CaptchaEnabledOnAdd"},
    {TableKey::m_bCaptchaEnabledOnEdit, "CaptchaEnabledOnEdit"},
    {TableKey::m_bAddPopup, "AddPopup"},
    {TableKey::m_bEditPopup, "EditPopup"},
    {TableKey::m_bViewPopup, "ViewPopup"},
    {TableKey::m_moveNext, "MoveNext"},
    {TableKey::m_bReorderRecordsByHeader, "ReorderRecordsByHeader"},
    {TableKey::m_bCreateSortByDropdown, "CreateSortByDropdown"},
    {TableKey::m_bAllowShowHideFields, "AllowShowHideFields"},
    {TableKey::m_bAllowFieldsReordering, "AllowFieldsReordering"},
    {TableKey::m_simpleSearchOptions, "SimpleSearchOptions"},
    {TableKey::m_bExportSelectDelimiter, "ExportSelectDelimiter"},
    {TableKey::m_bExportSelectFields, "ExportSelectFields"},
    {TableKey::m_searchPanel, "SearchPanel"},
    {TableKey::m_bSaveSearches, "SaveSearches"},
    {TableKey::m_bFlexibleSearch, "FlexibleSearch"},
    {TableKey::m_bPrinterPagePDF, "PrinterPagePDF"},
    {TableKey::m_bViewPagePDF, "ViewPagePDF"},
};

// The flags of a details table's master entry that the master's export reads.
constexpr FlagEntry kRelationFlags[] = {
    {LinkKey::m_bDisplayChildCount, "DisplayChildCount"},
    {LinkKey::m_bHideChild, "HideChild"},
    {LinkKey::m_bproceedLink, "ProceedLink"},
};

constexpr FlagEntry kDisplayFlags[] = {
    {LinkKey::m_bDisplayInfo, "DisplayOnList"},
    {LinkKey::m_bDisplayInfoPrint, "DisplayOnPrint"},
    {LinkKey::m_bDisplayInfoAdd, "DisplayOnAdd"},
    {LinkKey::m_bDisplayInfoEdit, "DisplayOnEdit"},
    {LinkKey::m_bDisplayInfoView, "DisplayOnView"},
};

CString ChildText(pugi::xml_node element, const PropertyName& name) {
  return FromUtf8String(element.child(name.GetText()).child_value());
}

// A PDF scale: always 100 while the page is fitted to the paper.
int PdfScale(pugi::xml_node table, const PropertyName& scale, const PropertyName& fitToPage) {
  return ReadBoolChild(table, fitToPage.GetText(), true) ? 100 : ReadIntChild(table, scale.GetText(), 100);
}

const char* GridLayoutName(int layout) {
  switch (layout) {
    case 0:
      return "simple-grid";
    case 1:
      return "simple-vertical-grid";
    case 2:
      return "simple-columns-grid";
    default:
      return "";
  }
}

// Fields whose flag element holds exactly "1", in groups of the given size
// (the default group when the stored size is not positive).
int FieldGroups(pugi::xml_node table, const PropertyName& flag, const PropertyName& perGroupElement) {
  int perGroup = ReadIntChild(table, perGroupElement.GetText(), 5);
  if (perGroup <= 0) perGroup = 5;
  int count = 0;
  for (pugi::xml_node field : table.child(TableKey::m_arrFieldObj.GetText()).children()) {
    if (std::string_view(field.child(flag.GetText()).child_value()) == "1") ++count;
  }
  return count / perGroup + (count % perGroup != 0 ? 1 : 0);
}

}  // namespace

json TableInfo::GetPropertyValues() {
  json values = PropertyContainer::GetPropertyValues();
  pugi::xml_node table = GetNodeAddress();
  for (const FlagEntry& entry : kTableFlags) values[entry.name] = ReadBoolChild(table, entry.element.GetText(), false);
  values["ExportFormatting"] = ReadIntChild(table, Key::m_nExportFormatting.GetText(), 0);
  values["ExportDelimiter"] = ToUtf8String(ChildText(table, Key::m_strExportDelimiter));
  values["PrinterPagePDFOrientation"] = ReadIntChild(table, Key::m_nPrinterPagePDFOrientation.GetText(), 0);
  values["PrinterPagePDFScale"] = PdfScale(table, Key::m_nPrinterPagePDFScale, Key::m_bPrinterPagePDFFitToPage);
  values["ViewPagePDFOrientation"] = ReadIntChild(table, Key::m_nViewPagePDFOrientation.GetText(), 0);
  values["ViewPagePDFScale"] = PdfScale(table, Key::m_nViewPagePDFScale, Key::m_bViewPagePDFFitToPage);
  if (GetType() == kDashboard) values["List"] = true;
  return values;
}

json TableInfo::ExportMasterSettings() {
  pugi::xml_node table = GetNodeAddress();
  int linksOnList = ReadIntChild(table, Key::m_nLinksOnList.GetText(), 0);
  std::vector<CString> detailTables = GetStringArrayCopy(Key::m_arrDetailTables);
  json own{{"DetailsOrderOnList", json::array()},
           {"LinksOnList", linksOnList},
           {"DetailLinksHorizontal", ReadBoolChild(table, Key::m_bDetailLinksHorizontal.GetText(), false)}};
  for (const CString& name : detailTables) own["DetailsOrderOnList"].push_back(ToUtf8String(name));

  json master = json::object();
  CBuilderStorage* tables = GetTables();
  for (const CString& name : detailTables) {
    if (!tables) break;
    auto details = tables->FindTable(name);
    if (!details.IsValid()) continue;
    TableInfo* detailsTable = details.Get();
    auto entry = detailsTable->GetMasterTables().Find(GetDataSourceTable());
    if (!entry.IsValid()) continue;
    pugi::xml_node link = entry.GetNode();
    json settings = json::object();
    settings["ChildOnView"] = ReadBoolChild(link, LinkKey::m_childOnView.GetText(), false) ? 1 : 2;
    settings["ChildOnAdd"] = ReadBoolChild(link, LinkKey::m_childOnAdd.GetText(), false) ? 1 : 2;
    settings["ChildOnEdit"] = ReadBoolChild(link, LinkKey::m_childOnEdit.GetText(), false) ? 1 : 2;
    int preview = ReadIntChild(link, LinkKey::m_nDetailPreview.GetText(), 0);
    settings["ChildOnListPreview"] = preview;
    for (const FlagEntry& flag : kRelationFlags) {
      settings[flag.name] = ReadBoolChild(link, flag.element.GetText(), false);
    }
    if (linksOnList == 2 || preview != 1) settings["ProceedLink"] = false;
    if (linksOnList != 2 && GetType() != kReport && detailsTable->GetType() != kChart) settings["PrintDetails"] = true;
    master[ToUtf8String(name)] = std::move(settings);

    auto flag = [&](const PropertyName& name) { return ReadBoolChild(link, name.GetText(), false); };
    if (flag(LinkKey::m_bDisplayInfo) || flag(LinkKey::m_bDisplayInfoAdd) || flag(LinkKey::m_bDisplayInfoEdit) ||
        flag(LinkKey::m_bDisplayInfoView)) {
      own["CreateMasterListPageOnly"] = true;
    }
    if (flag(LinkKey::m_bDisplayInfoPrint)) own["CreateMasterPrintPageOnly"] = true;
  }
  master[""] = std::move(own);
  return master;
}

json TableInfo::ExportDetailsSettings() {
  json details = json::object();
  for (auto entry = GetMasterTables().Begin(); entry.IsValid(); entry.Next()) {
    pugi::xml_node link = entry.GetNode();
    json settings = json::object();
    for (const FlagEntry& flag : kDisplayFlags) {
      settings[flag.name] = ReadBoolChild(link, flag.element.GetText(), false);
    }
    details[ToUtf8String(entry.Get()->GetMasterTable())] = std::move(settings);
  }
  return details;
}

json TableInfo::ExportGridTypes() {
  struct Page {
    int type;
    const PropertyName& element;
  };
  static constexpr Page kPages[] = {{11, Key::m_listGridLayout},
                                    {17, Key::m_printGridLayout},
                                    {22, Key::m_masterlistGridLayout},
                                    {23, Key::m_masterprintGridLayout}};
  pugi::xml_node table = GetNodeAddress();
  int layouts[4];
  for (int i = 0; i < 4; ++i) layouts[i] = ReadIntChild(table, kPages[i].element.GetText(), 0);
  // Opened only when present: the export must not add an empty list.
  pugi::xml_node freeformList = project::FindChildElement(table, Key::m_arrFreeformSettings);
  json types = json::object();
  for (int i = 0; i < 4; ++i) {
    CString key = project::PageTypeToKey(kPages[i].type);
    if (layouts[i] != 1 && freeformList) {
      project::IndexedPropertyVector<CFreeformInfo, true> freeform(freeformList, CFreeformInfo::Key::m_strPage,
                                                                   GetIWorkspace());
      auto page = freeform.Find(key);
      if (page.IsValid()) page.Get()->SetBool(CFreeformInfo::Key::m_bFreeformUsed, false);
    }
    types[ToUtf8String(key)] = GridLayoutName(layouts[i]);
  }
  return types;
}

json TableInfo::ExportRecordsPerRow() {
  pugi::xml_node table = GetNodeAddress();
  return {{"list", ReadIntChild(table, Key::m_nRecordsPerRowList.GetText(), 1)},
          {"print", ReadIntChild(table, Key::m_nRecordsPerRowPrint.GetText(), 1)}};
}

json TableInfo::ExportColumns() {
  pugi::xml_node table = GetNodeAddress();
  return {{"list", FieldGroups(table, CField::Key::m_bListPage, Key::m_listFieldsPerGroup)},
          {"print", FieldGroups(table, CField::Key::m_bPrinterPage, Key::m_printFieldsPerGroup)}};
}
