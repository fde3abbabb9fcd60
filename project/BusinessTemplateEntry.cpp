// Business template entries and the listing of the templates present.
#include "project/BusinessTemplateEntry.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/resources/StringIds.h"
#include "foundation/text/ResourceStrings.h"

namespace {

struct BuiltInName {
  const char16_t* name;
  UINT stringId;
};

constexpr BuiltInName kBuiltInNames[] = {
    {u"Calendar", IDS_TEMPLATE_CALENDAR},
    {u"Cars", IDS_TEMPLATE_CARS},
    {u"Classified", IDS_TEMPLATE_CLASSIFIED},
    {u"Events", IDS_TEMPLATE_EVENTS},
    {u"Jobs", IDS_TEMPLATE_JOBS},
    {u"KnowledgeBase", IDS_TEMPLATE_KNOWLEDGE_BASE},
    {u"Members", IDS_TEMPLATE_MEMBERS},
    {u"News", IDS_TEMPLATE_NEWS},
    {u"Paypal", IDS_TEMPLATE_PAYPAL},
    {u"RealEstate", IDS_TEMPLATE_REAL_ESTATE},
    {u"ShoppingCart", IDS_TEMPLATE_SHOPPING_CART},
    {u"ShoppingCartAdmin", IDS_TEMPLATE_SHOPPING_CART_ADMIN},
    {u"Sporting", IDS_TEMPLATE_SPORTING},
    {u"Vacation", IDS_TEMPLATE_VACATION},
};

void ListIn(const AbsolutePath& base, bool builtIn, std::vector<BusinessTemplateEntry>& list) {
  NameSet folders;
  FindFiles(base.GetText(), folders, FindMode::Folders, CString(), CString());
  for (const CString& name : folders) {
    BusinessTemplateEntry entry(name, builtIn);
    if (PathExists((entry.GetTemplateFolder() + RelativePath(entry.GetTemplateFileName())).GetText())) {
      list.push_back(entry);
    }
  }
}

}  // namespace

AbsolutePath GetBuiltInTemplatesFolder() {
  return AbsolutePath(GetInstallationPath()) + RelativePath(u"templates\\business");
}

AbsolutePath GetUserTemplatesFolder() {
  return AbsolutePath(GetMyDocumentsFolder()) + RelativePath(u"QuarnelleTemplates");
}

BusinessTemplateEntry::BusinessTemplateEntry() = default;

BusinessTemplateEntry::BusinessTemplateEntry(const CString& strName) { Set(strName, false); }

BusinessTemplateEntry::BusinessTemplateEntry(const CString& strName, bool bBuiltIn) { Set(strName, bBuiltIn); }

void BusinessTemplateEntry::Set(const CString& strName, bool bBuiltIn) {
  m_strName = strName;
  m_bBuiltIn = bBuiltIn;
  m_baseFolder = bBuiltIn ? GetBuiltInTemplatesFolder() : GetUserTemplatesFolder();
}

void BusinessTemplateEntry::Clear() {
  m_strName.Empty();
  m_baseFolder = AbsolutePath();
}

AbsolutePath BusinessTemplateEntry::GetTemplateFolder() const { return m_baseFolder + RelativePath(m_strName); }

CString BusinessTemplateEntry::GetTemplateFileName() const { return m_strName + u"." + u"zavkt10"; }

CString BusinessTemplateEntry::GetDisplayName() const {
  return m_bBuiltIn ? LocalizedTemplateName(m_strName) : m_strName;
}

CString LocalizedTemplateName(const CString& strName) {
  for (const auto& entry : kBuiltInNames) {
    if (strName == entry.name) {
      CString text = LoadResourceString(entry.stringId);
      return text.IsEmpty() ? strName : text;
    }
  }
  return strName;
}

void ListBusinessTemplates(std::vector<BusinessTemplateEntry>& list) {
  ListIn(GetBuiltInTemplatesFolder(), true, list);
  ListIn(GetUserTemplatesFolder(), false, list);
}
