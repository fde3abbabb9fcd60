// The evaluation cache one build shares among its template workers: long
// absolute paths, keyed by their text with the current values of the
// variables they name.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "templating/ScriptValue.h"

class ExpressionCache {
 public:
  struct Entry {
    ScriptValue value;
    bool result = false;
  };

  bool Find(const std::u16string& key, Entry& out) const;
  void Store(const std::u16string& key, const ScriptValue& value, bool result);
  size_t Size() const;

 private:
  mutable std::mutex m_mutex;
  std::unordered_map<std::u16string, Entry> m_entries;
};
