// Logos and cookie banners per language.
#include "project/builder/LogoAndBanner.h"

LangLogo::LangLogo(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

ProjectLogo::ProjectLogo(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CString ProjectLogo::ResolveLanguage(const CString& language) const {
  return language.IsEmpty() ? GetStringByPath(u"/project/m_strDefaultLanguage") : language;
}

CString ProjectLogo::GetLogo(const CString& language) {
  Logos::Iterator it = GetLogos().Find(ResolveLanguage(language));
  return it.IsValid() ? it.Get()->GetText() : CString();
}

void ProjectLogo::SetLogo(const CString& language, const CString& text) {
  CString name = ResolveLanguage(language);
  Logos logos = GetLogos();
  Logos::Iterator it = logos.Find(name);
  if (!it.IsValid()) {
    it = logos.Add();
    it.Get()->SetKeyStringNoCase(LangLogo::Key::Lang, name);
  }
  it.Get()->SetString(LangLogo::Key::Text, text);
}

LangBanner::LangBanner(pugi::xml_node element, project::IWorkspace* workspace) : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}

CookieBanner::CookieBanner(pugi::xml_node element, project::IWorkspace* workspace)
    : DeclaredContainer(element, workspace) {
  FillDefaults(false, false);
}
