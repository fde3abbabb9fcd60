// The progress interface of the long project operations (open, save, new
// project, templates): the wizard shows it, the command line ignores it.
#pragma once

#include "platform/CString.h"

class INotifyLoadStatus {
 public:
  virtual ~INotifyLoadStatus() = default;
  // Shows the progress window with its title.
  virtual void Begin(const CString& title) = 0;
  virtual void End() = 0;
  virtual void Update(const CString& text, double percent) = 0;
};
