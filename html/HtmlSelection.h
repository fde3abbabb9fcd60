// A page's HTML text together with the user's selection in it, kept either as
// two offsets or as two markers written into the text at those offsets.
#pragma once

#include "platform/CString.h"

class HtmlSelection {
 public:
  // A text that holds only one of the two markers of the form loses it, and
  // the offsets with it; without offsets the markers in the text give them.
  HtmlSelection(int markerForm, CString text, int start, int end);

  const CString& GetText() const { return m_text; }
  int GetStart() const { return m_start; }
  int GetEnd() const { return m_end; }
  bool HasMarkers() const { return m_markersInserted; }
  int GetMarkerForm() const { return m_markerForm; }
  bool HasRange() const { return m_start != -1 && m_end != -1; }
  bool IsEmpty() const { return m_text.IsEmpty(); }

  void Clear();
  // Writes the markers into the text at the offsets.
  void InsertMarkers();
  // Takes out the markers InsertMarkers wrote, keeping the offsets valid.
  void RemoveMarkers();
  // Sets the offsets from the first markers found in the text.
  void FindMarkers();
  CString GetSelectedText() const;
  // A copy of another text with this selection's markers at the offsets, moved
  // off "&nbsp;" so that no marker splits the entity.
  CString TextWithMarkers(CString text, int start, int end) const;

 private:
  int m_start;
  int m_end;
  CString m_text;
  bool m_markersInserted = false;
  int m_markerForm;
};
