// What a full or incremental build does before it gathers its files: the
// folders the build must create, the link types of table lookups, the
// project's derived items, and the designer's answer on PDF output.
#include <optional>
#include <vector>

#include "builder/engine/BuildEngine.h"
#include "foundation/files/FileSystemHelpers.h"
#include "foundation/paths/PathText.h"
#include "platform/SystemError.h"
#include "project/connections/DatabaseRecords.h"
#include "project/designer/ServerProvider.h"
#include "project/items/BuilderStorage.h"
#include "project/items/Connections.h"
#include "project/items/ScriptBuilder.h"
#include "project/tables/Field.h"
#include "project/tables/FieldFormats.h"
#include "project/tables/Lookup.h"
#include "project/tables/TableInfo.h"

namespace buildEngine {

namespace {

constexpr const char16_t* kDocumentUpload = u"Document upload";
constexpr const char16_t* kLookupWizard = u"Lookup wizard";

// An upload folder as a folder below the output folder: "." and ".." are
// resolved, and a folder that is absolute, names a drive or climbs out of
// the output folder at any point has none. The output folder itself gives
// an empty path.
std::optional<RelativePath> UploadFolderBelowOutput(const CString& folder) {
  if (folder.IsEmpty()) return std::nullopt;
  if (folder[0] == u'/' || folder[0] == u'\\') return std::nullopt;
  if (folder.Find(u':') >= 0) return std::nullopt;
  if (folder.Left(2) == u"..") return std::nullopt;
  std::vector<CString> parts;
  CString part;
  auto take = [&]() -> bool {
    if (part.IsEmpty() || part == u".") {
    } else if (part == u"..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
    part.Empty();
    return true;
  };
  for (int i = 0; i < folder.GetLength(); ++i) {
    const char16_t c = folder[i];
    if (c == u'/' || c == u'\\') {
      if (!take()) return std::nullopt;
    } else {
      part += c;
    }
  }
  if (!take()) return std::nullopt;
  RelativePath result;
  for (const CString& name : parts) result = result + RelativePath(name);
  return result;
}

template <class Visit>
void ForEachEditFormat(CBuilderStorage* tables, Visit visit) {
  if (!tables) return;
  for (TableHandle table = tables->FirstTable(); table.IsValid(); table.Next()) {
    auto fields = table.Get()->GetFields();
    for (auto field = fields.Begin(); field.IsValid(); field.Next()) {
      auto formats = field.Get()->GetEditFormats();
      for (auto format = formats.Begin(); format.IsValid(); format.Next()) {
        visit(*table.Get(), *field.Get(), *format.Get());
      }
    }
  }
}

}  // namespace

void BuildEngine::ResetBuildLists() {
  m_writableFolders.clear();
  m_outputFolders.clear();
  // A full build names its tables afresh; an incremental one reads the last
  // build's set while it gathers.
  m_builtTables.clear();
}

void BuildEngine::AddUploadFolders() {
  ForEachEditFormat(GetTables(), [this](TableInfo& table, CField& field, CEditFormatObj& format) {
    if (field.GetUploadCodeExpression() || field.GetAbsolute()) return;
    if (format.GetEditFormat() != kDocumentUpload) return;
    const CString folder = field.GetUploadFolder();
    const std::optional<RelativePath> below = UploadFolderBelowOutput(folder);
    if (!below) {
      CString line;
      line.Format(u"The upload folder \"%s\" of the field %s.%s does not lie inside the output folder: the build "
                  u"does not create it.",
                  folder, table.GetDataSourceTable(), field.GetName());
      AddBuildLog(line);
      return;
    }
    if (below->IsEmpty()) return;
    AddOutputFolder(*below);
    m_writableFolders.insert(*below);
  });
}

void BuildEngine::AddTemplatesCacheFolder() {
  const RelativePath cache(u"templates_c");
  AddOutputFolder(cache);
  m_writableFolders.insert(cache);
}

void BuildEngine::UpdateLookupLinkFieldTypes() {
  ConnectionManager* connections = GetConnectionManager();
  if (!connections) return;
  const std::vector<CString> ids = connections->ListConnectionIds();
  auto known = [&ids](const CString& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  ForEachEditFormat(GetTables(), [&](TableInfo& table, CField&, CEditFormatObj& format) {
    if (format.GetEditFormat() != kLookupWizard) return;
    CLookupObj lookup = format.GetLookup();
    if (lookup.GetLookupType() != CLookupObj::kDatabaseTable) return;
    const CString linkField = lookup.GetString(CLookupObj::Key::m_strLinkField);
    if (linkField.IsEmpty() || lookup.Get_m_nLinkFieldType() != 0) return;
    // The lookup table lies on the lookup's own connection; the field's
    // table's connection only stands in for a lookup that names none.
    CString id = lookup.GetConnectionID();
    if (id.IsEmpty()) id = table.GetConnectionID();
    if (!known(id)) return;
    std::shared_ptr<project::IDatabaseInfo> database = connections->GetDatabaseInfo(id);
    DBTableInfo structure;
    if (!database || !database->ReadTableStructure(lookup.GetTable(), structure)) return;
    if (const DBFieldInfo* column = structure.FindField(linkField)) {
      lookup.SetInt(CLookupObj::Key::m_nLinkFieldType, column->type);
    }
  });
}

void BuildEngine::PrepareProjectItems() { m_builder.PrepareProjectForBuild(); }

void BuildEngine::CreateOutputFolders() {
  for (const RelativePath& relative : m_outputFolders) {
    const AbsolutePath folder = GetOutputPath(relative);
    if (IsFolder(folder)) continue;
    // The parents first, quietly: a failure among them shows as the
    // failure of the folder itself, with the system's reason.
    CreateFolders(folder.GetFolder(), CreateFolderMode::Silent);
    if (platform::CreateFolder(folder)) continue;
    const DWORD code = GetLastError();
    if (code == ERROR_ALREADY_EXISTS && IsFolder(folder)) continue;
    // Without a system text for the code the folder is still named: an
    // empty box would not say what failed.
    CString message;
    message.Format(u"Can not create output directory:\"%s\"\r\n%s", folder.GetText(),
                   platform::FormatSystemMessage(code));
    throw CScriptProcException(message, 0);
  }
}

}  // namespace buildEngine
