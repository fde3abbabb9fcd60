// Tests on the records of the file lists.
#include "builder/filelists/RecordFileRules.h"

#include <set>

bool HasTemplateTextExtension(const CString& path) {
  static const std::set<CString> extensions = {u"asp",  u"php",    u"htm",   u"txt", u"html",   u"sql",
                                               u"aspx", u"config", u"rhtml", u"yml", u"cshtml", u"xml"};
  int dot = path.ReverseFind(u'.');
  if (dot < 0) return false;
  CString extension = path.Mid(dot + 1);
  extension.MakeLower();
  return extensions.count(extension) != 0;
}
