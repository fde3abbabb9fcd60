// One file of a build: what to do (expand, copy, delete, write, build a
// style, a direction sheet, compile LESS, a designer page, fetch JSON), from
// where to where, in which code pages, and the data its kind needs. Copied by
// value into the build's queue and into every worker.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "styles/manager/StylePairs.h"
#include "templating/FilesContext.h"
#include "templating/PageDescriptor.h"

namespace buildEngine {

enum class BuildFileKind : int {
  ExpandTemplate = 0,
  CopyFile = 1,
  DeleteOutput = 2,
  WriteText = 3,
  BuildStyle = 4,
  DirectionStyleSheet = 5,
  CompileLess = 6,
  DesignerPage = 7,
  FetchJson = 8,
};

// The request a FetchJson task sends to the page designer's local server.
struct BuildHttpRequest {
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string url;
  nlohmann::json body;
};

class BuildFileTask {
 public:
  static constexpr UINT kUtf8 = 65001;

  BuildFileTask() = default;
  BuildFileTask(BuildFileKind kind, const AbsolutePath& source, const AbsolutePath& output)
      : m_kind(kind), m_source(source), m_output(output) {}

  // The task a worker takes from an empty queue: nothing but empty paths.
  static BuildFileTask MakeEndMarker() { return BuildFileTask(); }
  bool IsEndMarker() const { return m_output.IsEmpty(); }

  BuildFileKind GetKind() const { return m_kind; }
  void SetKind(BuildFileKind kind) { m_kind = kind; }
  const AbsolutePath& GetSourcePath() const { return m_source; }
  void SetSourcePath(const AbsolutePath& path) { m_source = path; }
  const AbsolutePath& GetOutputPath() const { return m_output; }
  void SetOutputPath(const AbsolutePath& path) { m_output = path; }

  bool IsMinified() const { return m_bMinified; }
  void SetMinified(bool minified) { m_bMinified = minified; }
  // 0 an HTML template ("htm", "html", "cshtml"), 1 a script ("js"), 2 any
  // other file; 2 for tasks that expand nothing.
  int GetFileType() const { return m_nFileType; }
  void SetFileType(int type) { m_nFileType = type; }
  const CString& GetContextName() const { return m_strContextName; }
  void SetContextName(const CString& name) { m_strContextName = name; }
  // The template to expand instead of the source file (empty: read the file).
  const CString& GetTemplateText() const { return m_strTemplateText; }
  void SetTemplateText(const CString& text) { m_strTemplateText = text; }
  // The text a WriteText task writes.
  const CString& GetText() const { return m_strText; }
  void SetText(const CString& text) { m_strText = text; }
  UINT GetInputCodePage() const { return m_nInputCodePage; }
  UINT GetOutputCodePage() const { return m_nOutputCodePage; }
  void SetCodePages(UINT input, UINT output) {
    m_nInputCodePage = input;
    m_nOutputCodePage = output;
  }
  bool IsRecoded() const { return m_nInputCodePage != m_nOutputCodePage; }
  const filesTxt::Context& GetContext() const { return m_context; }
  void SetContext(const filesTxt::Context& context) { m_context = context; }
  bool IsMobile() const { return m_bMobile; }
  void SetMobile(bool mobile) { m_bMobile = mobile; }
  const PageDescriptor& GetPage() const { return m_page; }
  void SetPage(const PageDescriptor& page) { m_page = page; }

  // BuildStyle: the style and colour scheme, and the merged description
  // their sheets are written from (the style manager's settings of the pair).
  const styleManager::StringPair& GetStylePair() const { return m_stylePair; }
  void SetStylePair(const styleManager::StringPair& pair) { m_stylePair = pair; }
  const std::shared_ptr<const nlohmann::json>& GetStyleSettings() const { return m_styleSettings; }
  void SetStyleSettings(std::shared_ptr<const nlohmann::json> settings) { m_styleSettings = std::move(settings); }

  // CompileLess: the compiler's global variables.
  const std::map<CString, CString>& GetLessVariables() const { return m_lessVariables; }
  void SetLessVariables(const std::map<CString, CString>& variables) { m_lessVariables = variables; }

  // FetchJson: the task's request, or one shared empty request.
  const BuildHttpRequest& GetHttpRequest() const;
  void SetHttpRequest(const BuildHttpRequest& request) { m_request = request; }

 private:
  bool m_bMinified = false;
  BuildFileKind m_kind = BuildFileKind::ExpandTemplate;
  int m_nFileType = 2;
  CString m_strContextName;
  AbsolutePath m_source;
  AbsolutePath m_output;
  CString m_strTemplateText;
  CString m_strText;
  UINT m_nInputCodePage = kUtf8;
  UINT m_nOutputCodePage = kUtf8;
  filesTxt::Context m_context;
  bool m_bMobile = false;
  styleManager::StringPair m_stylePair;
  std::shared_ptr<const nlohmann::json> m_styleSettings;
  PageDescriptor m_page;
  std::map<CString, CString> m_lessVariables;
  std::optional<BuildHttpRequest> m_request;
};

}  // namespace buildEngine
