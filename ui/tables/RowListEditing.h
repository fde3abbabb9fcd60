// The list part of a dialog that edits rows beside a list box: the rows, the
// box that shows one line per row, and the add, change and delete buttons
// that act on the row in the editors and the selected line.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/Controls.h"

template <class Row>
class RowListEditing {
 public:
  using TextOf = std::function<CString(const Row&)>;
  RowListEditing(std::vector<Row>& rows, CListBox& list, TextOf text) : m_rows(rows), m_list(list), m_text(std::move(text)) {}

  // The selected row's position, -1 for none.
  int Selected() const {
    int at = m_list.m_hWnd ? m_list.GetCurSel() : -1;
    return at >= 0 && at < static_cast<int>(m_rows.size()) ? at : -1;
  }
  const Row* SelectedRow() const {
    int at = Selected();
    return at < 0 ? nullptr : &m_rows[static_cast<size_t>(at)];
  }
  void Fill(int select) {
    m_list.ResetContent();
    for (const Row& row : m_rows) m_list.AddString(m_text(row));
    m_list.SetCurSel(select);
  }
  void Add(Row row) {
    m_rows.push_back(std::move(row));
    Fill(static_cast<int>(m_rows.size()) - 1);
  }
  // Replaces the selected row; nothing without one.
  void Change(Row row) {
    int at = Selected();
    if (at < 0) return;
    m_rows[static_cast<size_t>(at)] = std::move(row);
    Fill(at);
  }
  // Removes the selected row and selects the one that takes its place.
  void Remove() {
    int at = Selected();
    if (at < 0) return;
    m_rows.erase(m_rows.begin() + at);
    Fill(std::min(at, static_cast<int>(m_rows.size()) - 1));
  }

 private:
  std::vector<Row>& m_rows;
  CListBox& m_list;
  TextOf m_text;
};
