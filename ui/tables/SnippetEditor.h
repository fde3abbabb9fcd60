// The code snippets that a click on a list row or field runs belong to the
// events subsystem: its event code editor edits them and its handler list
// names them. The click actions dialog reaches both through this interface,
// installed by that subsystem.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "project/tables/TableInfo.h"

class ISnippetEditor {
 public:
  virtual ~ISnippetEditor() = default;
  // Opens the code editor on the snippet of that name (an empty name: a new
  // snippet) for a click on the table's field; the name under which the
  // saved snippet is stored, or nothing when the editor was cancelled.
  virtual std::optional<CString> EditSnippet(TableInfo& table, const CString& field, const CString& snippet) = 0;
  // The caption the page shows for a snippet; nothing when no snippet bears
  // the name.
  virtual std::optional<CString> GetSnippetCaption(const CString& snippet) = 0;
  // The names of the project's snippets, in the project's order.
  virtual std::vector<CString> GetSnippetNames() = 0;
};

// Installs the editor (null: none; snippets can then be neither edited nor
// named, and the page is told so).
void SetSnippetEditor(std::shared_ptr<ISnippetEditor> editor);
std::shared_ptr<ISnippetEditor> GetSnippetEditor();
