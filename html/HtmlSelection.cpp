// The selection record and the marker texts it shares with the parser.
#include "html/HtmlSelection.h"

#include <algorithm>

#include "html/SelectionMarkers.h"

const CString& StartMarkerName() {
  static const CString name(u"LKJSTART_SELECTIONLKJ");
  return name;
}

const CString& EndMarkerName() {
  static const CString name(u"LKJEND_SELECTIONLKJ");
  return name;
}

const CString& StartMarker(int form) {
  static const CString tagForm(u"<LKJSTART_SELECTIONLKJ>");
  static const CString commentForm(u"<!--LKJSTART_SELECTIONLKJ-->");
  return form == 0 ? tagForm : commentForm;
}

const CString& EndMarker(int form) {
  static const CString tagForm(u"<LKJEND_SELECTIONLKJ>");
  static const CString commentForm(u"<!--LKJEND_SELECTIONLKJ-->");
  return form == 0 ? tagForm : commentForm;
}

const CString& StartMarkerClosingTag() {
  static const CString text(u"</LKJSTART_SELECTIONLKJ>");
  return text;
}

const CString& EndMarkerClosingTag() {
  static const CString text(u"</LKJEND_SELECTIONLKJ>");
  return text;
}

namespace {

// Moves an offset off an entity it falls into: back to its "&", or forward past it.
int MoveOffEntity(const CString& text, int p, std::u16string_view entity, bool forward) {
  int n = static_cast<int>(entity.size());
  int limit = std::min(p, text.GetLength());
  int from = limit - std::min(limit, n - 1);
  for (int d = from; d < limit; ++d) {
    if (text[d] != u'&') continue;
    if (text.GetLength() - d >= n && text.view().substr(static_cast<size_t>(d), static_cast<size_t>(n)) == entity) {
      return forward ? d + n : d;
    }
    return p;
  }
  return p;
}

}  // namespace

HtmlSelection::HtmlSelection(int markerForm, CString text, int start, int end)
    : m_start(start), m_end(end), m_text(std::move(text)), m_markerForm(markerForm) {
  m_text.Replace(StartMarkerClosingTag(), CString());
  m_text.Replace(EndMarkerClosingTag(), CString());
  int s = m_text.Find(StartMarker(m_markerForm));
  int e = m_text.Find(EndMarker(m_markerForm));
  if ((s >= 0) != (e >= 0)) {
    const CString& lone = s >= 0 ? StartMarker(m_markerForm) : EndMarker(m_markerForm);
    m_text.Delete(s >= 0 ? s : e, lone.GetLength());
    m_start = m_end = -1;
  }
  if (m_start == -1 && m_end == -1) FindMarkers();
}

void HtmlSelection::Clear() {
  m_text.Empty();
  m_start = m_end = -1;
  m_markersInserted = false;
}

void HtmlSelection::FindMarkers() {
  m_start = m_text.Find(StartMarker(m_markerForm));
  m_end = m_text.Find(EndMarker(m_markerForm));
  if (m_start < 0 || m_end < 0) {
    m_start = m_end = -1;
    m_markersInserted = false;
  } else {
    m_markersInserted = true;
  }
}

void HtmlSelection::InsertMarkers() {
  if (m_markersInserted || !HasRange()) return;
  const CString& sm = StartMarker(m_markerForm);
  const CString& em = EndMarker(m_markerForm);
  if (m_start < m_end) {
    m_text = m_text.Left(m_start) + sm + m_text.Mid(m_start, m_end - m_start) + em + m_text.Mid(m_end);
    m_end += sm.GetLength();
  } else {
    m_text = m_text.Left(m_end) + em + m_text.Mid(m_end, m_start - m_end) + sm + m_text.Mid(m_start);
    m_start += em.GetLength();
  }
  m_markersInserted = true;
}

void HtmlSelection::RemoveMarkers() {
  if (!m_markersInserted || !HasRange()) return;
  int sl = StartMarker(m_markerForm).GetLength();
  int el = EndMarker(m_markerForm).GetLength();
  if (m_start < m_end) {
    m_text = m_text.Left(m_start) + m_text.Mid(m_start + sl, m_end - m_start - sl) + m_text.Mid(m_end + el);
    m_end -= sl;
  } else {
    m_text = m_text.Left(m_end) + m_text.Mid(m_end + el, m_start - m_end - el) + m_text.Mid(m_start + sl);
    m_start -= el;
  }
  m_markersInserted = false;
}

CString HtmlSelection::GetSelectedText() const {
  if (!HasRange()) return m_text;
  if (m_markersInserted) {
    int sl = StartMarker(m_markerForm).GetLength();
    int count = m_end - m_start - sl;
    return count > 0 ? m_text.Mid(m_start + sl, count) : CString();
  }
  return m_text.Mid(m_start, m_end - m_start);
}

CString HtmlSelection::TextWithMarkers(CString text, int start, int end) const {
  if (start >= 0 && end >= 0 && start > end) std::swap(start, end);
  for (std::u16string_view entity : {std::u16string_view(u"&nbsp"), std::u16string_view(u"&nbsp;")}) {
    if (start >= 0) start = MoveOffEntity(text, start, entity, false);
    if (end >= 0) end = MoveOffEntity(text, end, entity, true);
  }
  if (end >= 0) text.Insert(end, EndMarker(m_markerForm).view());
  if (start >= 0) text.Insert(start, StartMarker(m_markerForm).view());
  return text;
}
