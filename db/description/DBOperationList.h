// An ordered journal of schema changes: applies a range of them, remembers
// where a failure stopped it, and reverts backwards from there.
#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "db/description/DBOperation.h"

class DBInfoFetcher;

class DBOperationList {
 public:
  DBOperationList() = default;
  ~DBOperationList() { Clear(); }
  DBOperationList(const DBOperationList&) = delete;
  DBOperationList& operator=(const DBOperationList&) = delete;

  // Appends; the list owns the operation. Returns its index.
  int Add(std::unique_ptr<DBOperation> operation);
  bool IsEmpty() const { return m_operations.empty(); }
  int GetCount() const { return static_cast<int>(m_operations.size()); }
  DBOperation* GetAt(int index) const;
  void Clear();

  // Applies from..to (to -1: the last). On a DBException `position` holds the
  // failing index and the exception goes on to the caller.
  void Apply(DBInfoFetcher& reader, int from = 0, int to = -1);
  // Reverts from..to, newest first. With from -1 after a failed Apply it
  // starts just before the operation that failed, so that only what was
  // applied is undone.
  void Revert(DBInfoFetcher& reader, int from = -1, int to = 0);

  // Appends an "operation" element per operation to the element's child
  // "operations" (made when missing).
  void WriteXml(pugi::xml_node element) const;
  // Replaces the operations by those of the element's "operations" child;
  // without one the list keeps what it holds.
  void ReadXml(pugi::xml_node element);

  // -1, or the index of the operation whose apply or revert failed last.
  int position = -1;

 private:
  std::vector<std::unique_ptr<DBOperation>> m_operations;
};
