// Tests the build makes on the paths of the files it gathers: the pages of
// the login and user administration, and the files whose text is expanded.
#pragma once

#include "platform/CString.h"

// True for the login, registration, password and user-list pages and their
// templates, by their whole relative path, compared exactly ("templates\login.htm"
// but not "templates\Login.htm").
bool IsSecurityPageFile(const CString& relativePath);

// True when the path's extension, in any letter case, is that of a text the
// template processor expands (asp, php, htm, txt, html, sql, aspx, config,
// rhtml, yml, cshtml, xml); false for a path without a dot.
bool HasTemplateTextExtension(const CString& path);
