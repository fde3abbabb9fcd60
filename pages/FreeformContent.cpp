// Reading, saving and deleting the stored free-form texts of pages.
#include "pages/FreeformContent.h"

#include "foundation/files/FileSystemHelpers.h"
#include "foundation/files/TextFiles.h"
#include "foundation/text/IntegerText.h"
#include "html/Map.h"
#include "pages/FreeformConversion.h"
#include "platform/FileSystem.h"

namespace {

constexpr UINT kUtf8 = 65001;

AbsolutePath TextPath(IFreeformProject& project, const FreeformPage& page, bool mobile) {
  return project.GetFreeformFolder(mobile) + RelativePath(page.templateFileName).GetFileName();
}

IFreeformTable* TableOfPage(IFreeformProject& project, const FreeformPage& page) {
  if (page.GetEffectiveType() == 3) return project.GetLoginTable();
  return project.FindTable(page.tableName);
}

// The stored file already holds this text, as the page checksum compares texts.
bool EditionHolds(const AbsolutePath& path, const CString& canonical) {
  CString stored;
  if (!ReadTextFile(path, stored, kUtf8)) return false;
  return HTMLParser::Map(stored).GetCanonicalText() == canonical;
}

bool FolderHoldsFiles(const AbsolutePath& folder) {
  NameSet files;
  FindFiles(folder, files, FindMode::Files);
  return !files.empty();
}

}  // namespace

bool IsFreeFormPage(const FreeformPage& page, const IFreeformTable* table) {
  if (!table) return false;
  switch (page.type) {
    case 3:
    case 9:
    case 10:
    case 11:
    case 12:
    case 17:
    case 22:
    case 23:
    case 25:
    case 26:
      return true;
    default:
      return false;
  }
}

CString GetFreeFormKey(const FreeformPage& page) {
  if (page.IsTab()) return page.pageName + u"_" + page.tabId;
  return page.pageName;
}

CString GetFreeFormActionLetter(int action) {
  switch (action) {
    case 1:
      return u"s";
    case 2:
      return u"v";
    case 3:
      return u"m";
    case 4:
      return u"r";
    case 5:
      return u"t";
    default:
      return CString();
  }
}

CString ReadFreeFormContent(IFreeformProject& project, const FreeformPage& page, IFreeformTable* table, bool mobile) {
  if (!IsFreeFormPage(page, table)) return CString();
  if (!table->FindFreeformInfo(GetFreeFormKey(page))) return CString();
  CString text;
  if (!ReadTextFile(TextPath(project, page, mobile), text, kUtf8)) return CString();
  return text;
}

bool SaveFreeFormContent(IFreeformProject& project, const CString& text, const FreeformPage& page, IFreeformTable* table,
                         bool mobile, int action) {
  if (!IsFreeFormPage(page, table)) return false;
  CString key = GetFreeFormKey(page);
  IFreeformInfo* info = table->FindFreeformInfo(key);
  HTMLParser::Map map(text);
  AbsolutePath path = TextPath(project, page, mobile);
  // Unchanged means this edition's file holds the same page: the settings are
  // shared by both editions, so their checksum cannot tell.
  if (info && EditionHolds(path, map.GetCanonicalText())) return true;

  CreateFolders(path.GetFolder(), CreateFolderMode::Silent);
  if (!WriteTextFile(path, text, kUtf8, true)) return false;

  if (!info) info = table->AddFreeformInfo(key);
  if (!info) return false;
  info->SetOrigCrc(map.GetCrc());
  HTMLParser::Position block = FindFreeFormBlock(map);
  if (HTMLParser::Tag* tag = block.Get() ? block->AsTag() : nullptr) {
    CString width;
    CString height;
    CString style;
    tag->GetAttributeValue(u"width", width);
    tag->GetAttributeValue(u"height", height);
    tag->GetAttributeValue(u"style", style);
    HTMLParser::Style styleBody(style.GetString(), style.GetLength());
    if (width.IsEmpty()) width = styleBody.GetProperty(u"width");
    if (height.IsEmpty()) height = styleBody.GetProperty(u"height");
    // "640px" gives 640.
    info->SetWidth(ReadLeadingInt(width));
    info->SetHeight(ReadLeadingInt(height));
  }
  if (ISubVersionStore* store = project.GetSubVersionStore()) {
    CString name = u"ff/" + RelativePath(page.templateFileName).GetFileName().GetText();
    store->AddSubVersion(mobile, name, page, text, {{u"action", GetFreeFormActionLetter(action)}});
  }
  return true;
}

void DeleteFreeFormContent(IFreeformProject& project, const FreeformPage& page, bool mobile) {
  IFreeformTable* table = TableOfPage(project, page);
  if (!table) return;
  CString key = GetFreeFormKey(page);
  if (!table->FindFreeformInfo(key)) return;
  platform::DeleteFile(TextPath(project, page, mobile));
  // The settings belong to both editions: they stay while the other one has a text.
  if (!PathExists(TextPath(project, page, !mobile))) table->EraseFreeformInfo(key);
}

void DeleteAllFreeFormContent(IFreeformProject& project, bool mobile) {
  AbsolutePath folder = project.GetFreeformFolder(mobile);
  AbsolutePath other = project.GetFreeformFolder(!mobile);
  if (mobile) {
    DeleteFolderContents(folder, true);
  } else {
    // The desktop folder holds the mobile one: emptying it spares that folder,
    // and that folder only.
    DeleteFolderContents(folder, false);
    for (const CString& name : GetFolderEntries(folder, FindMode::Folders)) {
      AbsolutePath sub = folder + RelativePath(name);
      if (sub != other) DeleteFolder(sub);
    }
  }
  if (FolderHoldsFiles(other)) return;
  for (IFreeformTable* table : project.GetTables()) {
    if (table) table->ClearFreeformInfos();
  }
}
