// The shared empty request of tasks that carry none.
#include "builder/engine/BuildFileTask.h"

namespace buildEngine {

const BuildHttpRequest& BuildFileTask::GetHttpRequest() const {
  static const BuildHttpRequest empty;
  return m_request ? *m_request : empty;
}

}  // namespace buildEngine
