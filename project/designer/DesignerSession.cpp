// The designer's open project: one slot for the process, taken exclusively to
// change it and shared by every request that reads through it.
#include "project/designer/DesignerSession.h"

#include <mutex>

namespace {

struct OpenProject {
  std::shared_mutex mutex;
  DesignerDataStore* store = nullptr;
  project::IWorkspace* workspace = nullptr;
};

OpenProject& Slot() {
  static OpenProject slot;
  return slot;
}

}  // namespace

DesignerSession::Lease DesignerSession::Acquire() {
  OpenProject& slot = Slot();
  Lease lease;
  std::shared_lock<std::shared_mutex> lock(slot.mutex);
  if (slot.store == nullptr) return lease;
  lease.m_pStore = slot.store;
  lease.m_pWorkspace = slot.workspace;
  lease.m_lock = std::move(lock);
  return lease;
}

void DesignerSession::Open(DesignerDataStore* store, project::IWorkspace* workspace) {
  OpenProject& slot = Slot();
  std::unique_lock<std::shared_mutex> lock(slot.mutex);
  slot.store = store;
  slot.workspace = store != nullptr ? workspace : nullptr;
}

void DesignerSession::Close(DesignerDataStore* store) {
  if (store == nullptr) return;
  OpenProject& slot = Slot();
  std::unique_lock<std::shared_mutex> lock(slot.mutex);
  if (slot.store != store) return;
  slot.store = nullptr;
  slot.workspace = nullptr;
}

bool DesignerSession::IsOpen(const DesignerDataStore* store) {
  if (store == nullptr) return false;
  OpenProject& slot = Slot();
  std::shared_lock<std::shared_mutex> lock(slot.mutex);
  return slot.store == store;
}
