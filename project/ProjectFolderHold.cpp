// Shared holds on project folders.
#include "project/ProjectFolderHold.h"

#include <map>
#include <mutex>
#include <utility>

#include "project/ProjectFolderGuard.h"

namespace project {

namespace {

std::mutex g_mutex;

std::map<AbsolutePath, int>& HoldCounts() {
  static std::map<AbsolutePath, int> counts;
  return counts;
}

}  // namespace

ProjectFolderHold::ProjectFolderHold(ProjectFolderHold&& other) noexcept
    : m_folder(std::exchange(other.m_folder, AbsolutePath())) {}

ProjectFolderHold& ProjectFolderHold::operator=(ProjectFolderHold&& other) noexcept {
  if (this != &other) {
    Release();
    m_folder = std::exchange(other.m_folder, AbsolutePath());
  }
  return *this;
}

bool ProjectFolderHold::Acquire(const AbsolutePath& folder) {
  if (folder == m_folder) return true;
  Release();
  if (folder.IsEmpty()) return true;
  std::lock_guard lock(g_mutex);
  int& count = HoldCounts()[folder];
  if (count == 0 && !IsProjectFolderFree(folder)) {
    HoldCounts().erase(folder);
    return false;
  }
  ++count;
  m_folder = folder;
  return true;
}

void ProjectFolderHold::Release() {
  if (m_folder.IsEmpty()) return;
  std::lock_guard lock(g_mutex);
  auto it = HoldCounts().find(m_folder);
  if (it != HoldCounts().end() && --it->second <= 0) {
    HoldCounts().erase(it);
    ReleaseProjectFolder(m_folder);
  }
  m_folder = AbsolutePath();
}

}  // namespace project
