// Which search operators a field offers, how the developer's choice is
// stored and how the default operator stays one the field offers. Operator
// labels are stored in project files: they are fixed English texts, the same
// in every interface language; only the display texts are translated.
#include <algorithm>

#include "foundation/resources/StringIds.h"
#include "foundation/resources/StringTable.h"
#include "project/builder/SecuritySettings.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/SearchOperators.h"
#include "project/tables/TableInfo.h"

namespace {

enum : int { kSearchPage = 16 };

// The negated operators and the string-table entries of their display texts.
struct Negation {
  const char16_t* label;
  UINT displayText;
};
constexpr Negation kNegations[] = {
    {u"NOT Contains", IDS_NOT_CONTAINS},
    {u"NOT Equals", IDS_NOT_EQUALS},
    {u"NOT Starts with", IDS_NOT_STARTS_WITH},
    {u"NOT More than", IDS_NOT_MORE_THAN},
    {u"NOT Less than", IDS_NOT_LESS_THAN},
    {u"NOT Between", IDS_NOT_BETWEEN},
    {u"NOT Empty", IDS_NOT_EMPTY},
};

CString DisplayText(const Negation& negation) {
  const char16_t* text = FindResourceString(negation.displayText);
  return text ? CString(text) : CString(negation.label);
}

std::vector<CString> ToVector(const std::set<CString>& operators) { return {operators.begin(), operators.end()}; }

void AddAll(std::set<CString>& set, std::initializer_list<const char16_t*> labels) {
  for (const char16_t* label : labels) set.insert(label);
}

// The encryption mode of a connection in the project's settings; 0 when none.
int EncryptMode(CField& field, const CString& connectionId) {
  CScriptBuilder* builder = field.GetBuilder();
  if (!builder) return 0;
  auto info = builder->GetEncryptInfo().Find(connectionId);
  return info.IsValid() ? info.Get()->GetInt(EncryptInfo::Key::m_nEncryptMode) : 0;
}

}  // namespace

const std::vector<CString>& GetSearchOperatorNames(bool withNegations) {
  static const std::vector<CString> withoutNegations(CField::GetSearchOperators().begin(),
                                                     CField::GetSearchOperators().begin() + 7);
  return withNegations ? CField::GetSearchOperators() : withoutNegations;
}

CString NegatedOperatorDisplayName(const CString& label) {
  for (const Negation& negation : kNegations) {
    if (label == negation.label) return DisplayText(negation);
  }
  return label;
}

CString NegatedOperatorFromDisplayName(const CString& displayText) {
  for (const Negation& negation : kNegations) {
    if (displayText == DisplayText(negation)) return negation.label;
  }
  return displayText;
}

void CField::GetDefaultSearchOperators(std::set<CString>& operators) {
  EditFormats::Iterator format = GetBool(Key::m_bSeparateEditAndView) ? GetEditFormat(kSearchPage) : GetCommonEditFormat();
  if (!format.IsValid()) format = GetCommonEditFormat();
  if (!format.IsValid()) return;
  CEditFormatObj* edit = format.Get();
  CString name = edit->GetEditFormat();

  bool encrypted = false;
  if (GetBool(Key::m_bEncrypted)) {
    std::unique_ptr<TableInfo> table = GetTableInfo();
    encrypted = EncryptMode(*this, table ? table->GetConnectionID() : CString()) == 2;
  }
  const std::vector<CString>& basic = GetSearchOperatorNames(false);

  if (name == u"Password" || name == u"Readonly" || name == u"Text field" || name == u"Text area") {
    if (encrypted) {
      AddAll(operators, {u"Equals", u"Empty", u"NOT Empty"});
    } else {
      operators.insert(basic.begin(), basic.end());
      operators.insert(u"NOT Empty");
    }
  } else if (name == u"Time" || name == u"Date") {
    AddAll(operators, {u"Equals", u"More than", u"Less than", u"Between", u"Empty", u"NOT Empty"});
  } else if (name == u"Document upload") {
    if (encrypted) {
      AddAll(operators, {u"Empty", u"NOT Empty"});
    } else {
      AddAll(operators, {u"Contains", u"Equals", u"Empty", u"NOT Empty"});
    }
  } else if (name == u"Lookup wizard") {
    CLookupObj lookup = edit->GetLookup();
    int controlType = lookup.GetInt(CLookupObj::Key::m_nControlType);
    bool multiple = controlType == 3 || (controlType == 0 && edit->GetInt(CEditFormatObj::Key::m_nSelectSize) > 1);
    if (multiple) {
      AddAll(operators, {u"Contains", u"Equals", u"Empty", u"NOT Empty"});
    } else if (controlType == 1) {
      operators.insert(basic.begin(), basic.end());
      operators.insert(u"NOT Empty");
    } else {
      if (lookup.GetString(CLookupObj::Key::m_strDisplayField) == lookup.GetString(CLookupObj::Key::m_strLinkField)) {
        AddAll(operators, {u"Contains", u"Starts with"});
      }
      AddAll(operators, {u"Equals", u"Empty", u"NOT Empty"});
    }
  } else {
    operators.insert(u"Equals");
  }
}

void CField::GetSearchOperators(std::set<CString>& operators) {
  std::set<CString> defaults;
  GetDefaultSearchOperators(defaults);
  for (const CString& label : GetSearchOptions(ToVector(defaults))) operators.insert(label);
}

void CField::SetSearchOperators(const std::set<CString>& operators) {
  std::set<CString> defaults;
  GetDefaultSearchOperators(defaults);
  SetSearchOptions(ToVector(operators), ToVector(defaults));
}

CString CField::GetEffectiveSearchOption() {
  std::set<CString> defaults;
  GetDefaultSearchOperators(defaults);
  return ResolveSearchOption(ToVector(defaults));
}
