// A field's default formats from its data type and its database column: the
// "Edit as" and "View as" names, validation, required flag and sizes, and
// the lookups that foreign keys and enumerated types suggest.
#include <algorithm>
#include <atomic>
#include <set>

#include "project/items/ScriptBuilder.h"
#include "project/tables/PageTypes.h"
#include "project/tables/TableInfo.h"

namespace {

std::atomic<bool> g_notNullRequired{false};

enum : int { kTimeStampType = 135 };

// Keeps the first entry of every key and erases later ones: rekeying the
// first entry to the table's default page must not leave two entries that
// answer for one page.
template <class List>
void KeepFirstOfEachKey(List list, const PropertyName& keyName) {
  std::set<CString> seen;
  bool erased = false;
  for (auto it = list.Begin(); it.IsValid();) {
    if (seen.insert(it.Get()->GetString(keyName)).second) {
      it.Next();
    } else {
      it = list.Erase(it);
      erased = true;
    }
  }
  if (erased) project::RebuildKeyIndex(list.GetNode());
}

// Gives the first entry the default page's key unless another entry holds it already.
template <class List>
void KeyFirstEntry(List list, const PropertyName& keyName, const CString& key) {
  auto first = list.Begin();
  if (!first.IsValid() || first.Get()->GetString(keyName) == key) return;
  auto holder = list.Find(key);
  if (holder.IsValid() && holder.GetNode() != first.GetNode()) return;
  first.Get()->SetKeyString(keyName, key);
}

bool Contains(const CString& text, const char16_t* part) { return text.Find(part) >= 0; }

}  // namespace

int TableInfo::GetDefaultEditFormatPage() const {
  int type = GetType();
  return type == kReport || type == kChart ? 16 : 10;
}

int TableInfo::GetDefaultViewFormatPage() const {
  switch (GetType()) {
    case kReport:
      return 18;
    case kChart:
      return 20;
    case kDashboard:
      return 38;
    default:
      return 12;
  }
}

void CField::SetNotNullFieldsRequired(bool required) { g_notNullRequired = required; }
bool CField::GetNotNullFieldsRequired() { return g_notNullRequired; }

CString CField::DefaultViewFormatName(int adoType) {
  if (IsBinaryAdoType(adoType)) return u"Database Image";
  if (IsDateAdoType(adoType)) return u"Short Date";
  if (IsTimeAdoType(adoType)) return u"Time";
  if (IsFloatAdoType(adoType)) return u"Number";
  if (IsBooleanAdoType(adoType)) return u"Checkbox";
  return CString();
}

CString CField::DefaultEditFormatName(int adoType) {
  if (IsBinaryAdoType(adoType)) return u"Database image";
  if (IsDateAdoType(adoType)) return u"Date";
  if (IsTimeAdoType(adoType)) return u"Time";
  if (IsFloatAdoType(adoType)) return u"Text field";
  if (IsBooleanAdoType(adoType)) return u"Checkbox";
  if (IsLongTextAdoType(adoType)) return u"Text area";
  return u"Text field";
}

void CField::InitFormatsFromColumn(TableInfo* table, const DBTableInfo& structure) {
  const int type = GetDataType();
  const DBFieldInfo* column = structure.FindFieldNoCase(GetField());
  const bool stringType = IsStringAdoType(type);

  EditFormats edits = GetEditFormats();
  if (edits.IsEmpty()) edits.Add();
  if (table) KeyFirstEntry(edits, CEditFormatObj::Key::m_page, project::PageTypeToKey(table->GetDefaultEditFormatPage()));
  KeepFirstOfEachKey(edits, CEditFormatObj::Key::m_page);
  {
    auto shared = GetCommonEditFormat();
    if (shared.IsValid()) shared.Get()->SetEditFormat(DefaultEditFormatName(type));
  }

  const CString validation = (IsIntegerAdoType(type) || IsFloatAdoType(type)) && !IsBooleanAdoType(type) ? u"Number" : u"";
  bool keyField = false;
  if (table) {
    std::vector<CString> keys = table->GetKeyFields();
    keyField = std::find(keys.begin(), keys.end(), GetName()) != keys.end() &&
               GetTable().CompareNoCase(table->GetSourceTableName()) == 0;
  }
  int initialYears = 100;
  int lastYears = 10;
  if (CScriptBuilder* builder = GetBuilder()) {
    initialYears = builder->GetInt(CScriptBuilder::Key::m_nDefaultInitialYearFactor);
    lastYears = builder->GetInt(CScriptBuilder::Key::m_nDefaultLastYearFactor);
  }
  const bool notNullRequired =
      GetNotNullFieldsRequired() && (!column || (!column->nullable && column->defaultValue.IsEmpty()));

  for (auto it = edits.Begin(); it.IsValid(); it.Next()) {
    CEditFormatObj* edit = it.Get();
    const CString name = edit->GetEditFormat();
    if (name == u"Date") edit->SetInt(CEditFormatObj::Key::m_nDateEditType, 13);
    if (IsLongTextAdoType(type)) {
      edit->SetInt(CEditFormatObj::Key::m_nRows, 100);
      edit->SetInt(CEditFormatObj::Key::m_nCols, 200);
    }
    bool required;
    if (notNullRequired) {
      required = name != u"Checkbox";
    } else if (name == u"Checkbox" || stringType) {
      required = false;
    } else if (!column) {
      required = true;
    } else {
      required = !column->nullable && column->defaultValue.IsEmpty();
    }
    if (stringType && column) {
      if (IsLongTextAdoType(type)) {
        edit->SetInt(CEditFormatObj::Key::m_MaxNumberOfFiles, 0);
        edit->SetBool(CEditFormatObj::Key::m_bCreateThumbnail, true);
        edit->SetInt(CEditFormatObj::Key::m_nNewSize, 1920);
      }
      edit->SetInt(CEditFormatObj::Key::m_nMaxLength, column->size);
    }
    int dateEditType = edit->GetInt(CEditFormatObj::Key::m_nDateEditType);
    edit->SetBool(CEditFormatObj::Key::m_bShowTime,
                  type == kTimeStampType && (dateEditType == 0 || dateEditType == 2 || dateEditType == 11));
    if (!stringType && !required && keyField) required = true;
    edit->SetBool(CEditFormatObj::Key::m_bRequired, required);
    edit->SetString(CEditFormatObj::Key::m_strValidateAs, validation);
    edit->SetInt(CEditFormatObj::Key::m_nHTML5InputType, 0);
    edit->SetInt(CEditFormatObj::Key::m_nInitialYearFactor, initialYears);
    edit->SetInt(CEditFormatObj::Key::m_nLastYearFactor, lastYears);
  }

  ViewFormats views = GetViewFormats();
  if (views.IsEmpty()) views.Add();
  if (table) KeyFirstEntry(views, CListFormatObj::Key::m_page, project::PageTypeToKey(table->GetDefaultViewFormatPage()));
  KeepFirstOfEachKey(views, CListFormatObj::Key::m_page);
  {
    auto shared = GetCommonViewFormat();
    if (shared.IsValid()) shared.Get()->SetString(CListFormatObj::Key::m_strViewFormat, DefaultViewFormatName(type));
  }
  for (auto it = views.Begin(); it.IsValid(); it.Next()) {
    it.Get()->SetInt(CListFormatObj::Key::m_nDecimalDigits, column ? column->scale : 0);
    it.Get()->SetInt(CListFormatObj::Key::m_nImageCaptions, IsBinaryAdoType(type) ? 1 : 2);
  }

  // The filter format starts again from its defaults.
  pugi::xml_node filter = OpenChildElement(Key::m_pFilterFormatObj);
  if (filter) {
    project::RemoveAllChildren(filter);
    CFilterFormatObj reset(filter, GetIWorkspace());
    if (IsBooleanAdoType(type)) reset.SetString(CFilterFormatObj::Key::m_strFilterFormat, u"Options list");
  }

  InitLookupsFromDatabase(table, structure);
}

void CField::InitLookupsFromDatabase(TableInfo* table, const DBTableInfo& structure) {
  EditFormats edits = GetEditFormats();
  if (table && GetTable().CompareNoCase(table->GetSourceTableName()) == 0) {
    for (const DBFKInfo& key : structure.dbfkeys) {
      // The lookup names the referenced table as the project does: with its
      // schema in front when it has one.
      const CString referencedTable = key.refSchema.IsEmpty() ? key.refTable : key.refSchema + u"." + key.refTable;
      for (const DBFKColumn& pair : key.dbfkcolumns) {
        if (pair.column != GetField()) continue;
        const CString& referenced = pair.ref_column;
        for (auto it = edits.Begin(); it.IsValid(); it.Next()) {
          it.Get()->SetEditFormat(u"Lookup wizard");
          CLookupObj lookup = it.Get()->GetLookup();
          lookup.SetLookupType(CLookupObj::kDatabaseTable);
          lookup.SetLookupTable(referencedTable, CString());
          lookup.SetConnectionID(table->GetConnectionID());
          lookup.SetString(CLookupObj::Key::m_strLinkField, referenced);
          lookup.SetString(CLookupObj::Key::m_strDisplayField, referenced);
        }
      }
    }
  }
  const DBFieldInfo* column = structure.FindFieldNoCase(GetField());
  if (!column || column->enumValues.empty()) return;
  CString typeName = column->typeName;
  typeName.MakeUpper();
  const bool set = Contains(typeName, u"SET");
  if (!set && !Contains(typeName, u"ENUM")) return;
  for (auto it = edits.Begin(); it.IsValid(); it.Next()) {
    it.Get()->SetEditFormat(u"Lookup wizard");
    CLookupObj lookup = it.Get()->GetLookup();
    lookup.SetLookupType(CLookupObj::kListOfValues);
    lookup.SetStringArray(CLookupObj::Key::m_arrListOfValues, column->enumValues);
    if (set) lookup.SetInt(CLookupObj::Key::m_nControlType, 3);
  }
}
