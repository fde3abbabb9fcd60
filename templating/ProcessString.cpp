// One expansion through a fresh processor.
#include "templating/ProcessString.h"

#include "project/Workspace.h"
#include "project/items/ScriptBuilder.h"
#include "templating/ScriptProc.h"

CString ProcessTemplateString(project::IWorkspace* workspace, ScriptContext& context, CString& error,
                              std::shared_ptr<ITemplateServices> services) {
  error.Empty();
  project::Workspace* open = workspace ? workspace->GetWorkspace() : nullptr;
  CScriptBuilder* builder = open ? open->GetBuilder() : nullptr;
  if (!builder) {
    error = u"No project is open";
    return CString();
  }
  try {
    CScriptProc processor(builder->GetNodeAddress(), workspace, nullptr, std::move(services));
    processor.LoadMacros();
    processor.Run(context);
    return context.GetResult();
  } catch (const CScriptProcException& exception) {
    error = exception.GetMessage();
    return CString();
  }
}
