// Reading the output file lists and the rules for output files.
#include "builder/filelists/FileLists.h"

#include <algorithm>

#include "foundation/environment/AppEnvironment.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/SplitText.h"
#include "platform/FileSystem.h"
#include "templating/ProcessString.h"

namespace filesTxt {

namespace {

CString LowerExtension(const RelativePath& path) {
  const CString& text = path.GetText();
  const int dot = text.ReverseFind(u'.');
  CString extension = dot >= 0 ? text.Mid(dot + 1) : CString();
  extension.MakeLower();
  return extension;
}

}  // namespace

bool StaysInsideFolder(const RelativePath& path) {
  const CString& text = path.GetText();
  if (text.Find(u':') >= 0 || text.view().starts_with(u"\\")) return false;
  for (const CString& piece : SplitText(text, u'\\', EmptyParts::Keep)) {
    if (piece == u"..") return false;
  }
  return true;
}

bool IsPageTemplatePath(const RelativePath& path) {
  const CString& text = path.GetText();
  return text.view().starts_with(u"templates\\") && text.view().ends_with(u".htm");
}

bool IsTemplateFile(const RelativePath& path) {
  static const std::set<CString> kExtensions = {u"asp", u"php",    u"htm", u"txt", u"html", u"sql", u"aspx", u"cs",
                                                u"vb",  u"config", u"rb",  u"rhtml", u"yml", u"js", u"cshtml", u"xml"};
  return kExtensions.count(LowerExtension(path)) > 0;
}

int GetOutputFileKind(const RelativePath& path) {
  const CString extension = LowerExtension(path);
  if (extension == u"htm" || extension == u"html" || extension == u"cshtml") return 0;
  if (extension == u"js") return 1;
  return 2;
}

bool IsConnectionManagerFile(const RelativePath& path) {
  const CString& text = path.GetText();
  return text.Mid(text.ReverseFind(u'\\') + 1).CompareNoCase(u"ConnectionManager.php") == 0;
}

bool IsSecurityFile(const RelativePath& path) {
  static const std::set<CString> kFiles = {
      u"login.php", u"templates\\login.htm", u"register.php", u"registersuggest.php", u"templates\\register.htm",
      u"templates\\register_success.htm", u"changepwd.php", u"templates\\changepwd.htm",
      u"templates\\changepwd_success.htm", u"remind.php", u"templates\\remind.htm", u"templates\\remind_success.htm",
      u"templates\\admin_members_list.htm", u"admin_members_list.php", u"templates\\admin_rights_list.htm",
      u"admin_rights_list.php", u"templates\\admin_admembers_list.htm", u"admin_admembers_list.php"};
  return kFiles.count(path.GetText()) > 0;
}

bool Record::IsPageTemplate() const { return IsPageTemplatePath(m_source); }

PageDescriptor Record::GetPage() const {
  if (!IsPageTemplate()) return PageDescriptor();
  CString key = m_source.GetText().Mid(10);
  const int dot = key.ReverseFind(u'.');
  if (dot >= 0) key = key.Left(dot);
  const int type = PageKeyToPageType(key);
  if (type == 0) return PageDescriptor();
  switch (static_cast<ContextKind>(m_context.GetKind())) {
    case ContextKind::Table: return PageDescriptor::ForTable(m_context.GetSubjectName(), type, CString());
    case ContextKind::EditTab: return PageDescriptor(m_context.GetSubjectName(), 10, m_context.GetTabId(), CString());
    case ContextKind::ViewTab: return PageDescriptor(m_context.GetSubjectName(), 12, m_context.GetTabId(), CString());
    case ContextKind::AddTab: return PageDescriptor(m_context.GetSubjectName(), 9, m_context.GetTabId(), CString());
    case ContextKind::RegisterTab:
      return PageDescriptor(m_context.GetSubjectName(), 3, m_context.GetTabId(), CString());
    default: return PageDescriptor(type, CString());
  }
}

RelativePath Record::GetMobileTarget() const {
  const CString& text = m_target.GetText();
  const int slash = text.Find(u'\\');
  if (slash < 0 || text.Left(slash).CompareNoCase(u"templates") != 0) return m_target;
  return RelativePath(u"mobile" + text.Mid(slash));
}

Manager::Manager(project::IWorkspace* workspace, std::shared_ptr<ITemplateServices> services)
    : CWorkSpaceItem(workspace) {
  if (!services) services = std::make_shared<DocumentTemplateServices>(workspace, CString());
  const CString sourceFolder = GetInstallationPath() + u"\\source";
  std::vector<platform::FileInfo> entries;
  platform::ListFolder(sourceFolder, u"files*.txt", entries);
  std::vector<CString> names;
  for (const platform::FileInfo& entry : entries) {
    if (!entry.isFolder && entry.name != u".svn") names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  CString joined;
  for (const CString& name : names) {
    CString text;
    if (!ReadTextFile(sourceFolder + u"\\" + name, text, CP_UTF8)) continue;
    joined += u"\r\n";
    joined += text;
  }
  CollectListedFiles(joined);
  {
    ScriptContext context(PageLayoutHandle(), sourceFolder + u"\\files.txt", 2, Context(workspace), PageDescriptor(),
                          false);
    context.SetText(joined);
    CString error;
    const CString expanded = ProcessTemplateString(workspace, context, error, services);
    if (error.IsEmpty()) {
      ParseRecords(expanded, CString());
    } else {
      m_errors.push_back(error);
    }
  }
  const CString projectFolder = services->GetProjectFolder();
  for (const CString& business : services->GetBusinessTemplates()) {
    const CString listPath = projectFolder + u"\\business\\" + business + u"\\source\\files.txt";
    CString raw;
    if (ReadTextFile(listPath, raw, CP_UTF8)) CollectListedFiles(raw);
    ScriptContext context(PageLayoutHandle(), listPath, 2, Context(workspace), PageDescriptor(), false);
    context.SetBusinessTemplate(business);
    CString error;
    const CString expanded = ProcessTemplateString(workspace, context, error, services);
    if (!error.IsEmpty()) {
      m_errors.push_back(error);
    } else if (!expanded.IsEmpty()) {
      ParseRecords(expanded, business);
    }
  }
}

RelativePath Manager::GetListedPath(const CString& rawLine) {
  if (rawLine.GetLength() >= 3 && rawLine.view().starts_with(u"##")) return RelativePath();
  const int space = rawLine.Find(u' ');
  if (space < 0) return RelativePath();
  CString source = rawLine.Left(space);
  source.Replace(u"##@ext##", u"php");
  return RelativePath(source);
}

void Manager::CollectListedFiles(const CString& rawText) {
  // Lines end at CR LF pairs only; a lone CR or LF stays inside its line.
  for (const CString& line : SplitText(rawText, u"\r\n", EmptyParts::Keep)) {
    const RelativePath path = GetListedPath(line);
    if (!path.IsEmpty()) m_listedFiles.insert(path);
  }
}

void Manager::ParseRecords(const CString& expandedText, const CString& businessTemplate) {
  for (const CString& line : SplitText(expandedText, u"\r\n", EmptyParts::Keep)) {
    Record record = ParseLine(line, businessTemplate);
    if (!record.IsEmpty()) m_records.push_back(std::move(record));
  }
}

Record Manager::ParseLine(const CString& line, const CString& businessTemplate) const {
  const Record none(GetIWorkspace(), RelativePath(), RelativePath(), Context(GetIWorkspace()), businessTemplate);
  const int space = line.Find(u' ');
  if (space < 0) return none;
  const CString source = line.Left(space);
  int pos = space;
  const int length = line.GetLength();
  while (pos < length && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
  int end = line.Find(u' ', pos);
  if (end < 0) end = length;
  const CString target = line.Mid(pos, end - pos);
  if (target.IsEmpty()) return none;
  pos = end;
  while (pos < length && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
  const CString key = line.Mid(pos);
  const RelativePath sourcePath(source);
  const RelativePath targetPath(target);
  // A list line may not write outside the output folder, nor read outside the
  // template folders.
  if (!StaysInsideFolder(sourcePath) || !StaysInsideFolder(targetPath)) return none;
  return Record(GetIWorkspace(), sourcePath, targetPath, Context::Parse(key, GetIWorkspace()), businessTemplate);
}

bool Manager::IsListed(const RelativePath& path, const RelativePath& root) const {
  RelativePath current = path;
  while (!current.IsEmpty()) {
    if (current.GetText().GetLength() == root.GetText().GetLength()) return false;
    if (m_listedFiles.count(current)) return true;
    const int slash = current.GetText().ReverseFind(u'\\');
    if (slash < 0) return false;
    current = RelativePath(current.GetText().Left(slash));
  }
  return false;
}

}  // namespace filesTxt
