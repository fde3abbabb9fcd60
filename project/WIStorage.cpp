// The page designer's per-table objects of a project.
#include "project/WIStorage.h"

nlohmann::json WI::getFieldPropsBulk(const CString&) { return nlohmann::json::object(); }
void WI::setFieldPropsBulk(const CString&, const nlohmann::json&) {}
nlohmann::json WI::getFieldProp(const CString&, const CString&) { return nullptr; }
void WI::setFieldProp(const CString&, const CString&, const nlohmann::json&) {}
nlohmann::json WI::getTableProp(const CString&) { return nullptr; }
void WI::setTableProp(const CString&, const nlohmann::json&) {}

namespace {

std::mutex g_factoryMutex;
WIStorage::Factory g_factory;

}  // namespace

void WIStorage::SetFactory(Factory factory) {
  std::lock_guard lock(g_factoryMutex);
  g_factory = std::move(factory);
}

std::shared_ptr<WI> WIStorage::GetWI(const CString& name) {
  if (name.IsEmpty()) return std::make_shared<DummyWI>();
  std::lock_guard lock(m_mutex);
  auto& slot = m_items[name];
  if (!slot) {
    Factory factory;
    {
      std::lock_guard factoryLock(g_factoryMutex);
      factory = g_factory;
    }
    if (factory) slot = factory(name, m_pWorkspace);
    if (!slot) slot = std::make_shared<DummyWI>();
  }
  return slot;
}
