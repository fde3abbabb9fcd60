// The output file lists of the template library: which file of the template
// source tree becomes which file of the output folder, in which context, and
// the fixed rules the build applies to output files.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "foundation/paths/PathValues.h"
#include "platform/CString.h"
#include "project/WorkSpaceItem.h"
#include "templating/FilesContext.h"
#include "templating/PageDescriptor.h"
#include "templating/TemplateServices.h"

namespace filesTxt {

class Record : public project::CWorkSpaceItem {
 public:
  Record(project::IWorkspace* workspace, const RelativePath& source, const RelativePath& target,
         const Context& context, const CString& businessTemplate)
      : CWorkSpaceItem(workspace), m_source(source), m_target(target), m_context(context),
        m_strBusinessTemplate(businessTemplate) {}
  Record(const Record&) = default;
  Record& operator=(const Record&) = default;
  ~Record() override = default;

  RelativePath GetSource() const { return m_source; }
  RelativePath GetTarget() const { return m_target; }
  Context GetContext() const { return m_context; }
  CString GetBusinessTemplate() const { return m_strBusinessTemplate; }
  bool IsEmpty() const { return m_source.IsEmpty(); }
  bool IsPageTemplate() const;
  // The page the record produces; an empty page (type 0) when none.
  PageDescriptor GetPage() const;
  // The target of the mobile copy: a first folder "templates" becomes "mobile".
  RelativePath GetMobileTarget() const;

 private:
  RelativePath m_source;
  RelativePath m_target;
  Context m_context;
  CString m_strBusinessTemplate;
};

struct NoCaseLess {
  bool operator()(const RelativePath& a, const RelativePath& b) const {
    return a.GetText().CompareNoCase(b.GetText()) < 0;
  }
};

class Manager : public project::CWorkSpaceItem {
 public:
  // Reads, expands and parses the library's lists and those of the project's
  // business templates; never fails as a whole.
  explicit Manager(project::IWorkspace* workspace, std::shared_ptr<ITemplateServices> services = nullptr);
  ~Manager() override = default;

  const std::vector<Record>& GetRecords() const { return m_records; }
  size_t GetRecordCount() const { return m_records.size(); }
  // The same as the build's progress counts it.
  int GetCount() const { return static_cast<int>(m_records.size()); }
  // True when the path, or one of its folders below the root, is listed.
  bool IsListed(const RelativePath& path, const RelativePath& root) const;
  // The error texts of lists that failed to expand (their records are missing).
  const std::vector<CString>& GetErrors() const { return m_errors; }

  // The steps of the reader, public for the tests of the list format.
  void CollectListedFiles(const CString& rawText);
  static RelativePath GetListedPath(const CString& rawLine);
  void ParseRecords(const CString& expandedText, const CString& businessTemplate);
  // The record of one expanded line; an empty record when the line gives none.
  Record ParseLine(const CString& line, const CString& businessTemplate) const;

 private:
  std::set<RelativePath, NoCaseLess> m_listedFiles;
  std::vector<Record> m_records;
  std::vector<CString> m_errors;
};

bool IsPageTemplatePath(const RelativePath& path);
bool IsTemplateFile(const RelativePath& path);
// 0 an HTML page, 1 a script, 2 anything else.
int GetOutputFileKind(const RelativePath& path);
bool IsConnectionManagerFile(const RelativePath& path);
bool IsSecurityFile(const RelativePath& path);
// True when a relative path stays inside the folder it is taken from: no ".."
// component, no drive and no root.
bool StaysInsideFolder(const RelativePath& path);

}  // namespace filesTxt
