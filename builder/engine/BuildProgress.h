// The shared progress state of a running build: the stage text, its total,
// the current number and the stop flag, under one lock; a listener (the
// build-progress window) is told of every change. Errors of the workers are
// put to the user here, one box at a time.
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "platform/CString.h"
#include "templating/ScriptContext.h"

namespace buildEngine {

class BuildProgress {
 public:
  // The window message the build-progress window is notified with.
  static constexpr unsigned kProgressMessage = 1027;
  using Listener = std::function<void()>;

  BuildProgress() = default;
  BuildProgress(const BuildProgress&) = delete;
  BuildProgress& operator=(const BuildProgress&) = delete;

  // Stores the stage and its total and sets the current number to 0.
  void SetStage(const CString& stage, int total);
  void SetCurrent(int number);
  // One more done in the current stage.
  void Step();
  bool IsStopped() const;
  // The window's stop command: sets the flag and the stage "Stopping...".
  void Stop();
  // Clears the stop flag and the errors before a new build.
  void Reset();

  CString GetStage() const;
  int GetTotal() const;
  int GetCurrent() const;
  // "%s, %d of %d" (stage, the smaller of number and total, total) when the
  // total is not zero, else the stage alone.
  CString GetText() const;

  // Puts a worker's error to the user: a template error (kind 1) is shown
  // and stops the build; an ordinary error (kind 0) offers Retry and Cancel,
  // and only Retry returns true. Safe to call from several workers at once.
  bool ReportError(const CScriptProcException& error);
  // Every error reported during the build, in order, for the build log and
  // the command line.
  std::vector<CString> GetErrors() const;

  void SetListener(Listener listener);

 private:
  void Notify();

  mutable std::mutex m_lock;
  CString m_strStage;
  int m_nTotal = 0;
  int m_nCurrent = 0;
  bool m_bStopped = false;
  std::vector<CString> m_errors;
  Listener m_listener;

  // The driver (BuildProgress.cpp): one error box at a time, whichever
  // worker asks, and the texts already put to the user in this build.
  std::mutex m_boxLock;
  std::set<CString> m_shownErrors;
};

}  // namespace buildEngine
