// Finding, keeping and placing the selection markers in a document map.
#include "html/SelectionMarkers.h"

#include "html/HtmlSelection.h"
#include "html/Map.h"

namespace HTMLParser {
namespace {

// The element's whole text is the marker, letters compared without case.
bool IsMarkerText(const MapElement* e, const CString& marker) {
  return e->GetLength() == marker.GetLength() && e->TextEqualsNoCase(marker);
}

bool Contains(const MapElement* e, const CString& marker) { return e->Find(marker.GetString(), marker.GetLength()) != nullptr; }

int FindInPass(Position first, Position last, int form) {
  const CString& sm = StartMarker(form);
  const CString& em = EndMarker(form);
  bool start = false;
  bool end = false;
  int wholeKind = form == 0 ? KindTag : KindComment;
  for (Position p = first; !p.IsEnd() && !(p == last); p = p.Next()) {
    MapElement* e = p.Get();
    if (e->GetKind() == wholeKind) {
      if (IsMarkerText(e, sm)) {
        start = true;
      } else if (IsMarkerText(e, em)) {
        end = true;
      }
    } else if (e->GetKind() == KindPlainText) {
      if (Contains(e, sm)) {
        start = true;
      } else if (Contains(e, em)) {
        end = true;
      }
    }
  }
  int base = form == 0 ? 0 : 3;
  if (start && end) return base + 3;
  if (start) return base + 1;
  if (end) return base + 2;
  return MarkersNone;
}

utils::SimpleList<MapElement>* ListOf(Position p) {
  return p.GetLink() ? p.GetLink()->GetList() : nullptr;
}

std::unique_ptr<MapElement> MakeMarker(bool start, int form) {
  const CString& text = start ? StartMarker(form) : EndMarker(form);
  if (form == 0) return CreateDynamicTag(text);
  return CreateDynamicComment(text);
}

bool IsBlankRange(std::u16string_view s) {
  for (char16_t c : s) {
    if (!IsBlankChar(c)) return false;
  }
  return true;
}

bool IsScriptOrStyleTag(MapElement* e, int wantClosing) {
  Tag* tag = e->AsTag();
  if (!tag || !(tag->GetName() == u"SCRIPT" || tag->GetName() == u"STYLE")) return false;
  return wantClosing < 0 || tag->IsClosing() == (wantClosing == 1);
}

bool IsBody(MapElement* e) { return e->GetKind() == KindScript || e->GetKind() == KindStyle; }

}  // namespace

int FindSelectionMarkers(Position first, Position last) {
  int found = FindInPass(first, last, 0);
  if (found != MarkersNone) return found;
  return FindInPass(first, last, 1);
}

Position EraseRangeKeepMarkers(Position first, Position last) {
  utils::SimpleList<MapElement>* list = ListOf(first);
  if (!list) return last;
  int found = FindSelectionMarkers(first, last);
  for (Position p = first; !p.IsEnd() && !(p == last);) p = list->Erase(p);
  int form = found >= MarkersCommentStart ? 1 : 0;
  int code = form == 0 ? found : found - 3;
  if (code == 1 || code == 3) list->Insert(last, MakeMarker(true, form));
  if (code == 2 || code == 3) list->Insert(last, MakeMarker(false, form));
  return last;
}

CString InsertSelectionMarkers(const HtmlSelection& selection) {
  if (!selection.HasRange()) return selection.GetText();
  HtmlSelection plain = selection;
  if (plain.HasMarkers()) plain.RemoveMarkers();
  const CString text = plain.GetText();
  int start = plain.GetStart();
  int end = plain.GetEnd();

  Map map(text.GetString(), text.GetLength(), false);
  Position startPos = map.FindElementAtOffset(start, true);
  Position endPos = map.FindElementAtOffset(end, false);
  if (startPos.IsEnd() || endPos.IsEnd()) return text;
  int form = plain.GetMarkerForm() == 0 ? 0 : 1;

  auto replaceText = [&](Position at, const CString& newText) {
    Position made = map.InsertElement(at, CreateDynamicPlainText(newText));
    map.EraseElement(at);
    return made;
  };

  MapElement* s = startPos.Get();
  MapElement* e = endPos.Get();
  if (s == e) {
    if (s->GetKind() == KindPlainText) {
      int base = map.GetSourceOffset(startPos);
      replaceText(startPos, plain.TextWithMarkers(s->GetText(), start - base, end - base));
    } else if (!IsBody(s) && !IsScriptOrStyleTag(s, -1)) {
      map.InsertElement(startPos, MakeMarker(true, form));
      map.InsertElement(startPos.Next(), MakeMarker(false, form));
    }
    return map.GetText();
  }

  // The end side first: replacing the start element leaves the end's position alone.
  if (e->GetKind() == KindPlainText) {
    int rel = end - map.GetSourceOffset(endPos);
    CString t = e->GetText();
    if (IsBlankRange(t.view().substr(0, static_cast<size_t>(std::max(0, std::min(rel, t.GetLength())))))) {
      map.InsertElement(endPos, MakeMarker(false, form));
    } else {
      replaceText(endPos, plain.TextWithMarkers(t, -1, rel));
    }
  } else if (!IsBody(e) && !IsScriptOrStyleTag(e, 0)) {
    map.InsertElement(endPos.Next(), MakeMarker(false, form));
  }

  if (s->GetKind() == KindPlainText) {
    int rel = start - map.GetSourceOffset(startPos);
    CString t = s->GetText();
    if (IsBlankRange(t.view().substr(static_cast<size_t>(std::max(0, std::min(rel, t.GetLength())))))) {
      map.InsertElement(startPos.Next(), MakeMarker(true, form));
    } else {
      replaceText(startPos, plain.TextWithMarkers(t, rel, -1));
    }
  } else if (!IsBody(s) && !IsScriptOrStyleTag(s, 1)) {
    map.InsertElement(startPos, MakeMarker(true, form));
  }
  return map.GetText();
}

}  // namespace HTMLParser
