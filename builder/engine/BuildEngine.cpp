// The engine's construction, its output folder and its build log.
#include "builder/engine/BuildEngine.h"

#include "project/items/ScriptBuilder.h"

namespace buildEngine {

BuildEngine::BuildEngine(CScriptBuilder& builder, project::IWorkspace* workspace)
    : CWorkSpaceItem(workspace), m_builder(builder) {}

BuildEngine::~BuildEngine() = default;

AbsolutePath BuildEngine::GetOutputDir() const { return m_builder.GetOutputDir(); }

AbsolutePath BuildEngine::GetOutputPath(const RelativePath& relative) const { return GetOutputDir() + relative; }

std::vector<CString> BuildEngine::GetBuildLog() const {
  std::lock_guard<std::mutex> lock(m_logLock);
  return m_buildLog;
}

void BuildEngine::AddBuildLog(const CString& line) {
  std::lock_guard<std::mutex> lock(m_logLock);
  m_buildLog.push_back(line);
}

}  // namespace buildEngine
