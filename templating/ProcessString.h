// Expands one template request outside a build, through a processor of its
// own, and hands a template error back as text.
#pragma once

#include <memory>

#include "platform/CString.h"
#include "project/IWorkspace.h"
#include "templating/ScriptContext.h"
#include "templating/TemplateServices.h"

// The expanded text, or an empty text with the error's message in `error`.
CString ProcessTemplateString(project::IWorkspace* workspace, ScriptContext& context, CString& error,
                              std::shared_ptr<ITemplateServices> services = nullptr);
