// Writing the style sheet sets of style-and-colour pairs.
#include "styles/manager/StyleSheets.h"

#include <charconv>
#include <string>

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/StringBuffer.h"
#include "project/WorkSpaceItem.h"
#include "project/languages/LanguageInfo.h"
#include "styles/builders/StyleBuilder.h"
#include "styles/builders/StyleBuilderNew.h"
#include "styles/manager/StyleManager.h"

namespace styleManager {

namespace {

constexpr UINT kUtf8 = 65001;

// The merge of the pair's entries; null when either is missing.
nlohmann::json MergeEntries(const StyleInfo* style, const StyleInfo* colors) {
  if (!style || !colors) return nullptr;
  std::shared_ptr<const nlohmann::json> styleDescription = style->GetDescription();
  std::shared_ptr<const nlohmann::json> colorsDescription = colors->GetDescription();
  nlohmann::json merged = styleDescription ? *styleDescription : nlohmann::json();
  if (colorsDescription) MergeColorsIntoStyle(merged, *colorsDescription);
  return merged;
}

// Writes the three buffers to the three files beginning at `first`; each
// file written goes to the result (and, for a build, to the built style
// files), each failure to its problems.
void WriteBuffers(const AbsolutePath& folder, const CStringBuffer* const (&buffers)[3], int first, bool build,
                  StyleSheetSetResult& result) {
  for (int i = 0; i < 3; ++i) {
    const AbsolutePath file = folder + RelativePath(kStyleSheetFiles[first + i]);
    CString text;
    buffers[i]->CopyTo(text);
    if (!WriteTextFile(file, text, kUtf8, true)) {
      result.problems.push_back(u"The style sheet " + file.GetText() + u" could not be written.");
      continue;
    }
    result.written.push_back(file);
    if (build) AddBuiltStyleFile(file);
  }
}

void AddProblems(StyleSheetSetResult& result, const CString& builder, const std::vector<CString>& problems) {
  for (const CString& problem : problems) result.problems.push_back(builder + u": " + problem);
}

// Both builders over one description into the folder, as a build or as a
// preview.
void BuildSet(const nlohmann::json& description, const CString& styleName, const AbsolutePath& folder,
              project::IWorkspace* workspace, const styleBuilder::FontSets& fontSets, bool preview,
              bool rightToLeft, StyleSheetSetResult& result) {
  CStringBuffer mainBuffer(CStringBuffer::kDefaultCapacity);
  CStringBuffer ieBuffer(CStringBuffer::kDefaultCapacity);
  CStringBuffer rtlBuffer(CStringBuffer::kDefaultCapacity);
  const CStringBuffer* const buffers[3] = {&mainBuffer, &ieBuffer, &rtlBuffer};
  CreateFolders(folder, CreateFolderMode::Silent);

  // The classic builder lives until the set is written: its workers are
  // joined when it goes.
  styleBuilder::StyleBuilder classic(description, &mainBuffer, &ieBuffer, &rtlBuffer, folder.GetText(), styleName,
                                     workspace, fontSets);
  if (preview) {
    classic.BuildPreview(rightToLeft);
  } else {
    classic.Build();
  }
  AddProblems(result, u"Style " + styleName, classic.GetProblems());
  WriteBuffers(folder, buffers, 0, !preview, result);

  mainBuffer.Empty();
  ieBuffer.Empty();
  rtlBuffer.Empty();
  styleBuilder::StyleBuilderNew modern(description, &mainBuffer, &ieBuffer, &rtlBuffer, styleName, workspace,
                                       fontSets);
  if (preview) {
    modern.BuildPreview(rightToLeft);
  } else {
    modern.Build();
  }
  AddProblems(result, u"Style " + styleName, modern.GetProblems());
  WriteBuffers(folder, buffers, 3, !preview, result);
}

bool IsMainLanguageRightToLeft(project::IWorkspace* workspace) {
  project::CWorkSpaceItem item(workspace);
  project::LanguageInfo* languages = workspace ? item.GetLanguageSettings() : nullptr;
  if (!languages) return false;
  return languages->FindProjectLanguageByName(languages->GetDefaultLanguage()).IsRightToLeft();
}

}  // namespace

nlohmann::json GetMergedDescription(StyleManager& manager, StringPair& pair) {
  const StyleInfo* style = nullptr;
  const StyleInfo* colors = nullptr;
  ResolveStyleAndColors(manager, pair, style, colors);
  return MergeEntries(style, colors);
}

StyleSheetSetResult WriteStyleSheetSet(const nlohmann::json& description, const StringPair& pair,
                                       const AbsolutePath& folder, project::IWorkspace* workspace,
                                       const styleBuilder::FontSets& fontSets) {
  StyleSheetSetResult result;
  // The pair's names become the sheets' scope and, with the folder, files of
  // the output: a pair not made of catalogue names writes nothing.
  if (!pair.HasSafeNames()) {
    result.problems.push_back(u"No style sheets are written for the style \"" + pair.GetStyle() +
                              u"\" with the colour scheme \"" + pair.GetColors() +
                              u"\": the names cannot stand in a folder name.");
    return result;
  }
  BuildSet(description, pair.GetPreviewSubfolderName(), folder, workspace, fontSets, false, false, result);
  return result;
}

StyleSheetSetResult UpdatePreviewStyleSheets(StyleManager& manager, const StringPair& pair) {
  StyleSheetSetResult result;
  // The folder is named after the pair as the page asks for it; a name that
  // cannot stand in a folder name (the stored colour scheme reaches here
  // unchecked) gets no preview.
  if (!pair.HasSafeNames()) return result;
  StringPair resolved = pair;
  const StyleInfo* style = nullptr;
  const StyleInfo* colors = nullptr;
  ResolveStyleAndColors(manager, resolved, style, colors);
  if (!style || !colors) return result;

  // Stamps and folder follow the pair as asked, so the page's preview links
  // the folder it names; the files are those of the entries found.
  PreviewStampRecord& record = manager.GetPreviewStamps()[pair];
  if (record.style.GetCount() == 0) {
    record.style.AddFile(style->GetPath());
    record.colors.AddFile(colors->GetPath());
    record.style.Refresh();
    record.colors.Refresh();
  } else {
    const bool styleChanged = record.style.Refresh();
    const bool colorsChanged = record.colors.Refresh();
    if (!styleChanged && !colorsChanged) return result;
  }
  const nlohmann::json description = MergeEntries(style, colors);
  const AbsolutePath folder = manager.GetStyleCacheFolder() + pair.GetPreviewSubfolder();
  BuildSet(description, u"preview", folder, manager.GetIWorkspace(), manager.GetFontSets(), true,
           IsMainLanguageRightToLeft(manager.GetIWorkspace()), result);
  // A sheet that could not be written is tried again on the next call, not
  // left stale until the style changes.
  if (result.written.size() != std::size(kStyleSheetFiles)) {
    record.style.Clear();
    record.colors.Clear();
  }
  return result;
}

void AddPageStyleToXml(StyleManager& manager, const project::PageDescriptor& page, pugi::xml_node node) {
  StringPair pair(manager.GetPageStyle(page), manager.GetPageColors(page));
  DescriptionToXml(GetMergedDescription(manager, pair), node);
}

namespace {
// Reals in the C form whatever the process's locale: these texts go into
// templates and style sheets that a browser reads.
std::string FixedSixDecimals(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (error != std::errc()) return "0.000000";
  return std::string(buffer, end);
}
}  // namespace

void DescriptionToXml(const nlohmann::json& value, pugi::xml_node node) {
  switch (value.type()) {
    case nlohmann::json::value_t::object: {
      // nlohmann's objects keep their members sorted by name already.
      for (const auto& [name, member] : value.items()) DescriptionToXml(member, node.append_child(name.c_str()));
      break;
    }
    case nlohmann::json::value_t::array:
      for (const auto& element : value) DescriptionToXml(element, node.append_child("item"));
      break;
    case nlohmann::json::value_t::string:
      node.append_child(pugi::node_pcdata).set_value(value.get_ref<const std::string&>().c_str());
      break;
    case nlohmann::json::value_t::boolean:
      node.append_child(pugi::node_pcdata).set_value(value.get<bool>() ? "1" : "0");
      break;
    case nlohmann::json::value_t::number_integer:
      node.append_child(pugi::node_pcdata).set_value(std::to_string(value.get<std::int64_t>()).c_str());
      break;
    case nlohmann::json::value_t::number_unsigned:
      node.append_child(pugi::node_pcdata).set_value(std::to_string(value.get<std::uint64_t>()).c_str());
      break;
    case nlohmann::json::value_t::number_float:
      node.append_child(pugi::node_pcdata).set_value(FixedSixDecimals(value.get<double>()).c_str());
      break;
    default:
      node.append_child(pugi::node_pcdata).set_value("0");
      break;
  }
}

}  // namespace styleManager
