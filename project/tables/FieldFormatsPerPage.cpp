// A field's edit and view formats per page: which entry serves a page, the
// splitting of the shared entries into one per page and their merging back,
// and the size of the field's box on a page.
#include <algorithm>
#include <climits>
#include <set>

#include "project/tables/Field.h"
#include "project/tables/PageTypes.h"

namespace {

enum : int { kRegisterPage = 3, kAddPage = 9, kEditPage = 10 };

bool IsImageFormat(const CString& viewFormat) {
  return viewFormat == u"Database Image" || viewFormat == u"File-based Image";
}

template <class List>
typename List::Iterator FirstOf(const List& list, std::initializer_list<const char16_t*> keys) {
  for (const char16_t* key : keys) {
    auto found = list.Find(key);
    if (found.IsValid()) return found;
  }
  return list.Begin();
}

bool SamePairs(CLookupObj& a, CLookupObj& b) {
  auto pairsA = a.GetAutocompletionPairs();
  auto pairsB = b.GetAutocompletionPairs();
  if (pairsA.Count() != pairsB.Count()) return false;
  for (auto x = pairsA.Begin(), y = pairsB.Begin(); x.IsValid() && y.IsValid(); x.Next(), y.Next()) {
    if (x.Get()->GetMasterField() != y.Get()->GetMasterField() ||
        x.Get()->GetLookupField() != y.Get()->GetLookupField()) {
      return false;
    }
  }
  return true;
}

// Erases every entry whose key differs from the kept one, then all but the last.
template <class List>
void KeepOnly(List list, const CString& key, const PropertyName& keyName) {
  for (auto it = list.Begin(); it.IsValid();) {
    if (it.Get()->GetString(keyName) != key) {
      it = list.Erase(it);
    } else {
      it.Next();
    }
  }
  while (list.Count() > 1) {
    auto first = list.Begin();
    list.Erase(first);
  }
}

}  // namespace

void CEditFormatObj::SetEditFormat(const CString& name) {
  SetString(Key::m_strEditFormat, name);
  // The entry stands in the field's list of edit formats: field/m_editFormats/v.
  pugi::xml_node field = GetNodeAddress().parent().parent();
  if (field && GetNodeAddress().parent().name() == CField::Key::m_editFormats.View()) {
    CField(field, GetIWorkspace()).GetEffectiveSearchOption();
  }
}

CField::EditFormats::Iterator CField::GetEditFormat(int pageType) {
  EditFormats formats = GetEditFormats();
  if (GetBool(Key::m_bSeparateEditAndView)) {
    auto own = formats.Find(project::PageTypeToKey(pageType));
    if (own.IsValid()) return own;
  }
  return GetCommonEditFormat();
}

CField::ViewFormats::Iterator CField::GetViewFormat(int pageType) {
  ViewFormats formats = GetViewFormats();
  if (GetBool(Key::m_bSeparateEditAndView)) {
    auto own = formats.Find(project::PageTypeToKey(pageType));
    if (own.IsValid()) return own;
  }
  return GetCommonViewFormat();
}

CField::EditFormats::Iterator CField::GetCommonEditFormat() { return FirstOf(GetEditFormats(), {u"edit", u"search"}); }

CField::ViewFormats::Iterator CField::GetCommonViewFormat() {
  return FirstOf(GetViewFormats(), {u"chart", u"report", u"view"});
}

void CField::SplitFormatsByPages(const std::vector<int>& pageTypes) {
  EditFormats edits = GetEditFormats();
  ViewFormats views = GetViewFormats();
  auto shared = GetCommonEditFormat();
  auto sharedView = GetCommonViewFormat();
  CString sharedKey = shared.IsValid() ? shared.Get()->GetPage() : CString();
  CString sharedViewKey = sharedView.IsValid() ? sharedView.Get()->GetPage() : CString();

  // Copies are all made before any entry loses its pairs, so that every page
  // starts from the shared entry as it was, whatever the order of the pages.
  std::vector<std::pair<int, pugi::xml_node>> working;
  for (int type : pageTypes) {
    int category = project::GetPageTypeCategory(type);
    CString key = project::PageTypeToKey(type);
    if ((category == 0 || category == 2) && shared.IsValid()) {
      if (key == sharedKey) {
        working.emplace_back(type, shared.GetNode());
      } else if (!edits.Find(key).IsValid()) {
        working.emplace_back(type, edits.AddCopy(shared, key).GetNode());
      }
    } else if (category == 1 && sharedView.IsValid() && key != sharedViewKey && !views.Find(key).IsValid()) {
      views.AddCopy(sharedView, key);
    }
  }
  for (const auto& [type, element] : working) {
    if (type == kAddPage) continue;
    CEditFormatObj entry(element, GetIWorkspace());
    if (entry.GetEditFormat() != u"Lookup wizard") continue;
    CLookupObj lookup = entry.GetLookup();
    if (!lookup.GetBool(CLookupObj::Key::m_bAutofillEdit) || type != kEditPage) lookup.GetAutocompletionPairs().Clear();
  }
}

void CField::MergeAutocompletionPairs() {
  EditFormats edits = GetEditFormats();
  auto edit = edits.Find(u"edit");
  auto add = edits.Find(u"add");
  auto shared = GetCommonEditFormat();
  bool equal = false;
  if (edit.IsValid() && add.IsValid() && edit.Get()->GetEditFormat() == u"Lookup wizard" &&
      add.Get()->GetEditFormat() == u"Lookup wizard") {
    CLookupObj a = edit.Get()->GetLookup();
    CLookupObj b = add.Get()->GetLookup();
    equal = a.GetLookupType() == b.GetLookupType() && a.GetTable() == b.GetTable() && SamePairs(a, b);
  }
  if (!shared.IsValid()) return;
  if (add.IsValid() && add.GetNode() != shared.GetNode()) {
    CLookupObj target = shared.Get()->GetLookup();
    CLookupObj source = add.Get()->GetLookup();
    auto pairs = target.GetAutocompletionPairs();
    pairs.AssignFrom(source.GetAutocompletionPairs().Begin());
  }
  shared.Get()->GetLookup().SetBool(CLookupObj::Key::m_bAutofillEdit, equal);
}

void CField::MergeFormats() {
  MergeAutocompletionPairs();
  auto shared = GetCommonEditFormat();
  if (shared.IsValid()) KeepOnly(GetEditFormats(), shared.Get()->GetPage(), CEditFormatObj::Key::m_page);
  auto sharedView = GetCommonViewFormat();
  if (sharedView.IsValid()) KeepOnly(GetViewFormats(), sharedView.Get()->GetPage(), CListFormatObj::Key::m_page);
}

void CField::SetOwnViewFormat(const CString& pageKey, bool own) {
  ViewFormats views = GetViewFormats();
  auto entry = views.Find(pageKey);
  if (entry.IsValid() && !own) {
    views.Erase(entry);
  } else if (!entry.IsValid() && own) {
    auto shared = GetCommonViewFormat();
    if (shared.IsValid()) views.AddCopy(shared, pageKey);
  }
}

void CField::SetOwnEditFormat(const CString& pageKey, bool own) {
  EditFormats edits = GetEditFormats();
  auto entry = edits.Find(pageKey);
  if (entry.IsValid() && !own) {
    edits.Erase(entry);
  } else if (!entry.IsValid() && own) {
    auto shared = GetCommonEditFormat();
    if (shared.IsValid()) edits.AddCopy(shared, pageKey);
  }
}

void CField::ReplaceEditFormat(int pageType, const EditFormats::Iterator& source) {
  if (!source.IsValid()) return;
  EditFormats edits = GetEditFormats();
  CString key = project::PageTypeToKey(pageType);
  // The source may lie in another document; it is copied before anything here goes.
  auto existing = edits.Find(key);
  auto added = edits.AddCopy(source, key);
  if (existing.IsValid() && existing.GetNode() != added.GetNode()) edits.Erase(existing);
}

void CField::ReplaceViewFormat(int pageType, const ViewFormats::Iterator& source) {
  if (!source.IsValid()) return;
  ViewFormats views = GetViewFormats();
  CString key = project::PageTypeToKey(pageType);
  auto existing = views.Find(key);
  auto added = views.AddCopy(source, key);
  if (existing.IsValid() && existing.GetNode() != added.GetNode()) views.Erase(existing);
}

SIZE CField::GetEditorBoxSize(int pageType) {
  auto view = GetViewFormat(pageType);
  if (view.IsValid()) {
    CListFormatObj* format = view.Get();
    int width = format->GetInt(CListFormatObj::Key::m_nFFWidth);
    int height = format->GetInt(CListFormatObj::Key::m_nFFHeight);
    if (width != 0 && height != 0) return SIZE{width, height};
    if (IsImageFormat(format->GetViewFormat())) {
      long long w = format->GetInt(CListFormatObj::Key::m_nImageWidth);
      long long h = format->GetInt(CListFormatObj::Key::m_nImageHeight);
      if (w == 0 && h == 0) w = 457;
      if (w == 0) w = h * 3 / 2;
      if (h == 0) h = w * 2 / 3;
      auto clamp = [](long long v) { return static_cast<int>(std::min<long long>(std::max<long long>(v, INT_MIN), INT_MAX)); };
      return SIZE{clamp(w), clamp(h)};
    }
  }
  for (auto edit = GetEditFormats().Begin(); edit.IsValid(); edit.Next()) {
    if (edit.Get()->GetEditFormat() == u"Text area") return SIZE{240, 24};
  }
  return SIZE{240, 12};
}

void CField::SetEditorBoxSize(int pageType, int width, int height) {
  auto view = GetViewFormat(pageType);
  if (!view.IsValid()) return;
  CListFormatObj* format = view.Get();
  format->SetInt(CListFormatObj::Key::m_nFFWidth, width);
  format->SetInt(CListFormatObj::Key::m_nFFHeight, height);
  if (!IsImageFormat(format->GetViewFormat())) return;
  if (format->GetInt(CListFormatObj::Key::m_nImageWidth) >= 0) format->SetInt(CListFormatObj::Key::m_nImageWidth, width);
  if (format->GetInt(CListFormatObj::Key::m_nImageHeight) >= 0) {
    format->SetInt(CListFormatObj::Key::m_nImageHeight, height);
  }
}
