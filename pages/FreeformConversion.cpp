// The free-form conversions of page texts.
#include "pages/FreeformConversion.h"

#include <map>

#include "html/Formatter.h"
#include "pages/FreeformContent.h"
#include "pages/FreeformVocabulary.h"

using namespace HTMLParser;

namespace {

using TypeSets = std::map<int, std::set<CString>>;

const TypeSets& GridKinds() {
  static const TypeSets kinds = {
      {3, {u"regfields"}},          {9, {u"addfields"}},         {10, {u"editfields"}},
      {11, {u"listgrid", u"grid"}}, {12, {u"viewfields"}},       {17, {u"printgrid"}},
      {22, {u"masterlistgrid"}},    {23, {u"masterprintgrid"}},
  };
  return kinds;
}

const TypeSets& GridClasses() {
  static const TypeSets classes = {
      {9,
       {u"bnk-b-addfields", u"bnk-b-addfields2", u"bnk-b-addfields3", u"bnk-b-addfields_simple", u"bnk-b-addfields_atop",
        u"bnk-b-addfields2_atop", u"bnk-b-addfields4_atop", u"bnk-b-editfields", u"bnk-b-editfields2",
        u"bnk-b-editfields3", u"bnk-b-editfields_simple", u"bnk-b-editfields_atop", u"bnk-b-editfields2_atop",
        u"bnk-b-editfields4_atop", u"bnk-b-viewfields", u"bnk-b-viewfields2", u"bnk-b-viewfields3",
        u"bnk-b-viewfields_simple", u"bnk-b-viewfields_atop", u"bnk-b-viewfields2_atop", u"bnk-b-viewfields4_atop",
        u"bnk-b-regfields", u"bnk-b-regfields_atop", u"bnk-b-regfields_simple"}},
      {11, {u"bnk-vrecord"}},
      {17, {u"bnk-vrecord"}},
      {22, {u"bnk-vrecord", u"bnk-b-mastergridfields"}},
      {23, {u"bnk-vrecord", u"bnk-b-masterprintfields"}},
      {25, {u"fieldGrid"}},
      {26, {u"fieldGrid"}},
  };
  return classes;
}

std::set<CString> Lookup(const TypeSets& sets, int type) {
  auto it = sets.find(type);
  return it == sets.end() ? std::set<CString>() : it->second;
}

bool ClassHasWord(Tag* tag, const char16_t* word) {
  Attribute* attr = tag->GetClassAttribute();
  return attr && attr->ValueHasWord(word);
}

// Just after the element the position stands for: the tag's element or a
// template block. Blank text and comments that follow stay in the page.
Position AfterElement(Position at) {
  MapElement* e = at.Get();
  if (Tag* tag = e->AsTag()) return tag->GetPartnerPosition().Next();
  if (XtTag* xt = e->AsXtTag(); xt && xt->GetXtKind() == XtBegin && xt->GetPartner().Get()) return xt->GetPartner().Next();
  return at.Next();
}

CString RenderIndented(Position first, Position last) {
  Formatter formatter(2);
  for (Position p = first; !p.IsEnd() && !(p == last); p = p.Next()) p->WriteFormatted(formatter);
  return formatter.GetText();
}

}  // namespace

std::set<CString> GetGridKinds(int pageType) { return Lookup(GridKinds(), pageType); }

std::set<CString> GetFieldGridClasses(int pageType) {
  if (pageType == 10 || pageType == 12 || pageType == 3) pageType = 9;
  return Lookup(GridClasses(), pageType);
}

Position FindFieldGrid(Map& page, const FreeformPage& descriptor) {
  int type = descriptor.type;
  if (type == 25 || type == 26) return page.Begin();
  Position candidate = page.End();
  if (descriptor.bootstrapLayout) {
    std::set<CString> kinds = GetGridKinds(type);
    Position brick = page.End();
    for (Position p = page.Begin(); !p.IsEnd(); p = p.Next()) {
      Tag* tag = p->AsTag();
      CString value;
      if (tag && tag->GetAttributeValue(u"data-brick", value) && kinds.count(value)) {
        brick = p;
        break;
      }
    }
    if (brick.IsEnd()) return page.End();
    if (type == 11 || type == 17) {
      Position end = brick->AsTag()->GetEndPosition();
      for (Position p = brick; !p.IsEnd() && !(p == end); p = p.Next()) {
        if (Tag* tag = p->AsTag(); tag && ClassHasWord(tag, u"panel-body")) return p;
      }
      return page.End();
    }
    candidate = brick;
  } else {
    std::set<CString> classes = GetFieldGridClasses(type);
    for (Position p = page.Begin(); !p.IsEnd(); p = p.Next()) {
      Tag* tag = p->AsTag();
      Attribute* attr = tag ? tag->GetClassAttribute() : nullptr;
      if (attr && attr->ValueHasAnyWord(classes)) {
        candidate = p;
        break;
      }
    }
    if (candidate.IsEnd()) return page.End();
  }
  Tag* grid = candidate->AsTag();
  if (grid->GetName() != u"TABLE") return candidate;
  std::vector<Position> children;
  grid->GetChildren(children);
  for (Position child : children) {
    if (Tag* tag = child->AsTag(); tag && tag->GetName() == u"TBODY") return child;
  }
  return page.WrapRange(u"<tbody>", grid->NextSignificant(), grid->GetAppendPosition());
}

bool ConvertPageBricksToFreeForm(Map& page, const FreeformPage& descriptor, CString& text, bool placeSelection) {
  if (placeSelection) page.RemoveSelectionMarkers();
  Position first = FindFieldGrid(page, descriptor);
  if (first.IsEnd()) return false;
  bool tab = descriptor.type == 25 || descriptor.type == 26;
  if (!tab && first->GetKind() != KindTag && first->GetKind() != KindXtTag) return false;
  if (text.IsEmpty()) return false;
  Position last = tab ? page.End() : AfterElement(first);
  CString oldGrid = RenderIndented(first, last);

  CString name = first->AsTag() ? first->AsTag()->GetName() : CString();
  bool wrapped = IsTableSection(name);
  CString freeform = wrapped ? u"<table>" + text + u"</table>" : text;
  Map replacement(freeform);
  replacement.RemoveSelectionMarkers();
  if (wrapped) {
    replacement.EraseElement(replacement.Begin());
    replacement.EraseElement(replacement.End().Prev());
  }
  if (placeSelection) {
    SelectFocusedBlock(replacement);
    last = tab ? page.End() : AfterElement(first);
  }
  Position at = page.EraseRange(first, last);
  page.CopyRange(at, replacement.Begin(), replacement.End());
  text = oldGrid;
  return true;
}

Position FindFreeFormBlock(Map& text) {
  for (Position p = text.Begin(); !p.IsEnd(); p = p.Next()) {
    if (Tag* tag = p->AsTag(); tag && ClassHasWord(tag, freeform::kBlockClass)) return p;
  }
  return text.End();
}

bool SelectFocusedBlock(Map& text) {
  bool placed = false;
  for (Position p = text.Begin(); !p.IsEnd(); p = p.Next()) {
    Tag* tag = p->AsTag();
    if (!tag || !ClassHasWord(tag, freeform::kFocusClass)) continue;
    tag->RemoveClass(freeform::kFocusClass);
    if (!placed) placed = text.EnsureSelectionMarkers(p.Advance(1), tag->GetAppendPosition());
  }
  if (!placed) text.EnsureSelectionMarkers(text.Begin(), text.End());
  return placed;
}

namespace {

// The wrapper a tag stands for: the tag, or for a free text the tag around it.
Tag* WrapperOf(Tag* tag) {
  if (tag && ClassHasWord(tag, freeform::kTextClass)) {
    Position enclosing = tag->FindEnclosingTag();
    tag = enclosing.Get() ? enclosing->AsTag() : nullptr;
  }
  return tag && ClassHasWord(tag, freeform::kWrapperClass) ? tag : nullptr;
}

bool IsMarkerComment(MapElement* e, const CString& name) {
  Comment* c = e->AsComment();
  return c && c->GetInnerText() == name;
}

}  // namespace

bool ReplaceFreeFormBlock(HtmlSelection& selection, CString& text, bool markFocus) {
  CString pageText = InsertSelectionMarkers(selection);
  Map map(pageText);
  Position block = FindFreeFormBlock(map);
  if (block.IsEnd() || !block->AsTag()) return false;

  if (markFocus) {
    Position start = map.End();
    Position end = map.End();
    bool focused = false;
    for (Position p = map.Begin(); !p.IsEnd(); p = p.Next()) {
      if (start.IsEnd() && IsMarkerComment(p.Get(), StartMarkerName())) {
        start = p;
        continue;
      }
      if (IsMarkerComment(p.Get(), EndMarkerName())) {
        end = p;
        break;
      }
      if (!start.IsEnd() && !focused) {
        if (Tag* wrapper = WrapperOf(p->AsTag())) {
          wrapper->AddClass(freeform::kFocusClass);
          focused = true;
        }
      }
    }
    if (!focused && !start.IsEnd()) {
      Position enclosing = start->FindEnclosingTag();
      if (Tag* wrapper = WrapperOf(enclosing.Get() ? enclosing->AsTag() : nullptr)) wrapper->AddClass(freeform::kFocusClass);
    }
    if (!start.IsEnd()) map.EraseElement(start);
    if (!end.IsEnd()) map.EraseElement(end);
  }

  Position after = AfterElement(block);
  CString oldBlock = RenderIndented(block, after);
  Map replacement(text);
  Position at = map.EraseRange(block, after);
  map.CopyRange(at, replacement.Begin(), replacement.End());
  selection = HtmlSelection(0, map.GetFormattedText(2), -1, -1);
  text = oldBlock;
  return true;
}

CString MakeFreeFormBlock(const CString& content, int left, int top, int kind) {
  CString classes = CString(freeform::kWrapperClass) + u" " + freeform::kFocusClass;
  if (kind == 2) classes += CString(u" ") + freeform::kViewControlWrapperClass;
  CString inner = content;
  if (kind == 17) {
    inner = FormatString(u"<span contenteditable=\"true\" savedcontenteditable=\"\" class=\"%s\">%s</span>",
                         CString(freeform::kTextClass), content);
  }
  return FormatString(
      u"<div class='%s' style='position: absolute; left: %dpx; top: %dpx; width: auto; height: auto; padding: 0px; "
      u"margin: 0px;'>%s%s</div>",
      classes, left, top, inner, CString(freeform::kResizeKnobs));
}

namespace {

struct Edition {
  bool mobile;
  CString text;
};

std::vector<Edition> ReadEditions(IFreeformProject& project, const FreeformPage& page, IFreeformTable* table) {
  return {{false, ReadFreeFormContent(project, page, table, false)}, {true, ReadFreeFormContent(project, page, table, true)}};
}

}  // namespace

void AddCaptchaBlock(IFreeformProject& project, int pageType, IFreeformTable* table) {
  Map captcha(MakeFreeFormBlock(u"{$captcha}", 10, 10, 7));
  FreeformPage page = project.DescribePage(pageType, table ? table->GetDataSourceTable() : CString());
  for (const Edition& edition : ReadEditions(project, page, table)) {
    if (edition.text.IsEmpty()) continue;
    Map map(edition.text);
    Position block = FindFreeFormBlock(map);
    Tag* tag = block.Get() ? block->AsTag() : nullptr;
    if (!tag) continue;
    Position closing = tag->GetClosingPosition();
    if (closing.IsEnd()) continue;
    map.CopyRange(closing, captcha.Begin(), captcha.End());
    SaveFreeFormContent(project, map.GetText(), page, table, edition.mobile, 1);
  }
}

void RemoveCaptchaBlocks(IFreeformProject& project, int pageType, IFreeformTable* table) {
  FreeformPage page = project.DescribePage(pageType, table ? table->GetDataSourceTable() : CString());
  for (const Edition& edition : ReadEditions(project, page, table)) {
    if (edition.text.IsEmpty()) continue;
    Map map(edition.text);
    bool erased = false;
    for (Position p = map.Begin(); !p.IsEnd();) {
      XtTag* xt = p->AsXtTag();
      if (!xt || xt->GetNameText().CompareNoCase(u"captcha") != 0) {
        p = p.Next();
        continue;
      }
      Position enclosing = xt->FindEnclosingTag();
      Tag* wrapper = enclosing.Get() ? enclosing->AsTag() : nullptr;
      if (wrapper && ClassHasWord(wrapper, freeform::kWrapperClass)) {
        p = wrapper->RemoveWhole();
      } else {
        p = map.EraseElement(p);
      }
      erased = true;
    }
    if (erased) SaveFreeFormContent(project, map.GetText(), page, table, edition.mobile, 1);
  }
}
