// What the click actions dialog of a list page reads and stores: the click
// action model kept as JSON text in the table, and the links that tie a
// field (or the row) to the code snippet its click runs.
#pragma once

#include <nlohmann/json.hpp>

#include "project/tables/TableInfo.h"

class ClickActionSettings {
 public:
  // The field name under which the row's link is kept.
  static constexpr const char16_t* kRowField = u"##AJAX_ROW_FIELD##";

  explicit ClickActionSettings(TableInfo& table) : m_table(table) {}

  // {"action": "noaction", "openData": {}, "gridData": {}, "codeData": {}}.
  static nlohmann::json DefaultAction();
  // "row" and every field of the table with the default action.
  nlohmann::json DefaultModel();
  // The model the dialog opens with: the stored one when it is an object
  // whose "row" and "fields" are objects, else the default model. Every
  // entry's "codeData"/"snippet" is the snippet its link names (empty
  // without a link), and a "code" action without one becomes "noaction".
  // Entries that are not objects get the default action, a "codeData" that
  // is not an object an empty one.
  nlohmann::json BuildModel();
  // On OK: every field of the model (and the row) loses its links; a code
  // action with a snippet gets one new link on the list page and its
  // removed links are forgotten; the model is stored as JSON text (an empty
  // text when it is not an object). Links of fields the model does not name
  // stay; the snippets themselves are never deleted here.
  void Store(const nlohmann::json& model);

  // The snippet of the first link of the field (exact name); empty without.
  CString GetFieldSnippet(const CString& field);
  // Erases every link of the field from the table's links, or from its
  // removed links.
  void RemoveFieldLinks(const CString& field, bool fromDeleted);

 private:
  static bool IsCodeAction(const nlohmann::json& action);

  TableInfo& m_table;
};
