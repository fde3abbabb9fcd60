// The journal of schema changes.
#include "db/description/DBOperationList.h"

#include "db/description/DBException.h"

int DBOperationList::Add(std::unique_ptr<DBOperation> operation) {
  m_operations.push_back(std::move(operation));
  return static_cast<int>(m_operations.size()) - 1;
}

DBOperation* DBOperationList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_operations[static_cast<size_t>(index)].get();
}

void DBOperationList::Clear() { m_operations.clear(); }

void DBOperationList::Apply(DBInfoFetcher& reader, int from, int to) {
  if (m_operations.empty()) {
    position = -1;
    return;
  }
  int last = GetCount() - 1;
  if (to == -1 || to > last) to = last;
  if (from < 0) from = 0;
  for (int i = from; i <= to; ++i) {
    DBOperation* operation = m_operations[static_cast<size_t>(i)].get();
    if (!operation) continue;
    try {
      operation->Apply(reader);
    } catch (const DBException&) {
      position = i;
      throw;
    }
  }
  position = -1;
}

void DBOperationList::Revert(DBInfoFetcher& reader, int from, int to) {
  if (m_operations.empty()) {
    position = -1;
    return;
  }
  int start = from;
  if (from == -1 && position != -1) {
    if (position == 0) {
      // The first operation failed: nothing before it was applied.
      position = -1;
      return;
    }
    start = position - 1;
  }
  int last = GetCount() - 1;
  if (start == -1 || start > last) start = last;
  if (to < 0) to = 0;
  for (int i = start; i >= to; --i) {
    DBOperation* operation = m_operations[static_cast<size_t>(i)].get();
    if (!operation) continue;
    try {
      operation->Revert(reader);
    } catch (const DBException&) {
      position = i;
      throw;
    }
  }
  position = -1;
}

void DBOperationList::WriteXml(pugi::xml_node element) const {
  pugi::xml_node operations = element.child("operations");
  if (!operations) operations = element.append_child("operations");
  for (const auto& operation : m_operations) {
    if (operation) operation->WriteXml(operations);
  }
}

void DBOperationList::ReadXml(pugi::xml_node element) {
  if (!element) return;
  pugi::xml_node operations = element.child("operations");
  if (!operations) return;
  Clear();
  for (pugi::xml_node child : operations.children("operation")) {
    if (auto operation = CreateOperationFromType(child)) Add(std::move(operation));
  }
}
