// Business template entries and the listing of the templates present.
#include "project/BusinessTemplateEntry.h"

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/ResourceStrings.h"

namespace {

struct BuiltInName {
  const char16_t* name;
  UINT stringId;
};

constexpr BuiltInName kBuiltInNames[] = {
    {u"Calendar", 3440},      {u"Cars", 3453},         {u"Classified", 3454},        {u"Events", 3040},
    {u"Jobs", 3459},          {u"KnowledgeBase", 3460}, {u"Members", 3461},          {u"News", 3462},
    {u"Paypal", 3465},        {u"RealEstate", 3466},    {u"ShoppingCart", 3467},     {u"ShoppingCartAdmin", 3469},
    {u"Sporting", 3470},      {u"Vacation", 3471},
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
