// The files of the field-format plugins the project's fields use: each
// plugin's script and server-side class, and the other files of its folder,
// which mirrors the output folder's layout.
#include "builder/engine/BuildEngine.h"

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "project/items/BuilderStorage.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/Field.h"
#include "project/tables/FieldFormats.h"
#include "project/tables/TableInfo.h"

namespace buildEngine {

namespace {

constexpr const char16_t* kScriptFolder = u"include\\brenikJS\\controls";
constexpr const char16_t* kClassFolder = u"classes\\controls";

const char16_t* PluginPrefix(bool edit) { return edit ? u"Edit" : u"View"; }

// Every format name the fields of the project's tables use, through the
// field's list of that kind.
template <class ListOf, class NameOf>
void CollectFormats(CBuilderStorage* storage, std::set<CString>& formats, ListOf listOf, NameOf nameOf) {
  if (!storage) return;
  auto tables = storage->GetTables();
  for (auto table = tables.Begin(); table.IsValid(); table.Next()) {
    auto fields = table.Get()->GetFields();
    for (auto field = fields.Begin(); field.IsValid(); field.Next()) {
      auto list = listOf(*field.Get());
      for (auto format = list.Begin(); format.IsValid(); format.Next()) {
        const CString name = nameOf(*format.Get());
        if (!name.IsEmpty()) formats.insert(name);
      }
    }
  }
}

// How a file of a plugin's folder is built: scripts and server-side texts
// are expanded as templates, everything else is copied as it is.
std::optional<int> ExpandedFileType(const CString& extension) {
  if (extension.CompareNoCase(u"js") == 0) return 1;
  for (const char16_t* text : {u"php", u"asp", u"cs", u"vb", u"htm", u"xml"}) {
    if (extension.CompareNoCase(text) == 0) return 2;
  }
  return std::nullopt;
}

}  // namespace

void BuildEngine::CollectUsedEditFormats(std::set<CString>& formats) {
  CollectFormats(
      GetTables(), formats, [](CField& field) { return field.GetEditFormats(); },
      [](const CEditFormatObj& format) { return format.GetEditFormat(); });
}

void BuildEngine::CollectUsedViewFormats(std::set<CString>& formats) {
  CollectFormats(
      GetTables(), formats, [](CField& field) { return field.GetViewFormats(); },
      [](const CListFormatObj& format) { return format.GetViewFormat(); });
}

RelativePath BuildEngine::GetControlClassFile(const CString& baseName) { return RelativePath(baseName + u".php"); }

void BuildEngine::AddControlFiles(bool edit) {
  std::set<CString> used;
  if (edit) {
    CollectUsedEditFormats(used);
  } else {
    CollectUsedViewFormats(used);
  }
  const EditPluginList& plugins = edit ? m_builder.GetEditPlugins() : m_builder.GetViewPlugins();
  std::set<CString> withScript;
  // A format a field names but no installed plugin provides is a built-in
  // format or a plugin the user removed: either way nothing to bring in.
  for (const auto& [name, folder] : plugins.GetPluginMap()) {
    if (!used.contains(name)) continue;
    if (!edit && PathExists(folder + RelativePath(PluginPrefix(false) + name + u".js"))) withScript.insert(name);
    AddControlPluginFiles(name, edit);
  }
  m_builder.SetStringSet(CScriptBuilder::Key::viewPluginsWithJS, withScript);
}

void BuildEngine::AddControlPluginFiles(const CString& name, bool edit) {
  const EditPluginList& plugins = edit ? m_builder.GetEditPlugins() : m_builder.GetViewPlugins();
  // Only an installed plugin's own folder is read: the name may come from a
  // field's settings.
  auto installed = plugins.GetPluginMap().find(name);
  if (installed == plugins.GetPluginMap().end()) return;
  const AbsolutePath& folder = installed->second;
  const CString baseName = PluginPrefix(edit) + name;
  const UINT codePage = GetProjectCodePage();

  auto addExpanded = [&](const AbsolutePath& source, const RelativePath& output, int fileType) {
    BuildFileTask task(BuildFileKind::ExpandTemplate, source, GetOutputPath(output));
    task.SetFileType(fileType);
    task.SetCodePages(BuildFileTask::kUtf8, codePage);
    AddBuildFile(output, std::move(task));
  };

  const RelativePath script(baseName + u".js");
  if (PathExists(folder + script)) addExpanded(folder + script, RelativePath(kScriptFolder) + script, 1);
  // The class is queued even when missing: the worker then tells the user.
  const RelativePath classFile = GetControlClassFile(baseName);
  addExpanded(folder + classFile, RelativePath(kClassFolder) + classFile, 2);

  PathSet reserved;
  for (const CString& file : EditPluginList::GetReservedFiles(PluginPrefix(edit), name)) reserved.insert(file);
  for (const CString& path : GetFolderEntries(folder, FindMode::FilesRecursive)) {
    const RelativePath file(path);
    if (reserved.contains(file)) continue;
    if (std::optional<int> fileType = ExpandedFileType(file.GetExtension())) {
      addExpanded(folder + file, file, *fileType);
    } else {
      AddBuildFile(file, BuildFileTask(BuildFileKind::CopyFile, folder + file, GetOutputPath(file)));
    }
  }
}

}  // namespace buildEngine
