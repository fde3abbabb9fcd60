// The designer proxies of the open project and their reference counts.
#include "project/WIStorage.h"

#include <atomic>
#include <condition_variable>
#include <deque>

#include "project/Workspace.h"
#include "project/designer/BusinessTemplateWIPStub.h"
#include "project/designer/LanguageNames.h"

namespace {

std::atomic<WizardInterfaceProvider*> g_wizardProvider{nullptr};

const CString kGlobalTable(u"<global>");

}  // namespace

// Shared with the handles, so that a handle that outlives the storage finds
// it gone instead of calling into freed memory.
struct WIStorage::Core {
  // "wz" or "free" for a table, waiting to be sent.
  struct Announcement {
    const char* method;
    CString table;
  };

  std::mutex mutex;
  std::map<CString, std::shared_ptr<WI>> proxies;
  std::map<CString, int> counts;
  std::deque<Announcement> pending;
  // Set while one thread sends the pending announcements; the others leave
  // theirs to it, which keeps them in order without holding the lock.
  bool announcing = false;
  std::condition_variable announced;
  project::IWorkspace* workspace = nullptr;
  bool alive = true;

  // One reference more; a table's first makes its proxy and queues its "wz".
  std::shared_ptr<WI> AddRefLocked(const CString& tableName, WizardInterfaceProvider* provider, WIStorage* storage) {
    int& count = counts[tableName];
    if (count == 0) {
      proxies[tableName] = std::make_shared<WI>(tableName, provider, storage);
      pending.push_back({"wz", tableName});
    }
    ++count;
    return proxies[tableName];
  }

  // One reference less; a table's last ends its proxy and, except for
  // "<global>", queues its "free".
  void ReleaseLocked(const CString& tableName) {
    auto count = counts.find(tableName);
    if (count == counts.end()) return;
    if (--count->second >= 1) return;
    counts.erase(count);
    auto proxy = proxies.find(tableName);
    if (proxy != proxies.end()) {
      proxy->second->Detach();
      proxies.erase(proxy);
    }
    if (tableName != kGlobalTable) pending.push_back({"free", tableName});
  }

  // Sends what is pending, in order, with the lock released for each send.
  // A thread that finds another sending leaves its announcements to it; so
  // does a provider that takes or gives back references while it handles one.
  void Announce(std::unique_lock<std::mutex>& lock) {
    if (announcing) return;
    announcing = true;
    try {
      while (alive && !pending.empty()) {
        Announcement next = std::move(pending.front());
        pending.pop_front();
        project::IWorkspace* target = workspace;
        lock.unlock();
        if (WizardInterfaceProvider* provider = GetProvider(target)) {
          provider->Call(next.method, {{"table", ToJsonText(next.table)}});
        }
        lock.lock();
      }
    } catch (...) {
      if (!lock.owns_lock()) lock.lock();
      announcing = false;
      announced.notify_all();
      throw;
    }
    announcing = false;
    announced.notify_all();
  }
};

WIStorage::WIStorage(project::IWorkspace* workspace)
    : CWorkSpaceItem(workspace), m_core(std::make_shared<Core>()) {
  m_core->workspace = workspace;
  // The workspace's own designer data answers for this project even while
  // another provider is installed: the project file gives its defaults.
  m_dataStore.SetWorkspace(workspace);
}

WIStorage::~WIStorage() {
  std::unique_lock lock(m_core->mutex);
  // The designer is not told of the tables still held; a send under way
  // finishes first, since it reaches the designer through this workspace.
  m_core->alive = false;
  m_core->pending.clear();
  m_core->announced.wait(lock, [this] { return !m_core->announcing; });
  // Proxies still held by handles stay alive but reach no provider any more.
  for (auto& [name, proxy] : m_core->proxies) proxy->Detach();
  m_core->proxies.clear();
  m_core->counts.clear();
}

void WIStorage::SetWizardProvider(WizardInterfaceProvider* provider) { g_wizardProvider = provider; }

WizardInterfaceProvider* WIStorage::GetProvider(project::IWorkspace* workspace) {
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  WizardInterfaceProvider* provider = g_wizardProvider.load();
  if (open && open->IsBusinessTemplate()) {
    provider = &BusinessTemplateWIPStub::Instance();
  } else if (!provider) {
    if (!open) return nullptr;
    provider = &open->GetDesignerStorage().GetDataStore();
  }
  provider->SetWorkspace(workspace);
  return provider;
}

void WIStorage::AddRef(const CString& tableName) { TakeReference(tableName); }

std::shared_ptr<WI> WIStorage::TakeReference(const CString& tableName) {
  if (tableName.IsEmpty()) return nullptr;
  std::unique_lock lock(m_core->mutex);
  if (!m_core->alive) return nullptr;
  auto counted = m_core->counts.find(tableName);
  if (counted != m_core->counts.end()) {
    ++counted->second;
    return m_core->proxies[tableName];
  }
  // A new proxy needs the provider, looked up without the lock: the lookup
  // hands the provider the workspace, which takes the provider's own lock.
  lock.unlock();
  WizardInterfaceProvider* provider = GetProvider(m_pWorkspace);
  lock.lock();
  if (!m_core->alive) return nullptr;
  std::shared_ptr<WI> proxy = m_core->AddRefLocked(tableName, provider, this);
  m_core->Announce(lock);
  return proxy;
}

void WIStorage::Release(const CString& tableName) {
  std::unique_lock lock(m_core->mutex);
  if (!m_core->alive) return;
  m_core->ReleaseLocked(tableName);
  m_core->Announce(lock);
}

void WIStorage::OnWIReleased(WI* proxy) {
  if (!proxy) return;
  CString name = proxy->GetTableName();
  Release(name);
}

std::shared_ptr<WI> WIStorage::GetWI(const CString& tableName) {
  std::shared_ptr<WI> proxy = TakeReference(tableName);
  // An empty name, or a storage on its way out: a proxy that reaches nothing.
  if (!proxy) return std::make_shared<DummyWI>();
  std::weak_ptr<Core> core = m_core;
  WI* raw = proxy.get();
  // The deleter keeps the proxy alive for its handle and gives the reference
  // back while the storage lives.
  return std::shared_ptr<WI>(raw, [core, proxy](WI* released) {
    std::shared_ptr<Core> shared = core.lock();
    if (!shared || !released) return;
    std::unique_lock lock(shared->mutex);
    if (!shared->alive) return;
    shared->ReleaseLocked(proxy->GetTableName());
    shared->Announce(lock);
  });
}

int WIStorage::GetRefCount(const CString& tableName) const {
  std::lock_guard lock(m_core->mutex);
  auto count = m_core->counts.find(tableName);
  return count == m_core->counts.end() ? 0 : count->second;
}

CString WIStorage::GetTempFileName(const CString& fileName) {
  WizardInterfaceProvider* provider = GetProvider(m_pWorkspace);
  if (!provider) return CString();
  nlohmann::json reply = provider->CopyPagesDb({{"fileName", ToJsonText(fileName)}});
  if (!reply.is_object()) return CString();
  auto name = reply.find("tempFileName");
  if (name == reply.end() || !name->is_string()) return CString();
  return FromUtf8String(name->get_ref<const std::string&>());
}

void WIStorage::MakeProjectConfig(bool newProject, const CString& baseDir, const nlohmann::json& nativeLangs) {
  nlohmann::json config{{"baseDir", ToJsonText(baseDir)}, {"nativeLangs", nativeLangs}};
  if (newProject) config["newProject"] = "1";
  if (WizardInterfaceProvider* provider = GetProvider(m_pWorkspace)) provider->OpenProject(config);
}

void WIStorage::MakeProjectConfig(bool newProject) {
  MakeProjectConfig(newProject, GetTmpFolder().GetText(), MakeLanguageNames(m_pWorkspace));
}

void WIStorage::CloseProject() {
  if (WizardInterfaceProvider* provider = GetProvider(m_pWorkspace)) provider->CloseProject(nullptr);
}
