// A function that a higher layer of the program installs at start-up for the
// foundation to call: replaced and read under a lock, so that a call on any
// thread sees either the old function or the new one.
#pragma once

#include <mutex>
#include <utility>

template <typename Function>
class InstalledFunction {
 public:
  // Installs the function and returns the one it replaced.
  Function Set(Function function) {
    std::lock_guard<std::mutex> hold(m_lock);
    Function previous = std::move(m_function);
    m_function = std::move(function);
    return previous;
  }
  // A copy, to be called without the lock held.
  Function Get() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_function;
  }

 private:
  mutable std::mutex m_lock;
  Function m_function;
};
