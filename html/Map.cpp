// Building a map from tokens, its structural edits and its renderings.
#include "html/Map.h"

#include <functional>
#include <unordered_map>

#include "foundation/text/Crc32.h"
#include "foundation/text/StringBuffer.h"
#include "html/Formatter.h"
#include "html/TextDecoder.h"
#include "html/Tokenizer.h"

namespace HTMLParser {

Map::Map() = default;

Map::Map(const CString& text) : m_source(text) {
  Parse(m_source.GetString(), m_source.GetLength(), true, false);
}

Map::Map(const char16_t* buffer, int length, bool pairTableSectionsAnywhere) {
  Parse(buffer, length, true, pairTableSectionsAnywhere);
}

Map::~Map() { m_elements.Clear(); }

MapWithBuffer::MapWithBuffer(const CString& text) : m_text(text) { Parse(m_text.GetString(), m_text.GetLength(), false, false); }

void Map::Parse(const char16_t* buffer, int length, bool mergeText, bool pairTableSectionsAnywhere) {
  m_buffer = buffer;
  m_length = (buffer && length > 0) ? length : 0;
  m_lastIsNonBlankText = false;
  // Elements and attributes take about as many bytes as the page has characters.
  m_arena.Reserve(static_cast<size_t>(m_length) * 2);
  TokenizeHtml(m_buffer, m_length, mergeText, &Map::OnToken, this, &m_tagOverlap);
  MatchTagPairs(pairTableSectionsAnywhere);
  FinishParse();
}

// ------------------------------------------------------------------ tokens

void Map::OnToken(const char16_t* start, int length, int kind, void* map, bool mergeText) {
  static_cast<Map*>(map)->AddToken(start, length, kind, mergeText);
}

void Map::AddToken(const char16_t* start, int length, int kind, bool mergeText) {
  switch (kind) {
    case TokenTag:
    case TokenSpecialTag: {
      Tag* tag = m_arena.Make<Tag>(start, length, &m_arena);
      tag->KeepSourceUnlessRebuildReadsTheSame(m_tagOverlap);
      if (mergeText && tag->IsSelectionMarker() && TryMergeText(start, length)) {
        std::destroy_at(tag);
        return;
      }
      AppendPlaced(tag);
      m_lastIsNonBlankText = false;
      return;
    }
    case TokenComment:
      AppendPlaced(m_arena.Make<Comment>(start, length));
      break;
    case TokenStyleBody:
      AppendPlaced(m_arena.Make<Style>(start, length));
      break;
    case TokenScriptBody:
      AppendPlaced(m_arena.Make<Script>(start, length));
      break;
    case TokenText: {
      // Template tags inside the run: "{" ... the first "}" after it.
      const char16_t* end = start + length;
      const char16_t* textStart = start;
      const char16_t* from = start;
      const char16_t* close = nullptr;  // the first "}" after the latest "{"
      while (from < end) {
        const char16_t* open = from;
        while (open < end && *open != u'{') ++open;
        if (open >= end) break;
        if (!close || close <= open) {
          close = open + 1;
          while (close < end && *close != u'}') ++close;
        }
        if (close >= end) break;
        XtKind xtKind = GetKindOfText(open + 1, static_cast<int>(close - open));
        if (xtKind == XtNone) {
          from = open + 1;
          continue;
        }
        if (open > textStart) AddText(textStart, static_cast<int>(open - textStart), mergeText);
        AppendPlaced(m_arena.Make<XtTag>(xtKind, open, static_cast<int>(close - open) + 1));
        m_lastIsNonBlankText = false;
        textStart = from = close + 1;
      }
      if (end > textStart) AddText(textStart, static_cast<int>(end - textStart), mergeText);
      return;
    }
    default:
      return;
  }
  m_lastIsNonBlankText = false;
}

void Map::AddText(const char16_t* start, int length, bool mergeText) {
  bool blank = true;
  for (int i = 0; i < length; ++i) {
    if (!IsBlankChar(start[i])) {
      blank = false;
      break;
    }
  }
  if (mergeText && !blank && TryMergeText(start, length)) return;
  AppendPlaced(m_arena.Make<PlainText>(start, length));
  m_lastIsNonBlankText = !blank;
}

bool Map::TryMergeText(const char16_t* start, int length) {
  MapElement* last = m_elements.Last();
  if (!last) return false;
  bool mergeable = (last->GetKind() == KindPlainText && m_lastIsNonBlankText) || (last->AsTag() && last->IsSelectionMarker());
  if (!mergeable) return false;
  const char16_t* mergedStart = last->GetTextStart();
  m_elements.Erase(Position(last));
  AppendPlaced(m_arena.Make<PlainText>(mergedStart, static_cast<int>(start + length - mergedStart)));
  m_lastIsNonBlankText = true;
  return true;
}

// ----------------------------------------------------------- template blocks

void Map::FinishParse() {
  std::unordered_map<std::u16string_view, std::vector<XtTag*>> open;
  for (Position p = Begin(); !p.IsEnd(); p = p.Next()) {
    XtTag* xt = p->AsXtTag();
    if (!xt) continue;
    std::u16string_view name(xt->GetName(), static_cast<size_t>(xt->GetNameLength()));
    if (xt->GetXtKind() == XtBegin) {
      open[name].push_back(xt);
    } else if (xt->GetXtKind() == XtEnd) {
      auto it = open.find(name);
      if (it != open.end() && !it->second.empty()) {
        it->second.back()->SetPartner(p);
        it->second.pop_back();
      }
    }
  }
}

// ------------------------------------------------------------------ editing

Position Map::InsertElement(Position before, std::unique_ptr<MapElement> element) {
  if (!element) return Position();
  return m_elements.Insert(before, std::move(element));
}

Position Map::EraseElement(Position position) { return m_elements.Erase(position); }

Position Map::EraseRange(Position first, Position last) {
  Position p = first;
  while (!p.IsEnd() && !(p == last)) p = m_elements.Erase(p);
  return last;
}

Position Map::CopyRange(Position before, Position first, Position last) {
  std::unordered_map<const MapElement*, MapElement*> clones;
  std::vector<std::pair<MapElement*, std::unique_ptr<MapElement>>> copies;
  for (Position p = first; !p.IsEnd() && !(p == last); p = p.Next()) {
    std::unique_ptr<MapElement> copy = p->Clone();
    if (!copy) continue;
    clones[p.Get()] = copy.get();
    copies.emplace_back(p.Get(), std::move(copy));
  }
  for (auto& [source, copy] : copies) {
    if (Tag* tag = source->AsTag()) {
      auto it = clones.find(tag->GetClosingPartner().Get());
      if (it != clones.end()) copy->AsTag()->SetClosingPartner(Position(it->second));
    } else if (XtTag* xt = source->AsXtTag()) {
      auto it = clones.find(xt->GetPartner().Get());
      if (it != clones.end()) copy->AsXtTag()->SetPartner(Position(it->second));
    }
  }
  Position firstCopy;
  for (auto& [source, copy] : copies) {
    Position inserted = m_elements.Insert(before, std::move(copy));
    if (firstCopy.IsNull()) firstCopy = inserted;
  }
  return firstCopy;
}

Position Map::WrapRange(const CString& openingTagText, Position first, Position last) {
  std::unique_ptr<Tag> opening = CreateDynamicTag(openingTagText);
  std::unique_ptr<Tag> closing = CreateDynamicTag(u"</" + opening->GetName() + u">");
  Position open = m_elements.Insert(first, std::move(opening));
  Position close = m_elements.Insert(last, std::move(closing));
  open->AsTag()->SetClosingPartner(close);
  return open;
}

Position Map::InsertBlockTags(const CString& name, Position first, Position last) {
  Position begin = m_elements.Insert(first, CreateDynamicXtTag(u"{BEGIN " + name + u"}"));
  Position end = m_elements.Insert(last, CreateDynamicXtTag(u"{END " + name + u"}"));
  begin->AsXtTag()->SetPartner(end);
  return begin;
}

void Map::CloseUnclosedTags() {
  for (Position p = Position(m_elements.Last()); !p.IsEnd(); p = p.Prev()) {
    Tag* tag = p->AsTag();
    if (!tag || tag->GetPairKind() != 2) continue;
    m_elements.Insert(tag->GetClosingPartner(), CreateDynamicTag(u"</" + tag->GetName() + u">"));
  }
}

void Map::RemoveSelectionMarkers() {
  for (Position p = Begin(); !p.IsEnd();) {
    if (p->IsSelectionMarker()) {
      p = m_elements.Erase(p);
    } else {
      p = p.Next();
    }
  }
}

bool Map::EnsureSelectionMarkers(Position first, Position last) {
  int found = FindSelectionMarkers(first, last);
  if (found == MarkersTagBoth || found == MarkersCommentBoth) return true;
  if (found != MarkersNone) return false;
  m_elements.Insert(first, CreateDynamicTag(StartMarker(0)));
  m_elements.Insert(last, CreateDynamicTag(EndMarker(0)));
  return true;
}

// ------------------------------------------------------------------ reading

void Map::WriteTo(CStringBuffer& out) const {
  auto& elements = const_cast<utils::SimpleList<MapElement>&>(m_elements);
  for (Position p = elements.Begin(); !p.IsEnd(); p = p.Next()) p->WriteTo(out);
}

CString Map::GetText() const {
  // Room for the whole page at once: an unchanged page prints as long as it parsed.
  CStringBuffer buffer(m_length + m_length / 16 > 1023 ? m_length + m_length / 16 : 1023);
  WriteTo(buffer);
  return CString(buffer.View());
}

CString Map::GetCanonicalText() const {
  CStringBuffer buffer(1023);
  auto& elements = const_cast<utils::SimpleList<MapElement>&>(m_elements);
  for (Position p = elements.Begin(); !p.IsEnd(); p = p.Next()) p->WriteCanonical(buffer);
  return CString(buffer.View());
}

uint32_t Map::GetCrc() const {
  CStringBuffer buffer(1023);
  auto& elements = const_cast<utils::SimpleList<MapElement>&>(m_elements);
  for (Position p = elements.Begin(); !p.IsEnd(); p = p.Next()) p->WriteCanonical(buffer);
  return GetSharedCrc32().UnitsCrc32(buffer.View());
}

CString Map::GetFormattedText(int indentWidth) {
  Formatter formatter(indentWidth);
  for (Position p = Begin(); !p.IsEnd(); p = p.Next()) p->WriteFormatted(formatter);
  return formatter.GetText();
}

bool Map::IsInBuffer(const MapElement* element) const {
  if (!m_buffer || element->IsDynamic()) return false;
  std::less_equal<const char16_t*> le;
  return le(m_buffer, element->GetTextStart()) && le(element->GetTextStart(), m_buffer + m_length);
}

Position Map::FindElementAtOffset(int offset, bool startInclusive) {
  for (Position p = Begin(); !p.IsEnd(); p = p.Next()) {
    MapElement* e = p.Get();
    if (!IsInBuffer(e)) continue;
    int start = static_cast<int>(e->GetTextStart() - m_buffer);
    int end = start + e->GetLength();
    bool match = startInclusive ? (start <= offset && offset < end) : (start < offset && offset <= end);
    if (match) return p;
  }
  return End();
}

int Map::GetSourceOffset(Position position) const {
  MapElement* e = position.Get();
  if (!e || !IsInBuffer(e)) return -1;
  return static_cast<int>(e->GetTextStart() - m_buffer);
}

}  // namespace HTMLParser
