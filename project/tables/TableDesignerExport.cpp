// Table settings of older project files, read from the table's element under
// the names the page designer keeps them by; the project upgrade hands them
// to the designer.
#include <climits>

#include "foundation/system/DocumentProperties.h"
#include "project/items/BuilderStorage.h"
#include "project/tables/TableInfo.h"

namespace {

using json = nlohmann::json;

struct FlagEntry {
  const char* element;
  const char* name;
};

// Older flags of the table, exported as booleans (default false).
constexpr FlagEntry kTableFlags[] = {
    {"m_bCaptchaEnabledOnAdd", "CaptchaEnabledOnAdd"},
    {"m_bCaptchaEnabledOnEdit", "CaptchaEnabledOnEdit"},
    {"m_bAddPopup", "AddPopup"},
    {"m_bEditPopup", "EditPopup"},
    {"m_bViewPopup", "ViewPopup"},
    {"m_moveNext", "MoveNext"},
    {"m_bReorderRecordsByHeader", "ReorderRecordsByHeader"},
    {"m_bCreateSortByDropdown", "CreateSortByDropdown"},
    {"m_bAllowShowHideFields", "AllowShowHideFields"},
    {"m_bAllowFieldsReordering", "AllowFieldsReordering"},
    {"m_simpleSearchOptions", "SimpleSearchOptions"},
    {"m_bExportSelectDelimiter", "ExportSelectDelimiter"},
    {"m_bExportSelectFields", "ExportSelectFields"},
    {"m_searchPanel", "SearchPanel"},
    {"m_bSaveSearches", "SaveSearches"},
    {"m_bFlexibleSearch", "FlexibleSearch"},
    {"m_bPrinterPagePDF", "PrinterPagePDF"},
    {"m_bViewPagePDF", "ViewPagePDF"},
};

// The flags of a details table's master entry that the master's export reads.
constexpr FlagEntry kRelationFlags[] = {
    {"m_bDisplayChildCount", "DisplayChildCount"},
    {"m_bHideChild", "HideChild"},
    {"m_bproceedLink", "ProceedLink"},
};

constexpr FlagEntry kDisplayFlags[] = {
    {"m_bDisplayInfo", "DisplayOnList"},
    {"m_bDisplayInfoPrint", "DisplayOnPrint"},
    {"m_bDisplayInfoAdd", "DisplayOnAdd"},
    {"m_bDisplayInfoEdit", "DisplayOnEdit"},
    {"m_bDisplayInfoView", "DisplayOnView"},
};

CString ChildText(pugi::xml_node element, const char* name) { return FromUtf8String(element.child(name).child_value()); }

// A PDF scale: always 100 while the page is fitted to the paper.
int PdfScale(pugi::xml_node table, const char* scale, const char* fitToPage) {
  return ReadBoolChild(table, fitToPage, true) ? 100 : ReadIntChild(table, scale, 100);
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
int FieldGroups(pugi::xml_node table, const char* flag, const char* perGroupElement) {
  int perGroup = ReadIntChild(table, perGroupElement, 5);
  if (perGroup <= 0) perGroup = 5;
  int count = 0;
  for (pugi::xml_node field : table.child("m_arrFieldObj").children()) {
    if (std::string_view(field.child(flag).child_value()) == "1") ++count;
  }
  return count / perGroup + (count % perGroup != 0 ? 1 : 0);
}

}  // namespace

json TableInfo::GetPropertyValues() {
  json values = PropertyContainer::GetPropertyValues();
  pugi::xml_node table = GetNodeAddress();
  for (const FlagEntry& entry : kTableFlags) values[entry.name] = ReadBoolChild(table, entry.element, false);
  values["ExportFormatting"] = ReadIntChild(table, "m_nExportFormatting", 0);
  values["ExportDelimiter"] = ToUtf8String(ChildText(table, "m_strExportDelimiter"));
  values["PrinterPagePDFOrientation"] = ReadIntChild(table, "m_nPrinterPagePDFOrientation", 0);
  values["PrinterPagePDFScale"] = PdfScale(table, "m_nPrinterPagePDFScale", "m_bPrinterPagePDFFitToPage");
  values["ViewPagePDFOrientation"] = ReadIntChild(table, "m_nViewPagePDFOrientation", 0);
  values["ViewPagePDFScale"] = PdfScale(table, "m_nViewPagePDFScale", "m_bViewPagePDFFitToPage");
  if (GetType() == kDashboard) values["List"] = true;
  return values;
}

json TableInfo::ExportMasterSettings() {
  pugi::xml_node table = GetNodeAddress();
  int linksOnList = ReadIntChild(table, "m_nLinksOnList", 0);
  std::vector<CString> detailTables = GetStringArrayCopy(Key::m_arrDetailTables);
  json own{{"DetailsOrderOnList", json::array()},
           {"LinksOnList", linksOnList},
           {"DetailLinksHorizontal", ReadBoolChild(table, "m_bDetailLinksHorizontal", false)}};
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
    settings["ChildOnView"] = ReadBoolChild(link, "m_childOnView", false) ? 1 : 2;
    settings["ChildOnAdd"] = ReadBoolChild(link, "m_childOnAdd", false) ? 1 : 2;
    settings["ChildOnEdit"] = ReadBoolChild(link, "m_childOnEdit", false) ? 1 : 2;
    int preview = ReadIntChild(link, "m_nDetailPreview", 0);
    settings["ChildOnListPreview"] = preview;
    for (const FlagEntry& flag : kRelationFlags) settings[flag.name] = ReadBoolChild(link, flag.element, false);
    if (linksOnList == 2 || preview != 1) settings["ProceedLink"] = false;
    if (linksOnList != 2 && GetType() != kReport && detailsTable->GetType() != kChart) settings["PrintDetails"] = true;
    master[ToUtf8String(name)] = std::move(settings);

    if (ReadBoolChild(link, "m_bDisplayInfo", false) || ReadBoolChild(link, "m_bDisplayInfoAdd", false) ||
        ReadBoolChild(link, "m_bDisplayInfoEdit", false) || ReadBoolChild(link, "m_bDisplayInfoView", false)) {
      own["CreateMasterListPageOnly"] = true;
    }
    if (ReadBoolChild(link, "m_bDisplayInfoPrint", false)) own["CreateMasterPrintPageOnly"] = true;
  }
  master[""] = std::move(own);
  return master;
}

json TableInfo::ExportDetailsSettings() {
  json details = json::object();
  for (auto entry = GetMasterTables().Begin(); entry.IsValid(); entry.Next()) {
    pugi::xml_node link = entry.GetNode();
    json settings = json::object();
    for (const FlagEntry& flag : kDisplayFlags) settings[flag.name] = ReadBoolChild(link, flag.element, false);
    details[ToUtf8String(entry.Get()->GetMasterTable())] = std::move(settings);
  }
  return details;
}

json TableInfo::ExportGridTypes() {
  struct Page {
    int type;
    const char* element;
  };
  static constexpr Page kPages[] = {
      {11, "m_listGridLayout"}, {17, "m_printGridLayout"}, {22, "m_masterlistGridLayout"}, {23, "m_masterprintGridLayout"}};
  pugi::xml_node table = GetNodeAddress();
  int layouts[4];
  for (int i = 0; i < 4; ++i) layouts[i] = ReadIntChild(table, kPages[i].element, 0);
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
  return {{"list", ReadIntChild(table, "m_nRecordsPerRowList", 1)},
          {"print", ReadIntChild(table, "m_nRecordsPerRowPrint", 1)}};
}

json TableInfo::ExportColumns() {
  pugi::xml_node table = GetNodeAddress();
  return {{"list", FieldGroups(table, "m_bListPage", "m_listFieldsPerGroup")},
          {"print", FieldGroups(table, "m_bPrinterPage", "m_printFieldsPerGroup")}};
}
