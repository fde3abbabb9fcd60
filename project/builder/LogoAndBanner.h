// The logo and the cookie-consent banner of the generated application, one
// text per language, each list held directly in its own element.
#pragma once

#include "project/keys/LabelKeys.h"
#include "project/properties/DeclaredContainer.h"
#include "project/properties/PropertyVector.h"

class LangLogo : public project::DeclaredContainer<project::keys::LangLogoKeys> {
 public:
  LangLogo(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetLang() const { return GetString(Key::Lang); }
  CString GetText() const { return GetString(Key::Text); }
};

class ProjectLogo : public project::DeclaredContainer<project::keys::ProjectLogoKeys> {
 public:
  using Logos = project::IndexedPropertyVector<LangLogo, false>;

  ProjectLogo(pugi::xml_node element, project::IWorkspace* workspace);
  Logos GetLogos() { return {GetNodeAddress(), LangLogo::Key::Lang, GetIWorkspace()}; }
  // The logo of a language, found in any letter case; an empty name stands
  // for the project's default language.
  CString GetLogo(const CString& language);
  // Sets it, adding the language's item when missing.
  void SetLogo(const CString& language, const CString& text);

 private:
  CString ResolveLanguage(const CString& language) const;
};

class LangBanner : public project::DeclaredContainer<project::keys::LangBannerKeys> {
 public:
  LangBanner(pugi::xml_node element, project::IWorkspace* workspace);
  CString GetLang() const { return GetString(Key::Lang); }
  CString GetText() const { return GetString(Key::Text); }
};

class CookieBanner : public project::DeclaredContainer<project::keys::CookieBannerKeys> {
 public:
  using Banners = project::IndexedPropertyVector<LangBanner, false>;

  CookieBanner(pugi::xml_node element, project::IWorkspace* workspace);
  Banners GetBanners() { return {GetNodeAddress(), LangBanner::Key::Lang, GetIWorkspace()}; }
};
