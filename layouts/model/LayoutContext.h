// The values a layout hands down to its containers and bricks while it writes
// markup, CSS or XML: the layout's version, the page and business template the
// brick lookups need, and the sheets the style rules go into.
#pragma once

#include "platform/CString.h"
#include "project/tables/PageDescriptor.h"

class CStringBuffer;
class CssSheet;

namespace layoutBuilder {

// Copied member by member whenever it is handed on: the pointers are shared,
// never owned.
struct LayoutContext {
  // The business template the page's layout comes from; empty for the others.
  CString businessTemplate;
  project::PageDescriptor page;
  // A scratch buffer; unless a caller gives its own, one per thread, so that
  // contexts of pages built side by side never write into the same buffer.
  CStringBuffer* buffer = nullptr;
  // The layout's name: the class every selector of its CSS starts from.
  CString pageClass;
  int defaultBottomMargin = 0;
  // Where container and brick rules go. Null unless the CSS generation gives
  // its own sheets: markup and export contexts have none to write into.
  CssSheet* mainSheet = nullptr;
  CssSheet* commonSheet = nullptr;
  int version = 2;

  // For the CSS generation.
  LayoutContext(int layoutVersion, CssSheet* main, CssSheet* common);
  // For the markup and the export, which look bricks up.
  LayoutContext(int layoutVersion, const CString& businessTemplateName);
  explicit LayoutContext(int layoutVersion);
  // With the caller's buffer, which must outlive the record and its copies.
  LayoutContext(int layoutVersion, CStringBuffer* callerBuffer);
};

}  // namespace layoutBuilder
