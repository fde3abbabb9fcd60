// The designer proxies of the open project and their reference counts.
#include "project/WIStorage.h"

#include <atomic>

#include "project/Workspace.h"
#include "project/designer/BusinessTemplateWIPStub.h"

namespace {

std::atomic<WizardInterfaceProvider*> g_wizardProvider{nullptr};

const CString kGlobalTable(u"<global>");

}  // namespace

// Shared with the handles, so that a handle that outlives the storage finds
// it gone instead of calling into freed memory.
struct WIStorage::Core {
  std::mutex mutex;
  std::map<CString, std::shared_ptr<WI>> proxies;
  std::map<CString, int> counts;
  WIStorage* storage = nullptr;
};

WIStorage::WIStorage(project::IWorkspace* workspace)
    : CWorkSpaceItem(workspace), m_core(std::make_shared<Core>()) {
  m_core->storage = this;
}

WIStorage::~WIStorage() {
  std::lock_guard lock(m_core->mutex);
  m_core->storage = nullptr;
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

void WIStorage::AddRef(const CString& tableName) {
  if (tableName.IsEmpty()) return;
  std::lock_guard lock(m_core->mutex);
  if (!m_core->counts.count(tableName)) {
    m_core->counts[tableName] = 0;
    WizardInterfaceProvider* provider = GetProvider(m_pWorkspace);
    m_core->proxies[tableName] = std::make_shared<WI>(tableName, provider, this);
    if (provider) provider->Call("wz", {{"table", ToJsonText(tableName)}});
  }
  ++m_core->counts[tableName];
}

void WIStorage::Release(const CString& tableName) {
  std::lock_guard lock(m_core->mutex);
  ReleaseUnderLock(tableName);
}

void WIStorage::ReleaseUnderLock(const CString& tableName) {
  auto count = m_core->counts.find(tableName);
  if (count == m_core->counts.end()) return;
  if (--count->second >= 1) return;
  m_core->counts.erase(count);
  auto proxy = m_core->proxies.find(tableName);
  if (proxy != m_core->proxies.end()) {
    proxy->second->Detach();
    m_core->proxies.erase(proxy);
  }
  if (tableName != kGlobalTable) {
    if (WizardInterfaceProvider* provider = GetProvider(m_pWorkspace)) {
      provider->Call("free", {{"table", ToJsonText(tableName)}});
    }
  }
}

void WIStorage::OnWIReleased(WI* proxy) {
  if (!proxy) return;
  CString name = proxy->GetTableName();
  Release(name);
}

std::shared_ptr<WI> WIStorage::GetWI(const CString& tableName) {
  if (tableName.IsEmpty()) return std::make_shared<DummyWI>();
  AddRef(tableName);
  std::shared_ptr<WI> proxy;
  {
    std::lock_guard lock(m_core->mutex);
    proxy = m_core->proxies[tableName];
  }
  std::weak_ptr<Core> core = m_core;
  WI* raw = proxy.get();
  // The deleter keeps the proxy alive for its handle and gives the reference
  // back while the storage lives.
  return std::shared_ptr<WI>(raw, [core, proxy](WI* released) {
    std::shared_ptr<Core> alive = core.lock();
    if (!alive || !released) return;
    std::lock_guard lock(alive->mutex);
    if (alive->storage) alive->storage->ReleaseUnderLock(proxy->GetTableName());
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

void WIStorage::CloseProject() {
  if (WizardInterfaceProvider* provider = GetProvider(m_pWorkspace)) provider->CloseProject(nullptr);
}
