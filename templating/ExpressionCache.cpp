// The shared evaluation cache: lookups and stores under one short-held lock.
#include "templating/ExpressionCache.h"

bool ExpressionCache::Find(const std::u16string& key, Entry& out) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  auto it = m_entries.find(key);
  if (it == m_entries.end()) return false;
  out = it->second;
  return true;
}

void ExpressionCache::Store(const std::u16string& key, const ScriptValue& value, bool result) {
  Entry entry{value, result};
  std::lock_guard<std::mutex> lock(m_mutex);
  m_entries[key] = std::move(entry);
}

size_t ExpressionCache::Size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_entries.size();
}
