// The program's HTML resources (pages, scripts and snippets of the interface)
// by number. They live in resources/html as <id>-<name>.<extension> and are
// compiled into the program.
#pragma once

#include <cstddef>

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct HtmlResourceBytes {
  const char* data = nullptr;
  size_t size = 0;
};

// The bytes of a resource, as they are in its file; false when there is none.
bool FindHtmlResource(UINT id, HtmlResourceBytes& resource);

// The resource's text, decoded from UTF-8, into the output; false (the output
// left as it was) when there is no such resource.
bool LoadHtmlResourceById(WORD id, CString& strText);

// "res://<executable path>/<id>", the address the browser control knows the
// resource by.
CString GetHtmlResourceUrl(UINT id);
