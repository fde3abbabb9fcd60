// Inserting and reordering the fields of a table.
#include "project/tables/FieldList.h"

#include <set>

#include "project/properties/SharedKeys.h"

FieldList::Iterator InsertNamedField(FieldList& fields, int position, const CString& name) {
  pugi::xml_node list = fields.GetNode();
  if (!list) return {};
  FieldList::Iterator before = fields.Begin();
  for (int i = 0; i < position && before.IsValid(); ++i) before.Next();
  pugi::xml_node element = before.IsValid() ? list.insert_child_before(project::keys::v.GetText(), before.GetNode())
                                            : list.append_child(project::keys::v.GetText());
  CField field(element, fields.GetWorkspace());
  field.SetKeyString(CField::Key::m_strName, name);
  return FieldList::Iterator(element, fields.GetWorkspace());
}

bool ReorderFieldsByNames(FieldList& fields, const std::vector<CString>& names) {
  if (static_cast<int>(names.size()) != fields.Count()) return false;
  std::vector<pugi::xml_node> ordered;
  std::set<pugi::xml_node_struct*> seen;
  for (const CString& name : names) {
    pugi::xml_node element = fields.Find(name).GetNode();
    // A missing or repeated name would leave a field out of the order.
    if (!element || !seen.insert(element.internal_object()).second) return false;
    ordered.push_back(element);
  }
  pugi::xml_node list = fields.GetNode();
  for (pugi::xml_node element : ordered) list.append_move(element);
  return true;
}
