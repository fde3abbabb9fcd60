// Processing one file of a build on a worker: expanding, copying, re-encoding,
// minifying, deleting, writing, style sheets, LESS, designer pages and JSON
// fetches, and what each records for the next incremental build.
#include "builder/engine/BuildEngine.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/DirectionPlaceholders.h"
#include "foundation/text/JsMin.h"
#include "layouts/manager/LayoutTemplateServices.h"
#include "net/HttpClient.h"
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
      // Only a page laid out free-form is read back after its expansion.
      if (NeedsFreeFormConversion(context.GetPage(), task.IsMobile())) {
        const bool atHand = !text.IsEmpty() || ReadTextFile(outputFile, text, task.GetOutputCodePage());
        if (atHand && ConvertToFreeForm(text, context.GetPage(), task.IsMobile()) && !outputFile.IsEmpty()) {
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
      WriteOutput(output, SwapLeftRight(text, false), kUtf8);
      WriteOutput(RightToLeftPath(output), SwapLeftRight(text, true), kUtf8);
      recordBuilt();
      return true;
    }

    case BuildFileKind::CompileLess: {
      CString message;
      if (!CompileLess(source, output, task.GetLessVariables(), message)) {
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

CString BuildEngine::ProcessDesignerPage(const PageDescriptor& page, bool /*designer*/) {
  return BuildDesignerPage(page);
}

}  // namespace buildEngine
