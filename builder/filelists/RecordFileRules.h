// The tests the gathering of a build makes on each record of the file lists:
// whether it builds a login or user administration page (by its output
// path), and whether its source is a text the template processor expands.
#pragma once

#include "builder/filelists/FileLists.h"

// True when the path's extension, in any letter case, is that of a text the
// template processor expands (asp, php, htm, txt, html, sql, aspx, config,
// rhtml, yml, cshtml, xml); false for a path without a dot.
bool HasTemplateTextExtension(const CString& path);

namespace filesTxt {

// By the whole output path, compared exactly ("templates\login.htm", not
// "templates\Login.htm").
inline bool IsSecurityPageFile(const Record& record) { return IsSecurityFile(record.GetTarget()); }
inline bool HasTemplateTextExtension(const Record& record) {
  return ::HasTemplateTextExtension(record.GetSource().GetText());
}

}  // namespace filesTxt
