// The build's worker pool: one template worker per processor, each taking
// tasks from the front of the queue until it is empty or the build stops.
#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "builder/engine/BuildEngine.h"
#include "foundation/threads/SyncEvent.h"
#include "platform/FolderListing.h"
#include "platform/System.h"
#include "project/ProjectDocument.h"
#include "project/Workspace.h"
#include "templating/ExpressionCache.h"

namespace buildEngine {

namespace {

CString DescribeFailure(const std::exception& failure) {
  return CString(u"The build failed: ") + FromUtf8String(failure.what());
}

}  // namespace

unsigned BuildEngine::GetWorkerCount() const {
  if (m_nWorkerOverride != 0) return m_nWorkerOverride;
  // A mask that cannot be read still leaves the thread that asks: a build
  // without workers would process nothing and report success.
  return std::max<unsigned>(1, platform::GetAffinityProcessorCount());
}

void BuildEngine::PopNextFile(BuildFileTask& task, int& number) {
  std::lock_guard<std::mutex> lock(m_queueLock);
  PopNextFileLocked(task, number);
}

void BuildEngine::PopNextFileLocked(BuildFileTask& task, int& number) {
  if (m_fileQueue.empty()) {
    task = BuildFileTask::MakeEndMarker();
    number = m_nPosition;
    return;
  }
  // Designer requests (the page catalogue) go after every other entry.
  auto first = m_fileQueue.begin();
  while (first != m_fileQueue.end() && first->second.GetKind() == BuildFileKind::FetchJson) ++first;
  if (first == m_fileQueue.end()) first = m_fileQueue.begin();
  task = std::move(first->second);
  m_fileQueue.erase(first);
  number = ++m_nPosition;
}

void BuildEngine::TakeNextFile(BuildFileTask& task, int& number) {
  std::unique_lock<std::mutex> lock(m_queueLock);
  // A designer request waits while table pages are still being built, so
  // that the catalogue is asked for after every page of the build.
  m_designerPagesDone.wait(lock, [&] {
    if (m_nDesignerPagesRunning == 0) return true;
    for (const auto& [output, queued] : m_fileQueue) {
      if (queued.GetKind() != BuildFileKind::FetchJson) return true;
    }
    return m_fileQueue.empty();
  });
  PopNextFileLocked(task, number);
  if (task.GetKind() == BuildFileKind::DesignerPage && !task.IsEndMarker()) ++m_nDesignerPagesRunning;
}

void BuildEngine::FinishDesignerPage() {
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    --m_nDesignerPagesRunning;
  }
  m_designerPagesDone.notify_all();
}

void BuildEngine::BuildWorkerProc() {
  // The workers only read the project: items they make meanwhile fill no
  // defaults and open no missing list, so that nothing writes under another
  // worker's feet.
  std::optional<project::SharedReadingScope> reading;
  if (project::Workspace* workspace = GetWorkspace()) {
    if (project::ProjectDocument* document = project::ProjectDocument::Of(workspace->GetDocument().document_element())) {
      reading.emplace(*document);
    }
  }
  std::unique_ptr<CScriptProc> processor;
  try {
    processor = MakeProcessor(m_pWorkerCache);
    processor->LoadMacros();
  } catch (const CScriptProcException& error) {
    m_progress.ReportError(CScriptProcException(error.GetMessage(), 1));
    return;
  } catch (const std::exception& failure) {
    m_progress.ReportError(CScriptProcException(DescribeFailure(failure), 1));
    return;
  }
  for (;;) {
    BuildFileTask task;
    int number = 0;
    TakeNextFile(task, number);
    if (task.IsEndMarker()) return;
    // However this entry ends (done, failed, the build stopped), the
    // catalogue waiting for it is let go.
    struct DesignerPageEnd {
      BuildEngine* engine;
      ~DesignerPageEnd() {
        if (engine) engine->FinishDesignerPage();
      }
    } pageEnd{task.GetKind() == BuildFileKind::DesignerPage ? this : nullptr};
    m_progress.SetCurrent(number);
    if (m_progress.IsStopped()) return;
    for (;;) {
      CScriptProcException error(CString(), 0);
      bool done = false;
      // A step that throws instead of answering is handled as one that
      // answered: the worker thread must not end the program.
      try {
        done = ProcessFile(task, *processor, error);
      } catch (const CScriptProcException& thrown) {
        error = thrown;
      } catch (const std::exception& failure) {
        error = CScriptProcException(DescribeFailure(failure), 0);
      }
      if (done) break;
      if (!m_progress.ReportError(error)) return;
    }
  }
}

bool BuildEngine::RunWorkers() {
  const unsigned count = GetWorkerCount();
  int queued = 0;
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    queued = static_cast<int>(m_fileQueue.size());
  }
  m_progress.SetStage(u"Processing files", queued + 2);

  // The project does not change while the workers run, so what one worker
  // evaluated holds for the others; the cache ends with the run.
  ExpressionCache cache;
  m_pWorkerCache = &cache;
  // The workers write thousands of new files into few folders: each folder
  // is listed once for the case-blind name check, not once per new file.
  platform::FolderListingScope keptListings;
  std::vector<std::thread> workers;
  workers.reserve(count);
  // A system out of threads runs as many workers as it gives, and at worst
  // the one worker on this thread: the queue is processed either way.
  try {
    for (unsigned i = 0; i < count; ++i) workers.emplace_back([this] { BuildWorkerProc(); });
  } catch (const std::system_error&) {
  }
  if (workers.empty()) BuildWorkerProc();
  // The waiter joins the workers so that the calling thread, which may own
  // the program's windows, keeps handling its messages meanwhile.
  utils::SyncEvent allEnded(utils::SyncEvent::Reset::Manual);
  auto joinAll = [&workers, &allEnded] {
    for (std::thread& worker : workers) worker.join();
    allEnded.Set();
  };
  try {
    std::thread waiter(joinAll);
    utils::WaitWithMessageLoop(allEnded, -1);
    waiter.join();
  } catch (const std::system_error&) {
    joinAll();
  }
  m_pWorkerCache = nullptr;

  FinishBuild();
  return true;
}

}  // namespace buildEngine
