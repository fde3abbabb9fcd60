// Processing one file of a build on a worker: expanding, copying, re-encoding,
// minifying, deleting, writing, style sheets, LESS, designer pages and JSON
// fetches, and what each records for the next incremental build.
#include <optional>

#include "builder/engine/BuildEngine.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/system/LessCompiler.h"
#include "foundation/text/JsMin.h"
#include "layouts/manager/LayoutManager.h"
#include "layouts/manager/LayoutTemplateServices.h"
#include "layouts/model/Layout.h"
#include "layouts/model/LayoutVersion.h"
#include "net/HttpClient.h"
#include "pages/FreeformRefresh.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "project/designer/ServerProvider.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "styles/manager/StyleManager.h"
#include "styles/manager/StyleSheets.h"

namespace buildEngine {

namespace {

constexpr UINT kUtf8 = BuildFileTask::kUtf8;

CScriptProcException WriteError(const AbsolutePath& output) {
  return CScriptProcException(FormatString(u"Error writing file: %s", output.GetText()), 0);
}

// Every output of a build is written whole: the writers go through a
// temporary file renamed over the output, so a failed write leaves an
// earlier output as it was. They are silent: the worker puts the failure to
// the user once, with Retry, instead of a second box of the writer's own.
bool WriteOutput(const AbsolutePath& path, const CString& text, UINT codePage) {
  return WriteTextFile(path.GetText(), text, codePage, true);
}

// The right-to-left twin of a direction sheet: "RTL" before the extension.
AbsolutePath RightToLeftPath(const AbsolutePath& output) {
  if (output.GetExtension().IsEmpty()) return output.GetFolder() + RelativePath(output.GetFileName().GetText() + u"RTL");
  return output.AddNameSuffix(u"RTL");
}

// How a designer answer counts: a boolean as itself, a number as true when it
// is not zero, no answer (null) as false, anything else as true.
bool AnswerCounts(const nlohmann::json& answer) {
  if (answer.is_null()) return false;
  if (answer.is_boolean()) return answer.get<bool>();
  if (answer.is_number()) return answer.get<double>() != 0;
  return true;
}

// Where a page's free-form layout lives; found only for pages laid out
// free-form, so that no other page is read back after its expansion.
struct FreeformTarget {
  IFreeformProject* project = nullptr;
  IFreeformTable* table = nullptr;
  FreeformPage page;
};

std::optional<FreeformTarget> FindFreeformTarget(BuildEngine& engine, const PageDescriptor& page, bool mobile) {
  IFreeformProject* project = GetFreeformProject();
  if (!project || page.IsEmpty()) return std::nullopt;
  FreeformTarget target;
  target.project = project;
  // A register page lays out the fields of the login table.
  target.table = page.GetEffectiveType() == 3 ? project->GetLoginTable() : project->FindTable(page.GetTableName());
  if (!target.table) return std::nullopt;
  FreeformPage& described = target.page;
  described.type = static_cast<int>(page.GetType());
  described.parentType = static_cast<int>(page.GetParentType());
  described.tableName = page.GetTableName();
  described.tabId = page.GetTabId();
  described.pageName = page.GetPageName();
  if (!NeedsFreeFormRefresh(target.table, described, mobile)) return std::nullopt;
  // The stored text is named as the free-form editors name it; a page of its
  // own id or a tab by its template file.
  described.templateFileName = project->DescribePage(described.type, described.tableName).templateFileName;
  const RelativePath templateFile = page.GetTemplateFile(engine.GetIWorkspace());
  if (!templateFile.IsEmpty()) described.templateFileName = templateFile.GetFileName().GetText();
  if (layoutManager::LayoutManager* layouts = layoutManager::LayoutManager::Of(engine.GetIWorkspace())) {
    layoutManager::PageLayoutInfo info = layouts->GetPageLayoutInfo(page, mobile);
    if (!info.IsEmpty()) described.bootstrapLayout = info.LoadLayout()->GetVersion() == layoutBuilder::kBootstrapLayout;
  }
  return target;
}

}  // namespace

ScriptContext BuildEngine::BuildTask(const BuildFileTask& task) const {
  ScriptContext context(PageLayoutHandle(), task.GetSourcePath().GetText(), task.GetFileType(), task.GetContext(),
                        task.GetPage(), task.IsMobile());
  context.SetText(task.GetTemplateText());
  // A minified task gets its expansion back as text, to minify before it is
  // written.
  if (!task.IsMinified()) context.SetOutputFile(task.GetOutputPath().GetText());
  return context;
}

bool BuildEngine::ProcessFile(BuildFileTask task, CScriptProc& processor, CScriptProcException& error) {
  const AbsolutePath& source = task.GetSourcePath();
  const AbsolutePath& output = task.GetOutputPath();
  ::BuildInfo* buildInfo = m_builder.GetBuildInfo();
  auto recordBuilt = [&] {
    if (buildInfo) buildInfo->AddPendingBuiltFile(output.GetText(), source.GetText());
  };

  switch (task.GetKind()) {
    case BuildFileKind::ExpandTemplate: {
      ScriptContext context = BuildTask(task);
      if (!task.GetPage().IsEmpty()) {
        if (auto* layouts = dynamic_cast<layoutManager::LayoutTemplateServices*>(&processor.GetServices())) {
          context.m_Layout = layouts->MakeLayoutHandle(task.GetPage(), task.IsMobile());
        }
      }
      try {
        processor.Run(context);
      } catch (const CScriptProcException& raised) {
        error = raised;
        return false;
      }
      if (processor.GetElementLookupCount() == 0 && buildInfo) {
        std::lock_guard<std::mutex> lock(m_queueLock);
        buildInfo->RecordNonProcessFile(source.GetText(), processor.GetIncludedFiles());
      }
      CString text = context.GetResult();
      const CString outputFile = context.GetOutputFile();
      // As RefreshCustomizedPage does, over the target found once.
      if (std::optional<FreeformTarget> target = FindFreeformTarget(*this, context.GetPage(), task.IsMobile())) {
        const bool atHand = !text.IsEmpty() || ReadTextFile(outputFile, text, task.GetOutputCodePage());
        if (atHand && RefreshFreeFormPage(*target->project, target->table, target->page, task.IsMobile(), text) &&
            !outputFile.IsEmpty()) {
          // The page as expanded is complete already: a failed rewrite
          // leaves it so.
          WriteOutput(AbsolutePath(outputFile), text, task.GetOutputCodePage());
        }
      }
      if (!outputFile.IsEmpty()) {
        recordBuilt();
        return true;
      }
      if (task.IsMinified()) {
        auto [result, minified] = MinifyText(text);
        if (result.code == JSMinProcessResult::Success) text = minified;
      }
      if (!WriteOutput(output, text, task.GetOutputCodePage())) {
        error = WriteError(output);
        return false;
      }
      recordBuilt();
      return true;
    }

    case BuildFileKind::CopyFile: {
      if (task.IsRecoded()) {
        CString text;
        if (!ReadTextFile(source.GetText(), text, task.GetInputCodePage())) {
          error = CScriptProcException(FormatString(u"Error reading file: %s", source.GetText()), 0);
          return false;
        }
        if (!WriteOutput(output, text, task.GetOutputCodePage())) {
          error = WriteError(output);
          return false;
        }
      } else if (task.IsMinified()) {
        if (MinifyFile(source.GetText(), output.GetText()).code != JSMinProcessResult::Success) {
          // A script the minifier cannot read is copied as it is.
          task.SetMinified(false);
          return ProcessFile(task, processor, error);
        }
      } else {
        CreateFolders(output.GetFolder().GetText(), CreateFolderMode::Silent);
        if (!platform::CopyFile(source.GetText(), output.GetText(), false)) {
          const DWORD code = GetLastError();
          error = CScriptProcException(
              FormatString(u"Unable to copy %s\r\nto: %s\r\nSystem error: %u", source.GetText(), output.GetText(),
                           static_cast<unsigned>(code)),
              0);
          return false;
        }
      }
      recordBuilt();
      return true;
    }

    case BuildFileKind::DeleteOutput:
      // Nothing to delete is as good as deleted.
      platform::DeleteFile(output.GetText());
      return true;

    case BuildFileKind::WriteText:
      if (!WriteOutput(output, task.GetText(), task.GetOutputCodePage())) {
        error = WriteError(output);
        return false;
      }
      recordBuilt();
      return true;

    case BuildFileKind::BuildStyle: {
      // A style whose sheets cannot be made leaves the application without
      // them; the build goes on and says so in its log.
      styleManager::StyleManager* styles = styleManager::StyleManager::Of(GetIWorkspace());
      const auto& description = task.GetStyleSettings();
      const styleManager::StringPair& pair = task.GetStylePair();
      if (!styles || !description) {
        AddBuildLog(FormatString(u"The style sheets of %s (%s) were not written: the style is not known.", pair.GetStyle(),
                                 pair.GetColors()));
      } else {
        styleManager::StyleSheetSetResult result =
            styleManager::WriteStyleSheetSet(*description, pair, output, GetIWorkspace(), styles->GetFontSets());
        for (const CString& problem : result.problems) AddBuildLog(problem);
      }
      recordBuilt();
      return true;
    }

    case BuildFileKind::DirectionStyleSheet: {
      CString text;
      if (!ReadTextFile(source.GetText(), text, kUtf8)) text.Empty();
      WriteOutput(output, ApplyTextDirection(text, false), kUtf8);
      WriteOutput(RightToLeftPath(output), ApplyTextDirection(text, true), kUtf8);
      recordBuilt();
      return true;
    }

    case BuildFileKind::CompileLess: {
      CString message;
      if (!CompileLessFile(source, output, task.GetLessVariables(), message)) {
        error = CScriptProcException(message, 0);
        return false;
      }
      return true;
    }

    case BuildFileKind::DesignerPage: {
      CString message;
      if (!BuildTablePages(task.GetContext().GetSubjectName(), output, task.GetOutputCodePage(), message)) {
        error = CScriptProcException(message, 1);
        return false;
      }
      return true;
    }

    case BuildFileKind::FetchJson: {
      ServerProvider* server = GetDesignerServer();
      if (!server) return true;
      const BuildHttpRequest& request = task.GetHttpRequest();
      // The body travels as text: a string as it is, any other value as its
      // compact JSON, no body as an empty text. The headers stay behind.
      const nlohmann::json body = request.body.is_string() ? request.body
                                  : request.body.is_null() ? nlohmann::json("")
                                                           : nlohmann::json(request.body.dump());
      const nlohmann::json answer = server->Request(Http::MethodFromName(request.method), request.url, body);
      if (!output.IsEmpty() && AnswerCounts(answer)) {
        CreateFolders(output.GetFolder().GetText(), CreateFolderMode::Silent);
        WriteOutput(output, FromUtf8String(answer.dump()), kUtf8);
      }
      return true;
    }
  }
  recordBuilt();
  return true;
}

CString BuildEngine::ApplyTextDirection(const CString& text, bool rightToLeft) {
  // One pass over the text: a replacement is never read again as part of a
  // placeholder ("%%left%%" must not turn into a new "%right%").
  CString out;
  const CString left = rightToLeft ? u"right" : u"left";
  const CString right = rightToLeft ? u"left" : u"right";
  int pos = 0;
  while (pos < text.GetLength()) {
    const int found = text.Find(u'%', pos);
    if (found < 0) break;
    if (text.Mid(found, 6) == u"%left%") {
      out += text.Mid(pos, found - pos) + left;
      pos = found + 6;
    } else if (text.Mid(found, 7) == u"%right%") {
      out += text.Mid(pos, found - pos) + right;
      pos = found + 7;
    } else {
      out += text.Mid(pos, found + 1 - pos);
      pos = found + 1;
    }
  }
  out += text.Mid(pos);
  return out;
}

bool BuildEngine::CompileLessFile(const AbsolutePath& source, const AbsolutePath& output,
                                  const std::map<CString, CString>& variables, CString& error) {
  return CompileLess(source.GetText(), output.GetText(), variables, error);
}

CString BuildEngine::ProcessDesignerPage(const PageDescriptor& page, bool /*designer*/) {
  return BuildDesignerPage(page);
}

bool BuildEngine::RefreshCustomizedPage(const PageDescriptor& page, bool mobile, CString& text) {
  std::optional<FreeformTarget> target = FindFreeformTarget(*this, page, mobile);
  if (!target) return false;
  return RefreshFreeFormPage(*target->project, target->table, target->page, mobile, text);
}

}  // namespace buildEngine
