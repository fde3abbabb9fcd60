// Path tests of the build.
#include "project/builder/BuildFileNames.h"

#include <set>

bool IsSecurityPageFile(const CString& relativePath) {
  static const std::set<CString> pages = {
      u"login.php",
      u"templates\\login.htm",
      u"register.php",
      u"registersuggest.php",
      u"templates\\register.htm",
      u"templates\\register_success.htm",
      u"changepwd.php",
      u"templates\\changepwd.htm",
      u"templates\\changepwd_success.htm",
      u"remind.php",
      u"templates\\remind.htm",
      u"templates\\remind_success.htm",
      u"templates\\admin_members_list.htm",
      u"admin_members_list.php",
      u"templates\\admin_rights_list.htm",
      u"admin_rights_list.php",
      u"templates\\admin_admembers_list.htm",
      u"admin_admembers_list.php",
  };
  return pages.count(relativePath) != 0;
}

bool HasTemplateTextExtension(const CString& path) {
  static const std::set<CString> extensions = {u"asp",  u"php",    u"htm",   u"txt", u"html",   u"sql",
                                               u"aspx", u"config", u"rhtml", u"yml", u"cshtml", u"xml"};
  int dot = path.ReverseFind(u'.');
  if (dot < 0) return false;
  CString extension = path.Mid(dot + 1);
  extension.MakeLower();
  return extensions.count(extension) != 0;
}
