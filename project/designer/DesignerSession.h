// The project the page designer has open: the workspace and designer data
// that its server's requests concern. One per process, like the designer
// itself; a store opened in the designer replaces the one before it.
#pragma once

#include <shared_mutex>

class DesignerDataStore;

namespace project {
class IWorkspace;
}

class DesignerSession {
 public:
  // The open project for the length of one request: while a lease lives,
  // neither its store nor its workspace goes away.
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = default;
    explicit operator bool() const { return m_pStore != nullptr; }
    DesignerDataStore* GetStore() const { return m_pStore; }
    project::IWorkspace* GetWorkspace() const { return m_pWorkspace; }

   private:
    friend class DesignerSession;
    std::shared_lock<std::shared_mutex> m_lock;
    DesignerDataStore* m_pStore = nullptr;
    project::IWorkspace* m_pWorkspace = nullptr;
  };

  // An empty lease when no project is open in the designer.
  static Lease Acquire();
  // Makes the store (and its workspace) the designer's open project; waits
  // for the requests in progress.
  static void Open(DesignerDataStore* store, project::IWorkspace* workspace);
  // Closes the store's project when it is the open one; waits for the
  // requests in progress. Every store calls it as it goes.
  static void Close(DesignerDataStore* store);
  static bool IsOpen(const DesignerDataStore* store);
};
