// A pool of worker threads over one queue of elements, grouped in contexts:
// a caller adds a context, queues its elements, commits them and waits until
// the workers have processed them all. The style builder builds the skins of
// a style on it; the transports queue their files on it.
#pragma once

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/system/CriticalSection.h"
#include "foundation/threads/SyncEvent.h"

namespace utils {

// What every queued element carries: its context and how often it was tried.
class FQElementBase {
 public:
  virtual ~FQElementBase() = default;
  // One more attempt; true when there have now been more than six.
  virtual bool CountAttempt() { return ++m_nAttempts > 6; }

  int m_nContextId = 0;
  int m_nAttempts = 0;
};

// One group of elements that a caller waits for together. Copies share the
// event.
class FQContext {
 public:
  virtual ~FQContext() = default;

  // The manual-reset event set when the context is done; made on first use.
  std::shared_ptr<SyncEvent> GetEvent() {
    if (!m_event) m_event = std::make_shared<SyncEvent>(SyncEvent::Reset::Manual);
    return m_event;
  }
  void Start() { m_bStarted = true; }
  bool IsStarted() const { return m_bStarted; }
  void Abort() { m_bAborted = true; }
  bool IsAborted() const { return m_bAborted; }
  // Every element finished, or nothing running any more after an abort.
  bool IsDone() const { return (m_nAdded > 0 && m_nFinished == m_nAdded) || (m_nRunning == 0 && m_bAborted); }

  int m_nAdded = 0;
  int m_nFinished = 0;
  int m_nRunning = 0;

 private:
  std::shared_ptr<SyncEvent> m_event;
  bool m_bStarted = false;
  bool m_bAborted = false;
};

enum FQWaitResult : int {
  kFQNoContext = -1,
  kFQTimeout = 0,
  kFQDone = 1,
};

// Element derives from FQElementBase, Context from FQContext. A class that
// overrides Process must call Shutdown() in its own destructor, so that no
// worker is still inside Process when the overriding object goes away.
template <class Element, class Context>
class CFileQueue {
 public:
  static constexpr int kWorkerWaitMs = 20000;
  static constexpr int kShutdownWaitMs = 20000;
  static constexpr int kWaitLimitMs = 60000;

  explicit CFileQueue(unsigned threadCount) {
    m_own.Start();
    m_own.GetEvent()->Set();
    for (unsigned i = 0; i < threadCount; ++i) {
      m_workerEvents.push_back(std::make_shared<SyncEvent>(SyncEvent::Reset::Auto));
    }
    for (unsigned i = 0; i < threadCount; ++i) {
      m_threads.emplace_back([this, event = m_workerEvents[i]] { WorkerLoop(*event); });
    }
  }
  virtual ~CFileQueue() { Shutdown(); }
  CFileQueue(const CFileQueue&) = delete;
  CFileQueue& operator=(const CFileQueue&) = delete;

  int AddContext(const Context& context) {
    std::lock_guard<std::mutex> hold(m_queueLock);
    int id = m_nNextContext++;
    m_contexts.emplace(id, context);
    return id;
  }

  // Queues a copy of the element under the context; no worker is woken
  // before the context is committed.
  void AddTask(const Element& element, int contextId) {
    std::lock_guard<std::mutex> hold(m_queueLock);
    auto it = m_contexts.find(contextId);
    if (it == m_contexts.end()) return;
    ++it->second.m_nAdded;
    Element copy(element);
    copy.m_nContextId = contextId;
    m_elements.push_back(std::move(copy));
  }

  // Lets the workers take the context's elements. An empty context is done
  // at once.
  void Commit(int contextId) {
    std::lock_guard<std::mutex> hold(m_queueLock);
    auto it = m_contexts.find(contextId);
    if (it == m_contexts.end()) return;
    it->second.Start();
    OnContextStart(contextId);
    if (it->second.m_nAdded > 0) {
      WakeAllWorkers();
    } else {
      OnContextDone(contextId);
      it->second.Abort();
      it->second.GetEvent()->Set();
    }
  }

  // Waits until the context is done: without limit, or at most a minute.
  // With pumpMessages the calling thread handles its window messages
  // meanwhile. Abort first stops the context's elements not yet taken.
  FQWaitResult Wait(int contextId, bool abort, bool pumpMessages, bool infinite) {
    std::shared_ptr<SyncEvent> event;
    {
      std::lock_guard<std::mutex> hold(m_queueLock);
      auto it = m_contexts.find(contextId);
      if (it == m_contexts.end()) return kFQNoContext;
      if (abort && !it->second.IsAborted()) {
        // With nothing running, no worker would ever finish the context: it
        // is done here.
        bool wasDone = it->second.IsDone();
        it->second.Abort();
        RemoveElementsLocked(contextId);
        if (!wasDone && it->second.IsDone()) {
          OnContextDone(contextId);
          it->second.GetEvent()->Set();
        }
      }
      event = it->second.GetEvent();
    }
    const int limit = infinite ? -1 : kWaitLimitMs;
    bool done = pumpMessages ? WaitWithMessageLoop(*event, limit) == 1 : event->Wait(limit);
    return done ? kFQDone : kFQTimeout;
  }

  void RemoveContext(int contextId) {
    std::lock_guard<std::mutex> hold(m_queueLock);
    m_contexts.erase(contextId);
  }

  // Holding the gate pauses every worker before its next element.
  wxtl::CriticalSection& GetGate() { return m_gate; }
  unsigned GetThreadCount() const { return static_cast<unsigned>(m_threads.size()); }

  // Waits (bounded) for the committed contexts still queued, then stops the
  // workers and joins them; a worker busy with an element is waited for
  // whatever that takes. Safe to call more than once.
  void Shutdown() {
    if (m_threads.empty()) return;
    std::vector<std::shared_ptr<SyncEvent>> pending;
    {
      std::lock_guard<std::mutex> hold(m_queueLock);
      for (auto& [id, context] : m_contexts) {
        if (!context.IsStarted() || context.IsAborted()) continue;
        for (const Element& element : m_elements) {
          if (element.m_nContextId == id) {
            pending.push_back(context.GetEvent());
            break;
          }
        }
      }
    }
    WaitForAll(pending, kShutdownWaitMs);
    {
      std::lock_guard<std::mutex> hold(m_queueLock);
      m_own.Abort();
      m_bStop.store(true);
    }
    WakeAllWorkers();
    for (std::thread& thread : m_threads) thread.join();
    m_threads.clear();
  }

 protected:
  virtual void OnContextStart(int /*contextId*/) {}
  virtual void OnContextDone(int /*contextId*/) {}
  // 0: the element is finished; 1: queue it again; anything else: neither
  // (the context then waits for an abort).
  virtual int Process(Element& element, int attempt) = 0;

 private:
  void WakeAllWorkers() {
    for (auto& event : m_workerEvents) event->Set();
  }

  void WorkerLoop(SyncEvent& wake) {
    while (!m_bStop.load()) {
      wake.Wait(kWorkerWaitMs);
      if (m_bStop.load()) break;
      for (;;) {
        { wxtl::CriticalSection::Lock gate(m_gate); }
        Element element;
        int attempt = 0;
        if (!Take(element, attempt)) break;
        int result = Process(element, attempt);
        Finish(element, result);
      }
    }
  }

  bool Take(Element& element, int& attempt) {
    std::lock_guard<std::mutex> hold(m_queueLock);
    if (m_elements.empty()) return false;
    auto context = m_contexts.find(m_elements.front().m_nContextId);
    if (context == m_contexts.end()) {
      // Its context was removed while queued: nobody waits for it any more.
      m_elements.pop_front();
      return false;
    }
    if (!context->second.IsStarted() || context->second.IsAborted()) return false;
    ++context->second.m_nRunning;
    attempt = context->second.m_nFinished + 1;
    element = std::move(m_elements.front());
    m_elements.pop_front();
    return true;
  }

  void Finish(Element& element, int result) {
    std::lock_guard<std::mutex> hold(m_queueLock);
    auto it = m_contexts.find(element.m_nContextId);
    if (it == m_contexts.end()) return;
    Context& context = it->second;
    if (result == 0) ++context.m_nFinished;
    --context.m_nRunning;
    if (result == 1 && !context.IsAborted()) {
      m_elements.push_back(element);
      WakeAllWorkers();
    }
    if (context.IsAborted()) RemoveElementsLocked(element.m_nContextId);
    if (context.IsDone()) {
      OnContextDone(element.m_nContextId);
      context.GetEvent()->Set();
    }
  }

  void RemoveElementsLocked(int contextId) {
    m_elements.remove_if([contextId](const Element& e) { return e.m_nContextId == contextId; });
  }

  std::mutex m_queueLock;
  wxtl::CriticalSection m_gate;
  std::list<Element> m_elements;
  std::map<int, Context> m_contexts;
  int m_nNextContext = 1;
  Context m_own;
  std::atomic<bool> m_bStop{false};
  std::vector<std::shared_ptr<SyncEvent>> m_workerEvents;
  std::vector<std::thread> m_threads;
};

}  // namespace utils
