// The progress state a build shares with its window, and the boxes through
// which the workers' errors reach the user.
#include "builder/engine/BuildProgress.h"

#include "foundation/text/MessageBoxes.h"

namespace buildEngine {

namespace {

constexpr const char16_t* kBuildErrorCaption = u"Build error";
constexpr const char16_t* kStoppingStage = u"Stopping...";

}  // namespace

void BuildProgress::SetStage(const CString& stage, int total) {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_strStage = stage;
    m_nTotal = total;
    m_nCurrent = 0;
  }
  Notify();
}

void BuildProgress::SetCurrent(int number) {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nCurrent = number;
  }
  Notify();
}

void BuildProgress::Step() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_nCurrent;
  }
  Notify();
}

bool BuildProgress::IsStopped() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_bStopped;
}

void BuildProgress::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bStopped = true;
    m_strStage = kStoppingStage;
    m_nTotal = 0;
    m_nCurrent = 0;
  }
  Notify();
}

void BuildProgress::Reset() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_bStopped = false;
  m_errors.clear();
  m_shownErrors.clear();
}

CString BuildProgress::GetStage() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_strStage;
}

int BuildProgress::GetTotal() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nTotal;
}

int BuildProgress::GetCurrent() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_nCurrent;
}

CString BuildProgress::GetText() const {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_nTotal == 0) return m_strStage;
  CString text;
  text.Format(u"%s, %d of %d", m_strStage, std::min(m_nCurrent, m_nTotal), m_nTotal);
  return text;
}

bool BuildProgress::ReportError(const CScriptProcException& error) {
  const CString& message = error.GetMessage();
  const int kind = error.GetKind();
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_errors.push_back(message);
  }
  if (kind != 0 && kind != 1) return false;
  // A template error stops the others at once, before its box waits for the
  // user: they end after their next task instead of meeting it too.
  if (kind == 1) Stop();

  // Workers that fail together take turns: each sees its own box, but the
  // user never has two on the screen at once.
  std::lock_guard<std::mutex> box(m_boxLock);
  {
    std::lock_guard<std::mutex> lock(m_lock);
    // Once the build is stopping, an error the user has seen already (a
    // missing file every worker meets) is not put to them again.
    if (m_bStopped && m_shownErrors.count(message) != 0) return false;
    m_shownErrors.insert(message);
  }
  if (kind == 1) {
    OwnedMessageBox(nullptr, message, kBuildErrorCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  if (OwnedMessageBox(nullptr, message, kBuildErrorCaption, MB_RETRYCANCEL | MB_ICONERROR) == IDRETRY) return true;
  Stop();
  return false;
}

std::vector<CString> BuildProgress::GetErrors() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_errors;
}

void BuildProgress::SetListener(Listener listener) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_listener = std::move(listener);
}

void BuildProgress::Notify() {
  Listener listener;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    listener = m_listener;
  }
  // Outside the lock: the window may read the state back at once.
  if (listener) listener();
}

}  // namespace buildEngine
