// The engine's life with the project's builder: attached to it, the builder
// builds through the engine. Apart from the engine's own members, so that
// code that makes an engine without attaching it needs no build.
#include "builder/engine/BuildEngine.h"
#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"

namespace buildEngine {

namespace {

// What the builder holds: the engine behind the builder's own view of it.
class AttachedEngine : public IBuildEngine {
 public:
  explicit AttachedEngine(std::unique_ptr<BuildEngine> engine) : m_engine(std::move(engine)) {}
  bool Build(int mode) override { return m_engine->Build(mode); }
  BuildEngine& GetEngine() { return *m_engine; }

 private:
  std::unique_ptr<BuildEngine> m_engine;
};

}  // namespace

BuildEngine& BuildEngine::Attach(CScriptBuilder& builder, project::IWorkspace* workspace) {
  auto attached = std::make_unique<AttachedEngine>(std::make_unique<BuildEngine>(builder, workspace));
  BuildEngine& engine = attached->GetEngine();
  builder.SetBuildEngine(std::move(attached));
  return engine;
}

BuildEngine* BuildEngine::Of(project::IWorkspace* workspace) {
  project::Workspace* project = workspace ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = project ? project->GetBuilder() : nullptr;
  auto* attached = builder ? dynamic_cast<AttachedEngine*>(builder->GetBuildEngine()) : nullptr;
  return attached ? &attached->GetEngine() : nullptr;
}

}  // namespace buildEngine
